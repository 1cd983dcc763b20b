/*
 * Declares the billboard icon component: a texture read as a sprite container, a 3D position from
 * a vector attribute and a 2D scale from a point attribute. Each getter dereferences an attribute
 * pointer that starts null and is set only by the kAttributes rows. The rows and these members
 * must therefore stay in step.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributePoint;
class QVAttributeSprite;
class QVAttributeVector3D;
class QVModelSpriteContainer;

// An image placed at a 3D position with a 2D scale.
class QVModelComponentBillboardIcon : public QVModelIdentity<QVModelComponentBillboardIcon, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentBillboardIcon";
    static constexpr const char* kDefaultName = "Billboard Icon";

    explicit QVModelComponentBillboardIcon(const std::string& name);
    QVModelComponentBillboardIcon(const QVModelComponentBillboardIcon& source);

    std::shared_ptr<QVModelSpriteContainer> texture() const;
    engine::Vec3 position() const;
    engine::Vec2 scale() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeSprite* texture_ = nullptr;
    QVAttributeVector3D* position_ = nullptr;
    QVAttributePoint* scale_ = nullptr;
};
