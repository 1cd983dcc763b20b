#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentForcedMovement : public QVModelIdentity<QVModelComponentForcedMovement, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentForcedMovement";
    static constexpr const char* kDefaultName = "Forced Movement";

    explicit QVModelComponentForcedMovement(const std::string& name);
    QVModelComponentForcedMovement(const QVModelComponentForcedMovement& source);
};
