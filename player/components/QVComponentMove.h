#pragma once

#include <memory>
#include <optional>

#include "components/QVComponent.h"
#include "components/QVControlEvent.h"

class QVModelComponentMove;
class QVModelPolygon;
class QVPAnimationObject;
class QVPInputController;
class QVPObject;
class QVSound;

// A movement of a 2D asset that a trigger switches on and off: while it runs
// it holds the asset's body at a target velocity and shows its own animation
// and shape. The triggers (world start, contact, control, switch, swipe) only
// set requests; the next update serves them, so a press and a release within
// one frame cancel out. Several Moves of one asset are alternatives: starting
// one by a control or a contact stops the others.
class QVComponentMove : public QVComponent {
public:
    enum MathOperation { kReplace = 0, kAdd = 1, kMultiply = 2 };

    QVComponentMove();
    ~QVComponentMove() override;

    void init(const std::shared_ptr<QVModelComponent>& model) override;
    void setOwnerAsset(QVPObjectAsset* owner) override;
    void onOwnerStateChanged() override;
    void update(float dt) override;
    void setEnabled(bool enabled) override;
    // keepVelocity: a started movement holds the velocity the body already has
    // (a spawned copy taking its source's state).
    virtual void setEnabled(bool enabled, bool keepVelocity);

    void onControlOn(engine::Node* source);
    void onControlOff(engine::Node* source);
    void onContact(QVPObjectAsset* self, QVPObject* other);

    int mathOperation() const { return mathOperation_; }
    bool isStartRequested() const { return startRequested_; }
    bool isStopRequested() const { return stopRequested_; }
    float timeRemaining() const { return timeRemaining_; }
    QVPAnimationObject* animation() const { return animation_; }

private:
    const QVModelComponentMove* moveModel() const;
    bool ownerIsGone() const;
    void start(bool keepVelocity);
    void stop();
    void computeTargetVelocities(bool keepVelocity);
    void holdVelocities();
    void stopSiblings(float dt);
    bool isoJumpRuns() const;
    // The key-4 entry of the owner's state animations: the node with the
    // component's shape, or no node with the asset's own shape.
    std::shared_ptr<QVModelPolygon> entryShape() const;
    QVPAnimationObject* entryNode() const;
    bool contactStarts(const QVPObject& other) const;

    std::optional<QVControlEvent> control_;
    QVPInputController* controller_ = nullptr;
    int mathOperation_ = kReplace;
    QVPAnimationObject* animation_ = nullptr;
    float timeRemaining_ = 0.0f;
    bool startRequested_ = false;
    bool stopOthersRequested_ = false;
    bool stopRequested_ = false;
    float velocityX_ = 0.0f;
    float velocityY_ = 0.0f;
    float angularVelocity_ = 0.0f;
    std::unique_ptr<QVSound> soundPlayer_;
};
