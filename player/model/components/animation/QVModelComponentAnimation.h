/*
 * Declares the sprite animation component. Each attribute is reached through a pointer field that
 * the table in the source file fills. The public getters turn those attributes into plain values
 * such as colours, vectors, flags and numbers.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/math/Color4F.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

// Forward declarations keep the attribute headers out of this one; only the source file, which
// dereferences the fields, includes them.
class QVAttribute;
class QVAttributeAnimation;
class QVAttributeBool;
class QVAttributeColor;
class QVAttributeInt;
class QVAttributePoint;
class QVAttributeStringList;
class QVAttributeVector3D;
class QVModelAnimation;

// A sprite animation drawn for the owner, optionally placed in 3D and as a billboard, with an "End" port.
class QVModelComponentAnimation : public QVModelIdentity<QVModelComponentAnimation, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentAnimation";
    static constexpr const char* kDefaultName = "Animation";

    explicit QVModelComponentAnimation(const std::string& name);
    QVModelComponentAnimation(const QVModelComponentAnimation& source);

    std::shared_ptr<QVModelAnimation> animation() const;
    const engine::Color4F& color() const;
    engine::Vec3 position3D() const;
    engine::Vec3 rotation3D() const;
    engine::Vec2 scale3D() const;
    bool additiveBlending() const;
    bool mode3D() const;
    bool twoSided() const;
    int depthOrder() const;
    // 1 for "kPoint", 2 for "kPlane", 0 (no billboard) for any other text.
    int billboardMode() const;
    bool looped() const;

private:
    // Lists every attribute below together with its field, and both constructors go through it. A
    // new attribute therefore needs both a row and a field.
    static const QVAttributeRow kAttributes[];

    // Each field stays null until a constructor runs the table over it.
    QVAttributeBool* enabled_ = nullptr;
    QVAttributeAnimation* animation_ = nullptr;
    QVAttributeColor* color_ = nullptr;
    QVAttribute* end_ = nullptr;
    QVAttributeBool* additiveBlending_ = nullptr;
    QVAttributeBool* mode3D_ = nullptr;
    QVAttributeInt* depthOrder_ = nullptr;
    // A list choice held as text; billboardMode() turns it into 0, 1 or 2.
    QVAttributeStringList* billboardMode_ = nullptr;
    QVAttributeBool* twoSided_ = nullptr;
    QVAttributeVector3D* position3D_ = nullptr;
    QVAttributeVector3D* rotation3D_ = nullptr;
    QVAttributePoint* scale3D_ = nullptr;
    QVAttributeBool* looped_ = nullptr;
};
