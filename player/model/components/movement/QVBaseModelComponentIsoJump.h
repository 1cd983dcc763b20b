/*
 * Declares the base jump component. Private pointer fields, each bound through a row of the static
 * kAttributes table, feed value getters for velocity, gravity, speed, timing, count and flags.
 * Shared-pointer getters return the collision polygon, two animations and two sounds. The class
 * overrides unpackConnections so that a placeholder collision shape can give way to a linked one.
 * QVModelComponentIsoJump derives from it through QVModelIdentity and adds only names.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/math/Vec2.h"
#include "model/QVAttributeRow.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeAnimation;
class QVAttributeBool;
class QVAttributeFloat;
class QVAttributePoint;
class QVAttributeShape;
class QVAttributeSound;
class QVAttributeStringList;
class QVModelAnimation;
class QVModelPolygon;
class QVModelSound;

// The jump control of a 2D game object.
class QVBaseModelComponentIsoJump : public QVModelComponent {
public:
    explicit QVBaseModelComponentIsoJump(const std::string& name);
    QVBaseModelComponentIsoJump(const QVBaseModelComponentIsoJump& source);

    // A shape linked by the data replaces the placeholder polygon, which leaves the registries.
    void unpackConnections(const QVMessagePackMap& map) override;

    engine::Vec2 jumpVelocity() const;
    engine::Vec2 jumpGravity() const;
    float jumpSpeed() const;
    float jumpDuration() const;
    float jumpTimeout() const;
    float jumpCount() const;
    bool continuousJump() const;
    bool activateOnRelease() const;
    const std::string& event() const;
    bool synchronizeAnimation() const;
    std::shared_ptr<QVModelPolygon> collisionShape() const;
    std::shared_ptr<QVModelAnimation> animation() const;
    std::shared_ptr<QVModelAnimation> ground() const;
    std::shared_ptr<QVModelSound> jumpSound() const;
    std::shared_ptr<QVModelSound> doubleJumpSound() const;

private:
    // Holds one row per pointer field below; the name constructor passes it to createAll and the
    // copy constructor to bindAll.
    static const QVAttributeRow kAttributes[];

    QVAttributePoint* jumpVelocity_ = nullptr;
    QVAttributePoint* jumpGravity_ = nullptr;
    QVAttributeFloat* jumpSpeed_ = nullptr;
    QVAttributeFloat* jumpDuration_ = nullptr;
    QVAttributeFloat* jumpTimeout_ = nullptr;
    QVAttributeFloat* jumpCount_ = nullptr;
    QVAttributeBool* continuousJump_ = nullptr;
    QVAttributeBool* activateOnRelease_ = nullptr;
    // A string list whose value() the event getter returns as a string.
    QVAttributeStringList* event_ = nullptr;
    QVAttributeBool* synchronizeAnimation_ = nullptr;
    // The name constructor gives this attribute a placeholder polygon, and unpackConnections hands
    // it to the placeholder helper.
    QVAttributeShape* collisionShape_ = nullptr;
    QVAttributeAnimation* animation_ = nullptr;
    QVAttributeAnimation* ground_ = nullptr;
    QVAttributeSound* jumpSound_ = nullptr;
    QVAttributeSound* doubleJumpSound_ = nullptr;
};
