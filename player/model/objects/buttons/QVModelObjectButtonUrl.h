#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelObjectButton.h"

class QVModelObjectButtonUrl : public QVModelIdentity<QVModelObjectButtonUrl, QVModelObjectButton> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonUrl";
    static constexpr const char* kDefaultName = "URL Button";

    explicit QVModelObjectButtonUrl(const std::string& name);
    QVModelObjectButtonUrl(const QVModelObjectButtonUrl& source);
};
