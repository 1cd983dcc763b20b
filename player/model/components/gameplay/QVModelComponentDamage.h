#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentDamage : public QVModelIdentity<QVModelComponentDamage, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentDamage";
    static constexpr const char* kDefaultName = "Damage";

    explicit QVModelComponentDamage(const std::string& name);
    QVModelComponentDamage(const QVModelComponentDamage& source);
};
