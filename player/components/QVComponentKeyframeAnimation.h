#pragma once

#include <vector>

#include "components/QVComponent.h"

class QVComponentSubScene;

namespace engine {
class ActionInterval;
}

// Plays one keyframe animation on the sub-scene components its "Self" port is
// linked to, and says "End" early enough for the next one to cross-fade in.
class QVComponentKeyframeAnimation : public QVComponent {
public:
    QVComponentKeyframeAnimation();
    ~QVComponentKeyframeAnimation() override;

    void update(float dt) override;
    void onStart() override;
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;

    void play();
    void stop();
    // The sub-scene components reached through "Self" links to their "Animation" ports, in link order.
    std::vector<QVComponentSubScene*> targets() const;
    engine::ActionInterval* action() const { return action_; }

private:
    void releaseAction();
    void emitEnd();

    engine::ActionInterval* action_ = nullptr;
    bool endSent_ = false;
};
