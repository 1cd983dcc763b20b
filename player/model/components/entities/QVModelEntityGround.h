/*
 * Declares the ground entity model, an entity with texture, colour, texture scale and offset, size
 * and ground-type attributes reached through typed pointers. Each pointer starts null and is set
 * from the row table by either constructor, and the getters dereference them.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/math/Color4F.h"
#include "engine/math/Vec2.h"
#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/components/entities/QVModelEntity.h"

class QVAttributeBool;
class QVAttributeColor;
class QVAttributeFloat;
class QVAttributePoint;
class QVAttributeSprite;
class QVAttributeStringList;
class QVModelSpriteContainer;

// The textured ground plane of a scene.
class QVModelEntityGround : public QVModelIdentity<QVModelEntityGround, QVModelEntity> {
public:
    static constexpr const char* kClassName = "QVModelEntityGround";
    static constexpr const char* kDefaultName = "Ground";

    explicit QVModelEntityGround(const std::string& name);
    QVModelEntityGround(const QVModelEntityGround& source);

    std::shared_ptr<QVModelSpriteContainer> texture() const;
    const engine::Color4F& color() const;
    engine::Vec2 textureScale() const;
    engine::Vec2 textureOffset() const;
    float length() const;
    float width() const;
    std::string groundType() const;

private:
    static const QVAttributeRow kAttributes[];

    // Ground type is a string-list attribute; groundType() returns its text by value.
    QVAttributeStringList* groundType_ = nullptr;
    QVAttributeSprite* texture_ = nullptr;
    QVAttributeColor* color_ = nullptr;
    QVAttributePoint* textureScale_ = nullptr;
    QVAttributePoint* textureOffset_ = nullptr;
    QVAttributeBool* infinite_ = nullptr;
    QVAttributeFloat* length_ = nullptr;
    QVAttributeFloat* width_ = nullptr;
    // The hidden length and width are float attributes like length_ and width_, but unlike those
    // two their table rows carry no range.
    QVAttributeFloat* lengthHidden_ = nullptr;
    QVAttributeFloat* widthHidden_ = nullptr;
};
