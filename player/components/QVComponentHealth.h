#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "components/QVComponent.h"

class QVModelComponentHealth;
class QVPAnimationObject;

// Hit points of a 2D asset. Contact damage takes points away; each counted
// hit starts an invulnerability measured in real time; a hit the asset
// survives plays the damage sound and animation at the next update (once per
// update however many hits came); the hit that takes the last point starts
// the death delay, after which the asset is marked for destruction.
class QVComponentHealth : public QVComponent {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    QVComponentHealth() = default;
    ~QVComponentHealth() override;

    void init(const std::shared_ptr<QVModelComponent>& model) override;
    void setOwnerAsset(QVPObjectAsset* owner) override;
    void onOwnerStateChanged() override;
    void update(float dt) override;

    // One hit; whether it counted (not while dead or invulnerable). A negative amount heals.
    virtual bool takeDamage(int amount, float invulnerability);

    // Replaces the steady clock (null restores it).
    static void setClock(Clock clock);

    int health() const { return health_; }
    bool isDying() const { return dying_; }
    bool isDamageTaken() const { return damageTaken_; }
    QVPAnimationObject* damageAnimation() const { return damageAnimation_; }

private:
    const QVModelComponentHealth* healthModel() const;
    void playDamageFeedback();
    void damageAnimationFinished();

    QVPAnimationObject* damageAnimation_ = nullptr;
    int health_ = 0;
    bool dying_ = false;
    bool damageTaken_ = false;
    float deathDelayRemaining_ = 0.0f;
    std::chrono::steady_clock::time_point invulnerableUntil_{};
};
