#include "model/objects/gameplay/QVBaseModelObjectLogic.h"

#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVIdText.h"
#include "model/resources/shapes/QVModelPolygon.h"

using Self = QVBaseModelObjectLogic;

namespace {

constexpr QVAttributeFlags kUnset = QVAttributeFlags::MayBeEmpty | QVAttributeFlags::Empty;

bool axisModified(const QVAttributePoint& point, std::size_t axis) {
    return !(point.hasEmpty() && point.isAxisEmpty(axis));
}

bool modified(const QVAttributeFloat& value) { return !(value.hasEmpty() && value.isEmpty()); }

}  // namespace

const QVAttributeRow Self::kAttributes[] = {
    {"Position Modifier", &Self::positionModifier_, {}, {}, QVVariance::No, QVPort::None, kUnset},
    {"Rotation Modifier", &Self::rotationModifier_, {}, {}, QVVariance::No, QVPort::None, kUnset},
    {"Scale Modifier", &Self::scaleModifier_, {}, {}, QVVariance::No, QVPort::None, kUnset},
    {"Linear Velocity Modifier", &Self::linearVelocityModifier_, {}, {}, QVVariance::No, QVPort::None, kUnset},
    {"Angular Velocity Modifier", &Self::angularVelocityModifier_, {}, {}, QVVariance::No, QVPort::None, kUnset},
    {"Affected asset", &Self::affectedAsset_},
    {"Affect operation", &Self::affectOperation_},
};

Self::QVBaseModelObjectLogic(const std::string& name)
    : QVModelObjectAsset(name), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::createAll(*this, kAttributes);
}

Self::QVBaseModelObjectLogic(const Self& source)
    : QVModelObjectAsset(source), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

std::uint32_t Self::getAffectedAssetId() const { return idFromText(affectedAsset_->value()); }
bool Self::isPositionXModified() const { return axisModified(*positionModifier_, 0); }
bool Self::isPositionYModified() const { return axisModified(*positionModifier_, 1); }
bool Self::isRotationModified() const { return modified(*rotationModifier_); }
bool Self::isScaleXModified() const { return axisModified(*scaleModifier_, 0); }
bool Self::isScaleYModified() const { return axisModified(*scaleModifier_, 1); }
bool Self::isLinearVelocityModified() const {
    return axisModified(*linearVelocityModifier_, 0) || axisModified(*linearVelocityModifier_, 1);
}
bool Self::isLinearVelocityXModified() const { return axisModified(*linearVelocityModifier_, 0); }
bool Self::isLinearVelocityYModified() const { return axisModified(*linearVelocityModifier_, 1); }
bool Self::isAngularVelocityModified() const { return modified(*angularVelocityModifier_); }
