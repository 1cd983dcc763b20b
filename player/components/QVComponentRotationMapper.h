#pragma once

#include <memory>

#include "components/QVComponent.h"

class QVModelComponentRotationMapper;
class QVPAnimationObject;

// Shows a 2D asset's rotation as the frame of an animation instead of turning
// its picture: the owner's node is set upright after each of its updates and
// the body's angle picks the frame. It switches itself on at its first update
// with time passing, and off on a character's part.
class QVComponentRotationMapper : public QVComponent {
public:
    QVComponentRotationMapper() = default;
    ~QVComponentRotationMapper() override;

    void setOwnerAsset(QVPObjectAsset* owner) override;
    void onOwnerStateChanged() override;
    void update(float dt) override;
    void afterOwnerUpdate() override;
    void setEnabled(bool enabled) override;

    // The frame of an animation of F frames for an angle in degrees: a full
    // turn runs through the frames once, negative angles count back from F,
    // and an angle that is not finite shows frame 0.
    static unsigned frameForAngle(double degrees, int frames);

    QVPAnimationObject* animation() const { return animation_; }

private:
    const QVModelComponentRotationMapper* mapperModel() const;

    QVPAnimationObject* animation_ = nullptr;
    bool firstUpdate_ = true;
};
