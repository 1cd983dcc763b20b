#pragma once

#include "components/QVComponent.h"

// The health of a 2D asset. Declared with what contact damage calls; the
// component issue gives it its lives and animations.
class QVComponentHealth : public QVComponent {
public:
    QVComponentHealth() = default;

    virtual void takeDamage(int amount, float delay) {
        lastDamage_ = amount;
        lastDelay_ = delay;
    }

    int lastDamage() const { return lastDamage_; }
    float lastDelay() const { return lastDelay_; }

private:
    int lastDamage_ = 0;
    float lastDelay_ = 0.0f;
};
