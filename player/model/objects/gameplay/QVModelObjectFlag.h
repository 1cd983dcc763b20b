/*
 * Declares the flag object: its class and default names, and the side of the square collision
 * shape. It also gives a content size that does not vary, plus accessors for the texture and float
 * attributes.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/math/Size.h"

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObjectAsset.h"

class QVAttributeFloat;
class QVAttributeSprite;
class QVModelPolygon;

// A waving textured strip placed in a world, with a small square body of its own.
class QVModelObjectFlag : public QVModelIdentity<QVModelObjectFlag, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectFlag";
    static constexpr const char* kDefaultName = "Flag";
    // Side of the square that both constructors build; at 10 it is much smaller than the 60 by 60
    // content size.
    static constexpr float kShapeSide = 10.0f;

    explicit QVModelObjectFlag(const std::string& name);
    // The copy owns a new square of its own.
    QVModelObjectFlag(const QVModelObjectFlag& source);

    // Hands out a share of the flag's square, not a copy of the polygon.
    std::shared_ptr<QVModelPolygon> getCollisionShape() const override { return collisionShape_; }
    // The argument is ignored, so the size is 60 by 60 at any value.
    engine::Size getContentSizeAt(float) const override { return engine::Size(60.0f, 60.0f); }
    // End width is offered as a float value, while the other floats are offered as attribute
    // pointers.
    float getEndWidth() const;

    QVAttributeSprite* texture() const { return texture_; }
    QVAttributeFloat* startWidth() const { return startWidth_; }
    QVAttributeFloat* speed() const { return speed_; }
    QVAttributeFloat* length() const { return length_; }
    QVAttributeFloat* waveHeight() const { return waveHeight_; }
    QVAttributeFloat* waveLength() const { return waveLength_; }

private:
    static const QVAttributeRow kAttributes[];

    // Built in both constructors, so a flag and its copy never share a square.
    std::shared_ptr<QVModelPolygon> collisionShape_;
    // Null until the constructor runs the attribute table; the name constructor dereferences it
    // right after.
    QVAttributeSprite* texture_ = nullptr;
    QVAttributeFloat* startWidth_ = nullptr;
    QVAttributeFloat* endWidth_ = nullptr;
    QVAttributeFloat* speed_ = nullptr;
    QVAttributeFloat* length_ = nullptr;
    QVAttributeFloat* waveHeight_ = nullptr;
    QVAttributeFloat* waveLength_ = nullptr;
};
