/*
 * The link button's one string attribute, "URL", is created under that name and rebound by name
 * after copying.
 */
#include "model/objects/buttons/QVModelObjectButtonUrl.h"

#include "model/QVAttributeNames.h"
#include "model/QVAttributeString.h"

QVModelObjectButtonUrl::QVModelObjectButtonUrl(const std::string& name) : QVModelIdentity(name) {
    url_ = new QVAttributeString("URL"_name, this);
}

QVModelObjectButtonUrl::QVModelObjectButtonUrl(const QVModelObjectButtonUrl& source) : QVModelIdentity(source) {
    bindUrl("URL");
}

// bindUrl takes the name because subclasses rename the attribute; the Facebook button, for
// example, rebinds it as "Facebook URL".
void QVModelObjectButtonUrl::bindUrl(const std::string& name) { url_ = attributeAs<QVAttributeString>(name); }
