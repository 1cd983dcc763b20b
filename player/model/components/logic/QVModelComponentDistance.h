#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentDistance : public QVModelIdentity<QVModelComponentDistance, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentDistance";
    static constexpr const char* kDefaultName = "Distance";

    explicit QVModelComponentDistance(const std::string& name);
    QVModelComponentDistance(const QVModelComponentDistance& source);
};
