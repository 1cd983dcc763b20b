/*
 * Builds the logic object's seven attributes from a table, and the five modifier rows get flags so
 * they may be empty and start empty. Every model, copies included, also gets its own 60-unit
 * square collision shape. The is...Modified queries report whether a modifier, or one axis of a
 * point modifier, holds a value, by testing the attribute's empty state.
 */
#include "model/objects/gameplay/QVBaseModelObjectLogic.h"

#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVIdText.h"
#include "model/resources/shapes/QVModelPolygon.h"

namespace {

// Modifiers may be empty and start empty, so a fresh logic object changes nothing until a value is
// set.
constexpr QVAttributeFlags kUnset = QVAttributeFlags::MayBeEmpty | QVAttributeFlags::Empty;

// An axis counts as modified unless the point supports empty axes and this one is empty. A point
// without empty support therefore always counts. The callers pass 0 for x and 1 for y.
bool axisModified(const QVAttributePoint& point, std::size_t axis) {
    return !(point.hasEmpty() && point.isAxisEmpty(axis));
}

// The same rule for a single float value.
bool modified(const QVAttributeFloat& value) { return !(value.hasEmpty() && value.isEmpty()); }

}  // namespace

const QVAttributeRow QVBaseModelObjectLogic::kAttributes[] = {
    {"Position Modifier", &QVBaseModelObjectLogic::positionModifier_, {}, {}, QVVariance::No, QVPort::None, kUnset},
    {"Rotation Modifier", &QVBaseModelObjectLogic::rotationModifier_, {}, {}, QVVariance::No, QVPort::None, kUnset},
    {"Scale Modifier", &QVBaseModelObjectLogic::scaleModifier_, {}, {}, QVVariance::No, QVPort::None, kUnset},
    {"Linear Velocity Modifier", &QVBaseModelObjectLogic::linearVelocityModifier_, {}, {}, QVVariance::No, QVPort::None, kUnset},
    {"Angular Velocity Modifier", &QVBaseModelObjectLogic::angularVelocityModifier_, {}, {}, QVVariance::No, QVPort::None, kUnset},
    {"Affected asset", &QVBaseModelObjectLogic::affectedAsset_},
    {"Affect operation", &QVBaseModelObjectLogic::affectOperation_},
};

QVBaseModelObjectLogic::QVBaseModelObjectLogic(const std::string& name)
    : QVModelObjectAsset(name), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVBaseModelObjectLogic::QVBaseModelObjectLogic(const QVBaseModelObjectLogic& source)
    : QVModelObjectAsset(source), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

std::uint32_t QVBaseModelObjectLogic::getAffectedAssetId() const { return idFromText(affectedAsset_->value()); }
bool QVBaseModelObjectLogic::isPositionXModified() const { return axisModified(*positionModifier_, 0); }
bool QVBaseModelObjectLogic::isPositionYModified() const { return axisModified(*positionModifier_, 1); }
bool QVBaseModelObjectLogic::isRotationModified() const { return modified(*rotationModifier_); }
bool QVBaseModelObjectLogic::isScaleXModified() const { return axisModified(*scaleModifier_, 0); }
bool QVBaseModelObjectLogic::isScaleYModified() const { return axisModified(*scaleModifier_, 1); }
// True when either axis holds a value. For example, x set with y empty gives true.
bool QVBaseModelObjectLogic::isLinearVelocityModified() const {
    return axisModified(*linearVelocityModifier_, 0) || axisModified(*linearVelocityModifier_, 1);
}
bool QVBaseModelObjectLogic::isLinearVelocityXModified() const { return axisModified(*linearVelocityModifier_, 0); }
bool QVBaseModelObjectLogic::isLinearVelocityYModified() const { return axisModified(*linearVelocityModifier_, 1); }
bool QVBaseModelObjectLogic::isAngularVelocityModified() const { return modified(*angularVelocityModifier_); }
