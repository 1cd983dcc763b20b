#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Size.h"

#include "model/QVAttributeRow.h"
#include "model/objects/QVModelObjectAsset.h"

class QVAttributeFloat;
class QVAttributePoint;
class QVAttributeStringList;
class QVModelPolygon;

// Generated half: changes the position, rotation, scale or velocities of the objects of
// one asset that touch it. A modifier (or an axis of one) left empty changes nothing.
class QVBaseModelObjectLogic : public QVModelObjectAsset {
public:
    static constexpr float kShapeSide = 60.0f;

    explicit QVBaseModelObjectLogic(const std::string& name);
    QVBaseModelObjectLogic(const QVBaseModelObjectLogic& source);

    std::shared_ptr<QVModelPolygon> getCollisionShape() const override { return collisionShape_; }
    engine::Size getContentSizeAt(float) const override { return engine::Size(60.0f, 60.0f); }

    // "Affected asset" as an asset id; 0 when the text does not begin with a number.
    std::uint32_t getAffectedAssetId() const;
    bool isPositionXModified() const;
    bool isPositionYModified() const;
    bool isRotationModified() const;
    bool isScaleXModified() const;
    bool isScaleYModified() const;
    bool isLinearVelocityModified() const;
    bool isLinearVelocityXModified() const;
    bool isLinearVelocityYModified() const;
    bool isAngularVelocityModified() const;

    QVAttributePoint* positionModifier() const { return positionModifier_; }
    QVAttributeFloat* rotationModifier() const { return rotationModifier_; }
    QVAttributePoint* scaleModifier() const { return scaleModifier_; }
    QVAttributePoint* linearVelocityModifier() const { return linearVelocityModifier_; }
    QVAttributeFloat* angularVelocityModifier() const { return angularVelocityModifier_; }
    // "kAdd", "kMultiply", "kReplace" or another text.
    QVAttributeStringList* affectOperation() const { return affectOperation_; }

private:
    static const QVAttributeRow kAttributes[];

    std::shared_ptr<QVModelPolygon> collisionShape_;
    QVAttributePoint* positionModifier_ = nullptr;
    QVAttributeFloat* rotationModifier_ = nullptr;
    QVAttributePoint* scaleModifier_ = nullptr;
    QVAttributePoint* linearVelocityModifier_ = nullptr;
    QVAttributeFloat* angularVelocityModifier_ = nullptr;
    QVAttributeStringList* affectedAsset_ = nullptr;
    QVAttributeStringList* affectOperation_ = nullptr;
};
