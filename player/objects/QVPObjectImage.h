#pragma once

#include <memory>

#include "engine/scene/Node.h"
#include "script/QVJsObject.h"

class QVModelObjectImage;
class QVBaseModelObjectImage;
namespace engine {
class Action;
class Sprite;
}  // namespace engine

// The picture of an image model on a screen or in a world: its sprite (or
// frame animation) with the transform and opacity of the model's curves at
// its own animation time, hidden with a final fade after "Autohide" seconds.
class QVPObjectImage : public engine::Node, public QVJsObject {
public:
    // The frame animation's action tag.
    static constexpr int kFrameActionTag = 76;
    static constexpr float kFadeSeconds = 2.0f;

    // Models that only derive from the image model are images too.
    static QVPObjectImage* create(const std::shared_ptr<QVBaseModelObjectImage>& model, float speedFactor, bool loop);
    ~QVPObjectImage() override;

    virtual void restart();
    virtual void setAnimationState(int state) { animationState_ = state; }

    void update(float dt) override;
    engine::Rect getBoundingBox() const override;
    void pause() override;
    void resume() override;
    void setColor(const engine::Color3B& color) override;
    void setGlobalZOrder(float z) override;

    void setAdditive(bool additive);
    void setFrame(unsigned index);
    void setAlphaFactor(float factor);
    void stopFrameAnimations();

    const std::shared_ptr<QVBaseModelObjectImage>& model() const { return model_; }
    bool isFaded() const { return faded_; }
    float animationTime() const { return animationTime_; }
    int animationState() const { return animationState_; }
    float alphaFactor() const { return alphaFactor_; }
    engine::Sprite* spriteChild() const { return spriteChild_; }

private:
    explicit QVPObjectImage(std::shared_ptr<QVBaseModelObjectImage> model);
    void build(float speedFactor, bool loop);
    engine::Vec2 positionAt(float time, int state) const;

    std::shared_ptr<QVBaseModelObjectImage> model_;
    bool faded_ = false;
    float animationTime_ = 0.0f;
    engine::Sprite* spriteChild_ = nullptr;
    engine::Action* frameAction_ = nullptr;
    int animationState_ = 0;
    float alphaFactor_ = 1.0f;
};
