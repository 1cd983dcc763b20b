/*
 * Gives the shape component a collision shape choice, a collision mesh, a transform and a
 * visibility flag, and reads each one back. The collision and rigid-body components derive from
 * this class, so its getters serve them as well.
 */
#include "model/components/physics/QVModelComponentShape.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/references/QVAttributeMesh.h"
#include "model/resources/media/QVModelMesh.h"

// Scale starts at (1, 1, 1), while Position and Rotation take no default; none of these rows is a
// port.
const QVAttributeRow QVModelComponentShape::kAttributes[] = {
    {"Collision Shape", &QVModelComponentShape::collisionShape_},
    {"Collision Mesh", &QVModelComponentShape::collisionMesh_},
    {"Position", &QVModelComponentShape::position_},
    {"Rotation", &QVModelComponentShape::rotation_},
    {"Scale", &QVModelComponentShape::scale_, engine::Vec3(1.0f, 1.0f, 1.0f)},
    {"Shape Always Visible", &QVModelComponentShape::shapeAlwaysVisible_},
};

QVModelComponentShape::QVModelComponentShape(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentShape::QVModelComponentShape(const QVModelComponentShape& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

// The shape is the chosen text of a list, whereas the mesh is a referenced model.
const std::string& QVModelComponentShape::collisionShape() const { return collisionShape_->value(); }
std::shared_ptr<QVModelMesh> QVModelComponentShape::collisionMesh() const { return collisionMesh_->model(); }
engine::Vec3 QVModelComponentShape::position() const { return position_->value(); }
engine::Vec3 QVModelComponentShape::rotation() const { return rotation_->value(); }
engine::Vec3 QVModelComponentShape::scale() const { return scale_->value(); }
bool QVModelComponentShape::shapeAlwaysVisible() const { return shapeAlwaysVisible_->value(); }
