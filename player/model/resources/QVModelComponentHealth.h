#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeAnimation;
class QVAttributeFloat;
class QVAttributeSound;
class QVModelAnimation;
class QVModelSound;

// The health of a character or object: health, lives, a death delay and what
// plays when it takes damage. The remaining lives are run-time state only.
class QVModelComponentHealth : public QVModelIdentity<QVModelComponentHealth, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentHealth";
    static constexpr const char* kDefaultName = "Health";

    explicit QVModelComponentHealth(const std::string& name);
    // The copy starts with one remaining life, whatever the source's count.
    QVModelComponentHealth(const QVModelComponentHealth& source);

    std::shared_ptr<QVModelAnimation> getTakingDamageAnim() const;
    std::shared_ptr<QVModelSound> getTakingDamageSound() const;
    float getDeathDelay() const;
    // "Health" and "Lives" truncated toward zero.
    std::int32_t getHealth() const;
    std::int32_t getLives() const;

    // Set from getLives when loading ends and when a world is entered.
    std::int32_t getRemainingLives() const { return remainingLives_; }
    void setRemainingLives(std::int32_t lives) { remainingLives_ = lives; }

private:
    std::int32_t remainingLives_ = 1;
    QVAttributeAnimation* takingDamageAnim_ = nullptr;
    QVAttributeSound* takingDamageSound_ = nullptr;
    QVAttributeFloat* deathDelay_ = nullptr;
    QVAttributeFloat* health_ = nullptr;
    QVAttributeFloat* lives_ = nullptr;
};
