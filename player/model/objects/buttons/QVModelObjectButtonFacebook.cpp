#include "model/objects/buttons/QVModelObjectButtonFacebook.h"

#include "model/QVAttributeString.h"

QVModelObjectButtonFacebook::QVModelObjectButtonFacebook(const std::string& name) : QVModelIdentity(name) {
    new QVAttributeString("Facebook ID", this);
    renameInheritedAttribute(*this, "URL", "Facebook URL", false);
}

QVModelObjectButtonFacebook::QVModelObjectButtonFacebook(const QVModelObjectButtonFacebook& source) : QVModelIdentity(source) {}
