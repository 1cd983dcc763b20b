#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

// One frame of an animation and how many delay units it lasts.
class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* spriteFrame, float delayUnits);
    SpriteFrame* getSpriteFrame() const { return spriteFrame_; }
    float getDelayUnits() const { return delayUnits_; }

    ~AnimationFrame() override;

private:
    AnimationFrame() = default;
    SpriteFrame* spriteFrame_ = nullptr;
    float delayUnits_ = 1.0f;
};

// Sprite frames shown in turn; a frame lasts its delay units times the delay
// per unit (seconds). Played by the Animate action.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0.0f,
                                             unsigned int loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // Loads the image through the texture cache; nothing when it cannot.
    void addSpriteFrameWithFile(const std::string& filename);

    const std::vector<AnimationFrame*>& getFrames() const { return frames_; }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    float getTotalDelayUnits() const { return totalDelayUnits_; }
    // Seconds of one loop.
    float getDuration() const { return totalDelayUnits_ * delayPerUnit_; }
    void setLoops(unsigned int loops) { loops_ = loops; }
    unsigned int getLoops() const { return loops_; }
    // When set, the sprite shows its earlier frame again once the animation stops.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    ~Animation() override;

private:
    Animation() = default;

    std::vector<AnimationFrame*> frames_;
    float delayPerUnit_ = 0.0f;
    float totalDelayUnits_ = 0.0f;
    unsigned int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
