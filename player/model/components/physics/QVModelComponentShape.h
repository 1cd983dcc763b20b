/*
 * Declares the shape component, the base of the collision and rigid-body components: six attribute
 * pointers bound from a static row table, with a getter for each.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/math/Vec3.h"
#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;
class QVAttributeMesh;
class QVAttributeStringList;
class QVAttributeVector3D;
class QVModelMesh;

// A collision shape with a transform relative to its owner.
class QVModelComponentShape : public QVModelIdentity<QVModelComponentShape, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentShape";
    static constexpr const char* kDefaultName = "Shape";

    explicit QVModelComponentShape(const std::string& name);
    QVModelComponentShape(const QVModelComponentShape& source);

    const std::string& collisionShape() const;
    std::shared_ptr<QVModelMesh> collisionMesh() const;
    engine::Vec3 position() const;
    engine::Vec3 rotation() const;
    engine::Vec3 scale() const;
    bool shapeAlwaysVisible() const;

private:
    static const QVAttributeRow kAttributes[];

    // All six are null until a constructor binds them, and the getters dereference them without a
    // check.
    QVAttributeStringList* collisionShape_ = nullptr;
    QVAttributeMesh* collisionMesh_ = nullptr;
    QVAttributeVector3D* position_ = nullptr;
    QVAttributeVector3D* rotation_ = nullptr;
    QVAttributeVector3D* scale_ = nullptr;
    QVAttributeBool* shapeAlwaysVisible_ = nullptr;
};
