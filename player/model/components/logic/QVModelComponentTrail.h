/*
 * Declares a component, reached through QVModelIdentity under the class name QVModelComponentTrail
 * and the default name Trail, that holds a trail's settings as attribute objects. Each attribute
 * sits behind a private pointer field that starts as nullptr. Const getters return colour,
 * position, texture, fade, width and blending name in the value types shown.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/math/Color4F.h"
#include "engine/math/Vec3.h"
#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;
class QVAttributeColor;
class QVAttributeFloat;
class QVAttributeSprite;
class QVAttributeStringList;
class QVAttributeVector3D;
class QVModelSpriteContainer;

// A textured ribbon drawn behind the owner.
class QVModelComponentTrail : public QVModelIdentity<QVModelComponentTrail, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentTrail";
    static constexpr const char* kDefaultName = "Trail";

    explicit QVModelComponentTrail(const std::string& name);
    QVModelComponentTrail(const QVModelComponentTrail& source);

    const engine::Color4F& color() const;
    engine::Vec3 position() const;
    // Returns a shared pointer to a sprite container, not the QVAttributeSprite that the field
    // holds.
    std::shared_ptr<QVModelSpriteContainer> texture() const;
    float fade() const;
    float width() const;
    const std::string& blending() const;

private:
    static const QVAttributeRow kAttributes[];

    // enabled_ has no getter among the public members; each of the other six fields backs the
    // getter with the same stem.
    QVAttributeBool* enabled_ = nullptr;
    QVAttributeVector3D* position_ = nullptr;
    QVAttributeColor* color_ = nullptr;
    QVAttributeSprite* texture_ = nullptr;
    QVAttributeFloat* fade_ = nullptr;
    QVAttributeFloat* width_ = nullptr;
    QVAttributeStringList* blending_ = nullptr;
};
