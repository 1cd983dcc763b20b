#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentPhysics3DMove : public QVModelIdentity<QVModelComponentPhysics3DMove, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentPhysics3DMove";
    static constexpr const char* kDefaultName = "Move";

    explicit QVModelComponentPhysics3DMove(const std::string& name);
    QVModelComponentPhysics3DMove(const QVModelComponentPhysics3DMove& source);
};
