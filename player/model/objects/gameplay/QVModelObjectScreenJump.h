/*
 * Declares the screen jump object: its names, a 60-unit square collision body and a content size
 * of 60 by 60 that does not vary. It also gives accessors for its two attributes.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/math/Size.h"

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObjectAsset.h"

class QVAttributeBool;
class QVAttributeStringList;
class QVModelPolygon;

// Opens another screen when touched, optionally pausing the world.
class QVModelObjectScreenJump : public QVModelIdentity<QVModelObjectScreenJump, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectScreenJump";
    static constexpr const char* kDefaultName = "Menu Jump";
    // Side of the square that both constructors build; here it equals the content size.
    static constexpr float kShapeSide = 60.0f;

    explicit QVModelObjectScreenJump(const std::string& name);
    QVModelObjectScreenJump(const QVModelObjectScreenJump& source);

    // Each call hands out a share of the same square.
    std::shared_ptr<QVModelPolygon> getCollisionShape() const override { return collisionShape_; }
    engine::Size getContentSizeAt(float) const override { return engine::Size(60.0f, 60.0f); }

    // "kStartCheckpointJump" or another text.
    QVAttributeStringList* function() const { return function_; }
    QVAttributeBool* pauseCurrentWorld() const { return pauseCurrentWorld_; }

private:
    static const QVAttributeRow kAttributes[];

    // Made by each constructor, so a copy never shares its source's square.
    std::shared_ptr<QVModelPolygon> collisionShape_;
    QVAttributeStringList* function_ = nullptr;
    QVAttributeBool* pauseCurrentWorld_ = nullptr;
};
