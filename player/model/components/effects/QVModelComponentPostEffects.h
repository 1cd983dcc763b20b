#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentPostEffects : public QVModelIdentity<QVModelComponentPostEffects, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentPostEffects";
    static constexpr const char* kDefaultName = "Post Effects";

    explicit QVModelComponentPostEffects(const std::string& name);
    QVModelComponentPostEffects(const QVModelComponentPostEffects& source);
};
