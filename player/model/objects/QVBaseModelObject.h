#pragma once

#include <memory>
#include <string>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "model/QVAttributeRow.h"
#include "model/resources/QVModelCompound.h"

class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeInt;
class QVAttributePoint;
class QVModelPolygon;
class QVModelSpriteContainer;

// Generated half of every placed object: the six transform attributes after "Name", and
// the questions run-time code asks any object model (image, physics shape, content size,
// spawner). Time is the object's animation time in seconds, state its object state, which
// picks the animation curve added to each value.
class QVBaseModelObject : public QVModelCompound {
public:
    explicit QVBaseModelObject(const std::string& name);
    QVBaseModelObject(const QVBaseModelObject& source);

    // The sprite container that shows the object; none here.
    virtual std::shared_ptr<QVModelSpriteContainer> getImage() const { return nullptr; }
    // The outline of the object's physics body; none here.
    virtual std::shared_ptr<QVModelPolygon> getCollisionShape() const { return nullptr; }
    // The source size of the image's frame at that time; 100 by 100 without an image.
    virtual engine::Size getContentSizeAt(float time) const;
    virtual bool hasSpawner() const { return false; }
    virtual float getSpawnRate() const { return 0.0f; }

    // Values plus the state's curves at the time; the OffsetAt forms answer the curves alone.
    engine::Vec2 getPositionAt(float time, int state) const;
    engine::Vec2 getPositionOffsetAt(float time, int state) const;
    float getRotationAt(float time, int state) const;
    float getRotationOffsetAt(float time, int state) const;
    engine::Vec2 getScaleAt(float time, int state) const;
    engine::Vec2 getScaleOffsetAt(float time, int state) const;
    float getOpacityAt(float time, int state) const;
    bool getHidden() const;

    // getPositionAt kept at its distance from the nearer edge of the visible area (the
    // director's visible size), for objects that stick to the screen's edges.
    engine::Vec2 getEdgeAdjustedPosition(float time, int state, const engine::Size& visible) const;
    // The rule itself: in the outer 30 % of the design size on each axis a position keeps
    // its distance to that edge of the visible area, centred on the design area.
    static engine::Vec2 edgeAdjusted(const engine::Vec2& position, const engine::Size& design,
                                     const engine::Size& visible);

    engine::Vec2 getPositionVariable() const;
    // The value with a random share of the variable value: value + (2r - 1) × variable.
    engine::Vec2 getRandomizedPosition() const;
    float getRandomizedRotation() const;

    // Clamped into the bounds; the owner hears of a real change.
    void setPosition(const engine::Vec2& position);
    void setScale(const engine::Vec2& scale);
    void setZDepth(int zDepth);

    // The attributes themselves; null only in a copy of a model that lacked one.
    QVAttributePoint* positionAttribute() const { return position_; }
    QVAttributeFloat* rotationAttribute() const { return rotation_; }
    QVAttributePoint* scaleAttribute() const { return scale_; }
    QVAttributeFloat* opacityAttribute() const { return opacity_; }
    QVAttributeInt* zDepthAttribute() const { return zDepth_; }
    QVAttributeBool* hiddenAttribute() const { return hidden_; }

private:
    static const QVAttributeRow kAttributes[];

    QVAttributePoint* position_ = nullptr;
    QVAttributeFloat* rotation_ = nullptr;
    QVAttributePoint* scale_ = nullptr;
    QVAttributeFloat* opacity_ = nullptr;
    QVAttributeInt* zDepth_ = nullptr;
    QVAttributeBool* hidden_ = nullptr;
};
