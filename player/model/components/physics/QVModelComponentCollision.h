#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/physics/QVModelComponentShape.h"

class QVModelComponentCollision : public QVModelIdentity<QVModelComponentCollision, QVModelComponentShape> {
public:
    static constexpr const char* kClassName = "QVModelComponentCollision";
    static constexpr const char* kDefaultName = "If Collide";

    explicit QVModelComponentCollision(const std::string& name);
    QVModelComponentCollision(const QVModelComponentCollision& source);
};
