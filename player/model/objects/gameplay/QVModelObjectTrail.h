/*
 * Declares a trail asset model whose settings (texture, start and end width, speed, length, wave
 * height and wave length) are attribute pointers bound from a static attribute table. It shares
 * one stored polygon as its collision shape and reports a fixed content size.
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

// A textured, optionally waving ribbon drawn behind an object.
class QVModelObjectTrail : public QVModelIdentity<QVModelObjectTrail, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectTrail";
    static constexpr const char* kDefaultName = "Trail";
    static constexpr float kShapeSide = 10.0f;

    explicit QVModelObjectTrail(const std::string& name);
    QVModelObjectTrail(const QVModelObjectTrail& source);

    // Callers share the stored polygon rather than receiving a copy.
    std::shared_ptr<QVModelPolygon> getCollisionShape() const override { return collisionShape_; }
    // The size is 60 by 60 for any time argument.
    engine::Size getContentSizeAt(float) const override { return engine::Size(60.0f, 60.0f); }

    QVAttributeSprite* texture() const { return texture_; }
    QVAttributeFloat* startWidth() const { return startWidth_; }
    QVAttributeFloat* endWidth() const { return endWidth_; }
    QVAttributeFloat* speed() const { return speed_; }
    QVAttributeFloat* length() const { return length_; }
    QVAttributeFloat* waveHeight() const { return waveHeight_; }
    QVAttributeFloat* waveLength() const { return waveLength_; }

private:
    static const QVAttributeRow kAttributes[];

    std::shared_ptr<QVModelPolygon> collisionShape_;
    // Each attribute pointer stays null until bound, and the accessors hand it out as is, so
    // callers check for null.
    QVAttributeSprite* texture_ = nullptr;
    QVAttributeFloat* startWidth_ = nullptr;
    QVAttributeFloat* endWidth_ = nullptr;
    QVAttributeFloat* speed_ = nullptr;
    QVAttributeFloat* length_ = nullptr;
    QVAttributeFloat* waveHeight_ = nullptr;
    QVAttributeFloat* waveLength_ = nullptr;
};
