/*
 * Declares the collision component, a shape component with an enabled input, a collide output, an
 * overridable asset choice and a fixed-rotation flag.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/components/physics/QVModelComponentShape.h"

class QVAttributeBool;
class QVAttributeStringList;

// A collision volume that reports contacts with assets of a chosen kind.
class QVModelComponentCollision : public QVModelIdentity<QVModelComponentCollision, QVModelComponentShape> {
public:
    static constexpr const char* kClassName = "QVModelComponentCollision";
    static constexpr const char* kDefaultName = "If Collide";

    explicit QVModelComponentCollision(const std::string& name);
    QVModelComponentCollision(const QVModelComponentCollision& source);

    const std::string& affectedAsset() const;
    bool fixedRotation() const;

private:
    static const QVAttributeRow kAttributes[];

    // enabled_ and collide_ are ports in the row table and have no getter in this class; all four
    // are null until a constructor binds them.
    QVAttributeBool* enabled_ = nullptr;
    QVAttributeStringList* affectedAsset_ = nullptr;
    QVAttributeBool* collide_ = nullptr;
    QVAttributeBool* fixedRotation_ = nullptr;
};
