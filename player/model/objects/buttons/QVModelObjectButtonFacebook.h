#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/buttons/QVModelObjectButtonUrl.h"
#include "model/resources/QVModelObjectButton.h"

// Derives from the link button for its attributes, but is no kind of link button:
// its kind test goes straight to the button base.
class QVModelObjectButtonFacebook
    : public QVModelIdentity<QVModelObjectButtonFacebook, QVModelObjectButtonUrl, QVModelObjectButton> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonFacebook";
    static constexpr const char* kDefaultName = "Facebook Button";

    explicit QVModelObjectButtonFacebook(const std::string& name);
    QVModelObjectButtonFacebook(const QVModelObjectButtonFacebook& source);

    const std::string& getFacebookId() const;

private:
    QVAttributeString* facebookId_ = nullptr;
};
