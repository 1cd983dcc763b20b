#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentSimpleEffects : public QVModelIdentity<QVModelComponentSimpleEffects, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentSimpleEffects";
    static constexpr const char* kDefaultName = "Simple Effects";

    explicit QVModelComponentSimpleEffects(const std::string& name);
    QVModelComponentSimpleEffects(const QVModelComponentSimpleEffects& source);
};
