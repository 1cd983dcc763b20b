#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelObjectButton.h"

class QVAttributeString;

// A button that opens a web address.
class QVModelObjectButtonUrl : public QVModelIdentity<QVModelObjectButtonUrl, QVModelObjectButton> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonUrl";
    static constexpr const char* kDefaultName = "URL Button";

    explicit QVModelObjectButtonUrl(const std::string& name);
    QVModelObjectButtonUrl(const QVModelObjectButtonUrl& source);

    // The address; null only in a copy of a model that lacked it.
    QVAttributeString* url() const { return url_; }

protected:
    // Kinds that rename "URL" bind it again under its new name.
    void bindUrl(const std::string& name);

private:
    QVAttributeString* url_ = nullptr;
};
