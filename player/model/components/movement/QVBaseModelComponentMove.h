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

// Button, switch or swipe controlled movement of a 2D game object.
class QVBaseModelComponentMove : public QVModelComponent {
public:
    explicit QVBaseModelComponentMove(const std::string& name);
    QVBaseModelComponentMove(const QVBaseModelComponentMove& source);

    // A shape linked by the data replaces the placeholder polygon, which leaves the registries.
    void unpackConnections(const QVMessagePackMap& map) override;

    std::shared_ptr<QVModelPolygon> collisionShape() const;
    std::shared_ptr<QVModelAnimation> animation() const;
    std::shared_ptr<QVModelSound> sound() const;
    bool activateOnRelease() const;
    bool forcedSwitchButton() const;
    engine::Vec2 linearVelocity() const;
    // False while the velocity (or that axis of it) is switched to empty.
    bool hasLinearVelocityX() const;
    bool hasLinearVelocityY() const;
    float angularVelocity() const;
    bool hasAngularVelocity() const;
    const std::string& mathematicalOperation() const;
    const std::string& event() const;
    // The "Affected asset" text read as a decimal number; 0 when it is none.
    int affectedAsset() const;
    float timeout() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeShape* collisionShape_ = nullptr;
    QVAttributeAnimation* animation_ = nullptr;
    QVAttributeSound* sound_ = nullptr;
    QVAttributeBool* activateOnRelease_ = nullptr;
    QVAttributeBool* forcedSwitchButton_ = nullptr;
    QVAttributePoint* linearVelocity_ = nullptr;
    QVAttributeFloat* angularVelocity_ = nullptr;
    QVAttributeStringList* mathematicalOperation_ = nullptr;
    QVAttributeStringList* event_ = nullptr;
    QVAttributeStringList* affectedAsset_ = nullptr;
    QVAttributeFloat* timeout_ = nullptr;
};
