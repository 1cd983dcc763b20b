#include "model/objects/buttons/QVModelObjectButtonFacebook.h"

#include "model/QVAttributeNames.h"
#include "model/QVAttributeString.h"

// The link's "URL" is read and written as "Facebook URL", before the page id.
QVModelObjectButtonFacebook::QVModelObjectButtonFacebook(const std::string& name) : QVModelIdentity(name) {
    facebookId_ = new QVAttributeString("Facebook ID"_name, this);
    renameInheritedAttribute(*this, "URL", "Facebook URL", false);
}

QVModelObjectButtonFacebook::QVModelObjectButtonFacebook(const QVModelObjectButtonFacebook& source)
    : QVModelIdentity(source), facebookId_(attributeAs<QVAttributeString>("Facebook ID")) {
    bindUrl("Facebook URL");
}

const std::string& QVModelObjectButtonFacebook::getFacebookId() const { return facebookId_->value(); }
