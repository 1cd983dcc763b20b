#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelCompound.h"

class QVAttributeShape;
class QVAttributeStringList;
class QVModelPolygon;
class QVModelSpriteContainer;

// A reusable asset of the 2D world: its collision shape and collision group;
// its components are its children.
class QVModelAsset : public QVModelIdentity<QVModelAsset, QVModelCompound> {
public:
    static constexpr const char* kClassName = "QVModelAsset";
    static constexpr const char* kDefaultName = "";

    explicit QVModelAsset(const std::string& name);
    QVModelAsset(const QVModelAsset& source);

    // Reads the collision group number again after the record.
    void unpack(const QVMessagePackMap& map) override;
    void attributeChanged(QVBaseAttribute* attribute, int changeKind) override;

    // The sprites that show the asset at rest; none for the base.
    virtual std::shared_ptr<QVModelSpriteContainer> getIdleSprites() const { return nullptr; }

    std::shared_ptr<QVModelPolygon> getCollisionShape() const;
    std::int32_t getCollisionGroupId() const { return collisionGroupId_; }
    // Whether the shape gives a Box2D shape at these scales; false without one.
    bool hasValidCollisionShape(float scaleX, float scaleY) const;
    // Makes a registered polygon when there is none, then appends a default box to it.
    void ensureCollisionShape(const engine::Size& size, const engine::Vec2& offset);
    // ensureCollisionShape with the size of the container's first frame and its offset.
    void setCollisionBoxFromSprites(const std::shared_ptr<QVModelSpriteContainer>& sprites);

    QVAttributeShape* collisionShapeAttribute() const { return collisionShape_; }
    QVAttributeStringList* collisionGroupAttribute() const { return collisionGroup_; }

    // "Collision Group" as a 32-bit number: leading blanks, a sign, digits,
    // anything after them ignored. Text that holds no number, or a number out
    // of range, reads as 0.
    static std::int32_t parseCollisionGroup(const std::string& text);

private:
    void updateCollisionGroupId();

    QVAttributeShape* collisionShape_ = nullptr;
    QVAttributeStringList* collisionGroup_ = nullptr;
    std::int32_t collisionGroupId_ = 0;
};
