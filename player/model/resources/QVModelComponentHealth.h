#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentHealth : public QVModelIdentity<QVModelComponentHealth, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentHealth";
    static constexpr const char* kDefaultName = "Health";

    explicit QVModelComponentHealth(const std::string& name);
    QVModelComponentHealth(const QVModelComponentHealth& source);
};
