#pragma once

#include "engine/2d/ActionInterval.h"

namespace engine {

class Animation3D;
class Skeleton3D;

// Plays an Animation3D on a node: on a Sprite3D with a skeleton it poses the
// bones by name, on any other node it moves the descendants of that name.
// Starting one on a node where another plays cross-fades them over the one
// transition time all 3D animations share: the new one fades in, the old one
// fades out and then no longer shows, though it runs to its end.
class Animate3D : public ActionInterval {
public:
    enum class Animate3DState { FadeIn, FadeOut, Running };

    // Null without an animation.
    static Animate3D* create(Animation3D* animation);
    bool init(Animation3D* animation);

    Animation3D* getAnimation() const { return animation_; }
    // The duration is the animation's total time divided by the speed's size;
    // a negative speed plays backwards, 0 never ends.
    void setSpeed(float speed);
    float getSpeed() const { return speed_; }
    float getWeight() const { return weight_; }
    Animate3DState getState() const { return state_; }

    // Seconds of a cross-fade, shared by every 3D animation (0.1 at start).
    static float getTransitionTime();
    static void setTransitionTime(float seconds);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float time) override;

    ~Animate3D() override;

protected:
    Animate3D() = default;

private:
    void startFading(Animate3DState state);
    void advanceFade(float dt);
    void poseBones(Skeleton3D& skeleton, float time) const;
    void moveNodes(float time) const;

    Animation3D* animation_ = nullptr;
    float speed_ = 1.0f;
    float weight_ = 1.0f;
    float fadeFrom_ = 1.0f;
    float fadeElapsed_ = 0.0f;
    Animate3DState state_ = Animate3DState::Running;
};

}  // namespace engine
