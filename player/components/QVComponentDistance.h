#pragma once

#include "components/QVComponent.h"

// Sends true on "Reached" once, when the path has come within "Target" of
// where its entity lies on the path.
class QVComponentDistance : public QVComponent {
public:
    void update(float dt) override;

    bool isReached() const { return reached_; }

private:
    float start_ = 0.0f;
    bool reached_ = false;
};
