#pragma once

#include <string>

#include "engine/math/Vec3.h"
#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelCompound.h"

class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeInt;
class QVAttributeVector3D;

// Base of every 3D entity model: a transform (position in model units, Euler rotation in
// degrees, scale per axis) that may be animated by keys, hidden and locked flags, the length
// of the transform animation in frames of 1/30 s, and a global depth. Child entities and
// component models hang under it as children.
class QVModelEntity : public QVModelIdentity<QVModelEntity, QVModelCompound> {
public:
    static constexpr const char* kClassName = "QVModelEntity";

    explicit QVModelEntity(const std::string& name);
    QVModelEntity(const QVModelEntity& source);

    // The stored transform, and the animated offset (state 0) that the run time adds to it.
    virtual engine::Vec3 position() const;
    virtual engine::Vec3 positionAt(float time) const;
    virtual engine::Vec3 rotation() const;
    virtual engine::Vec3 rotationAt(float time) const;
    virtual engine::Vec3 scale() const;
    virtual engine::Vec3 scaleAt(float time) const;
    virtual bool isAnimated() const;
    // Clamped per axis; the model hears of a real change only.
    virtual void setPosition(const engine::Vec3& position);
    // One key per axis in the state-0 curves, placed by time; the model hears of it once.
    virtual void addPositionKey(const engine::Vec3& position, float time);
    virtual void setRotation(const engine::Vec3& rotation);
    virtual void addRotationKey(const engine::Vec3& rotation, float time);
    virtual void setScale(const engine::Vec3& scale);
    virtual void addScaleKey(const engine::Vec3& scale, float time);

    bool hidden() const;
    int duration() const;
    bool looped() const;
    float globalZ() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeVector3D* position_ = nullptr;
    QVAttributeVector3D* rotation_ = nullptr;
    QVAttributeVector3D* scale_ = nullptr;
    QVAttributeBool* hidden_ = nullptr;
    QVAttributeBool* locked_ = nullptr;
    QVAttributeInt* duration_ = nullptr;
    QVAttributeBool* looped_ = nullptr;
    QVAttributeFloat* globalZ_ = nullptr;
};
