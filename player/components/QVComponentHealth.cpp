/*
 * Keeps an integer hit-point count for the owning asset and turns hits into damage feedback and
 * death. takeDamage applies a hit at once, gated by a clock-based invulnerability window, and only
 * sets flags. update then plays the damage sound and animation, or counts down the death delay and
 * marks the owner for killing. The damage animation is built when the owner is set, and its end
 * callback hides it again. The clock that times invulnerability is shared by every instance and
 * can be replaced through setClock.
 */
#include "components/QVComponentHealth.h"

#include <algorithm>

#include "app/QVSound.h"
#include "components/QVAssetComponentSupport.h"
#include "model/resources/QVModelComponentHealth.h"
#include "objects/QVPAnimationObject.h"
#include "objects/QVPObjectAsset.h"

namespace {

// A function-local static, so every health component reads the same installed clock; it stays
// empty until setClock fills it.
QVComponentHealth::Clock& healthClock() {
    static QVComponentHealth::Clock installed;
    return installed;
}

std::chrono::steady_clock::time_point now() { return healthClock() ? healthClock()() : std::chrono::steady_clock::now(); }

// Whole milliseconds, as the invulnerability is given in seconds.
std::chrono::milliseconds wholeMilliseconds(float seconds) {
    const double milliseconds = static_cast<double>(seconds) * 1000.0;
    // Zero, negative and NaN seconds all give zero, because NaN fails the comparison; for example
    // 0.25 s gives 250 ms, and 100000 s is capped at 86400000 ms.
    if (!(milliseconds > 0.0)) return std::chrono::milliseconds(0);
    // A day is past any game's notion of invulnerable, and keeps the clock's sum in range.
    return std::chrono::milliseconds(static_cast<std::int64_t>(std::min(milliseconds, 86400000.0)));
}

}  // namespace

void QVComponentHealth::setClock(Clock clock) { healthClock() = std::move(clock); }

QVComponentHealth::~QVComponentHealth() {
    // The callback is cleared before the release so the animation can no longer call
    // damageAnimationFinished on this component.
    if (damageAnimation_) damageAnimation_->setEndCallback(nullptr);
    releaseAnimation(damageAnimation_);
}

const QVModelComponentHealth* QVComponentHealth::healthModel() const {
    return modelCast<QVModelComponentHealth>(model()).get();
}

void QVComponentHealth::init(const std::shared_ptr<QVModelComponent>& model) {
    QVComponent::init(model);
    const QVModelComponentHealth* health = healthModel();
    // Health starts at 1 or more, so a model value of 0 or below, or no model at all, still gives
    // a live asset with one point.
    health_ = health ? std::max(health->getHealth(), 1) : 1;
}

void QVComponentHealth::setOwnerAsset(QVPObjectAsset* owner) {
    QVComponent::setOwnerAsset(owner);
    const QVModelComponentHealth* health = healthModel();
    if (!health) return;
    damageAnimation_ = makeOwnerAnimation(health->getTakingDamageAnim(), owner);
    if (damageAnimation_) damageAnimation_->setEndCallback([this] { damageAnimationFinished(); });
}

bool QVComponentHealth::takeDamage(int amount, float invulnerability) {
    // Once health is 0, further hits are refused, so the death delay starts only once.
    if (health_ <= 0) return false;
    const auto time = now();
    // A hit inside the window neither counts nor extends the window.
    if (time < invulnerableUntil_) return false;
    // In 64 bits, so that no amount overflows.
    health_ = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{health_} - amount, 0, INT32_MAX));
    // Every counted hit restarts the window from its own time, including the lethal one.
    invulnerableUntil_ = time + wholeMilliseconds(invulnerability);
    // A surviving hit only sets a flag; the next update plays the feedback, so several hits in one
    // frame give one sound and one animation.
    if (health_ != 0) {
        damageTaken_ = true;
    } else if (!dying_) {
        dying_ = true;
        // Without a model the delay is zero, so the next update marks the kill at once.
        deathDelayRemaining_ = healthModel() ? healthModel()->getDeathDelay() : 0.0f;
    }
    return true;
}

void QVComponentHealth::update(float dt) {
    if (dying_) {
        // For example, a 0.5 s delay with dt 0.2 leaves 0.3, then 0.1, then -0.1, and the kill is
        // marked on the third update.
        deathDelayRemaining_ -= dt;
        if (deathDelayRemaining_ > 0.0f) return;
        if (ownerAsset()) ownerAsset()->setKillPending(true);
        // dying_ is cleared so the owner is marked only once; health_ stays 0, so later hits are
        // still refused.
        dying_ = false;
        return;
    }
    if (!damageTaken_) return;
    damageTaken_ = false;
    playDamageFeedback();
}

void QVComponentHealth::playDamageFeedback() {
    const QVModelComponentHealth* health = healthModel();
    if (!health) return;
    if (std::unique_ptr<QVSound> sound = makeSoundPlayer(health->getTakingDamageSound())) {
        // The player deletes itself when the sound ends.
        QVSound* player = sound.release();
        player->setAutoRelease(true);
        player->play(false, false);
    }
    QVPObjectAsset* owner = ownerAsset();
    if (!damageAnimation_ || !owner) return;
    damageAnimation_->play();
    // Any entry left by an earlier hit is removed before the entry is added again under the same
    // key.
    owner->removeStateAnimation(kDamageAnimationKey, damageAnimation_, nullptr);
    owner->addStateAnimation(kDamageAnimationKey, damageAnimation_, nullptr);
}

void QVComponentHealth::damageAnimationFinished() {
    if (ownerAsset()) ownerAsset()->removeStateAnimation(kDamageAnimationKey, damageAnimation_, nullptr);
    // damageAnimation_ is not null here, because the callback is installed only when the animation
    // exists.
    damageAnimation_->setVisible(false);
}

void QVComponentHealth::onOwnerStateChanged() {
    QVPObjectAsset* owner = ownerAsset();
    // Reacts only when the owner enters kDying: the damage animation's entry is dropped and the
    // animation is hidden.
    if (!owner || owner->state() != QVPObject::kDying || !damageAnimation_) return;
    owner->removeStateAnimation(kDamageAnimationKey, damageAnimation_, nullptr);
    damageAnimation_->setVisible(false);
}
