#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentDelay : public QVModelIdentity<QVModelComponentDelay, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentDelay";
    static constexpr const char* kDefaultName = "Delay";

    explicit QVModelComponentDelay(const std::string& name);
    QVModelComponentDelay(const QVModelComponentDelay& source);
};
