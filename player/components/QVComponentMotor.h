#pragma once

#include <memory>

#include "components/QVComponent.h"
#include "engine/math/Vec2.h"

class QVModelComponentMotor;
class QVPInputController;
class QVPObject;

// Drives a 2D asset's body at a constant velocity on every update, and
// multiplies that velocity at each control press ("kEventButton") or each
// contact with a unit of the affected obstacle asset ("kEventCollision").
// A zero linear coordinate is left to the physics; the angular velocity is
// always set, so 0 holds the body's rotation still.
class QVComponentMotor : public QVComponent {
public:
    QVComponentMotor() = default;
    ~QVComponentMotor() override;

    void init(const std::shared_ptr<QVModelComponent>& model) override;
    void setOwnerAsset(QVPObjectAsset* owner) override;
    void update(float dt) override;

    void onContact(QVPObjectAsset* self, QVPObject* other);
    // The factors accumulate over events.
    void applyMultipliers();

    engine::Vec2 velocity() const { return velocity_; }
    float angularVelocity() const { return angularVelocity_; }

private:
    const QVModelComponentMotor* motorModel() const;

    QVPInputController* controller_ = nullptr;
    engine::Vec2 velocity_;
    float angularVelocity_ = 0.0f;
};
