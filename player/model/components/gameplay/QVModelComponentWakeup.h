#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentWakeup : public QVModelIdentity<QVModelComponentWakeup, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentWakeup";
    static constexpr const char* kDefaultName = "Wake Up";

    explicit QVModelComponentWakeup(const std::string& name);
    QVModelComponentWakeup(const QVModelComponentWakeup& source);
};
