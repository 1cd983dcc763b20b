#pragma once

#include <memory>
#include <optional>

#include "components/QVComponent.h"
#include "components/QVControlEvent.h"
#include "engine/math/Vec2.h"

class QVModelComponentIsoJump;
class QVPAnimationObject;
class QVPInputController;
class QVSound;

// A jump within the picture, for top-down and isometric games: the body stays
// where the physics keeps it while the shown animation, and every node
// attached to the asset, rise and fall above it along a velocity that gravity
// bends. Controls only set requests that the next update serves. The enabled
// flag mirrors whether a jump runs, as of the last update, so that a Move of
// the same asset waits for the landing.
class QVComponentIsoJump : public QVComponent {
public:
    QVComponentIsoJump();
    ~QVComponentIsoJump() override;

    void init(const std::shared_ptr<QVModelComponent>& model) override;
    void setOwnerAsset(QVPObjectAsset* owner) override;
    void onOwnerStateChanged() override;
    void update(float dt) override;

    void onControlOn(engine::Node* source);
    void onControlOff(engine::Node* source);

    // The frame of an animation of F frames for a vertical velocity: 0 rising
    // at the full jump velocity V, F falling at it. None unless V > 0.
    static std::optional<unsigned> synchronizedFrame(float velocityY, float jumpVelocityY, int frames);

    bool isJumping() const { return jumping_; }
    bool isHeld() const { return held_; }
    int jumps() const { return jumps_; }
    engine::Vec2 velocity() const { return velocity_; }
    QVPAnimationObject* jumpAnimation() const { return jumpAnimation_; }
    QVPAnimationObject* groundAnimation() const { return groundAnimation_; }

private:
    const QVModelComponentIsoJump* jumpModel() const;
    void startJump();
    void endJump();
    // Moves the shown node and the attached nodes; whether the jump landed.
    bool moveNodes(engine::Node* shown, float k);
    void removeJumpEntries();

    std::optional<QVControlEvent> control_;
    QVPInputController* controller_ = nullptr;
    QVPAnimationObject* groundAnimation_ = nullptr;
    QVPAnimationObject* jumpAnimation_ = nullptr;
    bool jumping_ = false;
    bool held_ = false;
    bool rising_ = false;
    float jumpTime_ = 0.0f;
    float riseTime_ = 0.0f;
    bool jumpRequested_ = false;
    int jumps_ = 0;
    engine::Vec2 velocity_;
    std::unique_ptr<QVSound> jumpSoundPlayer_;
    std::unique_ptr<QVSound> doubleJumpSoundPlayer_;
};
