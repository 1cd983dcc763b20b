#pragma once

#include "components/QVComponent.h"

// Homes its entity in on the entity received on "Target": each update moves by
// the velocity × "Speed", then turns the velocity towards the target by
// "Magnitude". A target that goes away is let go.
class QVComponentAttraction : public QVComponent {
public:
    ~QVComponentAttraction() override;

    void update(float dt) override;
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;
    void receiveEntity(QVComponent* sender, QVBaseAttribute* port, QVEntityCc* value) override;

    QVEntityCc* target() const { return target_; }
    const engine::Vec3& velocity() const { return velocity_; }
    bool isActive() const { return active_; }

private:
    void follow(QVEntityCc* target);

    QVEntityCc* target_ = nullptr;
    engine::Vec3 velocity_;
    bool active_ = true;
};
