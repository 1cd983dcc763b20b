#pragma once

#include <memory>

#include "objects/QVPObjectAsset.h"

class QVModelObjectAssetCharacter;

// The controlled character. Declared with its kind, collision and the power-up
// question that contact damage asks; the character issue gives it its body
// and controls.
class QVPObjectAssetCharacter : public QVPObjectAsset {
public:
    static QVPObjectAssetCharacter* create(const std::shared_ptr<QVModelObjectAssetCharacter>& model);

    bool hasActivePowerups() const override { return activePowerups_ > 0; }
    void setActivePowerups(int count) { activePowerups_ = count; }
    virtual void clearActivePowerups() { activePowerups_ = 0; }

    // The controls the input controller drives. The character's body and
    // movement give them their effect; until then they only keep their values.
    virtual void jump() {}
    virtual void stopJump() {}
    virtual void startLeanLeft() {}
    virtual void stopLeanLeft() {}
    virtual void startLeanRight() {}
    virtual void stopLeanRight() {}
    // How hard the character leans, 0 to 1.
    virtual void setLeanFactor(float factor) { leanFactor_ = factor; }
    float leanFactor() const { return leanFactor_; }
    virtual void setShooting(bool shooting) { shooting_ = shooting; }
    bool isShooting() const { return shooting_; }
    // A joystick's deflection.
    virtual void applyControlInput(const engine::Vec2& input) { controlInput_ = input; }
    engine::Vec2 controlInput() const { return controlInput_; }
    // The point the character steers to under direct movement.
    virtual void setControlTarget(const engine::Vec2& target) { controlTarget_ = target; }
    engine::Vec2 controlTarget() const { return controlTarget_; }
    // Puts the character (and, once it has them, its bodies) at the point.
    virtual void moveBodiesTo(const engine::Vec2& point) { setPosition(point); }

protected:
    explicit QVPObjectAssetCharacter(const std::shared_ptr<QVModelObjectAssetCharacter>& model);

private:
    int activePowerups_ = 0;
    bool shooting_ = false;
    engine::Vec2 controlInput_;
    engine::Vec2 controlTarget_;
    float leanFactor_ = 0.0f;
};
