#pragma once

#include <memory>

#include "engine/renderer/CustomCommand.h"
#include "engine/scene/Node.h"

class QVModelObjectLoadingBar;

// Shows how far the loading of the game data has come: a thin outlined bar,
// 400 by 4 points centred on the node's position, filled from the left in
// proportion to the model controller's loading progress. Its transform and
// its children's opacity follow its model's curves.
class QVPObjectLoadingBar : public engine::Node {
public:
    // A new autoreleased bar placed as the model is at state 0 and time 0.
    static QVPObjectLoadingBar* create(const std::shared_ptr<QVModelObjectLoadingBar>& model);

    virtual void restart() { animationTime_ = 0.0f; }
    virtual void setAnimationState(int state) { animationState_ = state; }

    void update(float dt) override;
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

    const std::shared_ptr<QVModelObjectLoadingBar>& model() const { return model_; }
    float animationTime() const { return animationTime_; }

private:
    explicit QVPObjectLoadingBar(std::shared_ptr<QVModelObjectLoadingBar> model);
    // Run by the renderer: the bar at the node's position, the node's
    // transform left out, so that rotation and scale leave the bar as it is.
    void drawBar() const;

    std::shared_ptr<QVModelObjectLoadingBar> model_;
    float animationTime_ = 0.0f;
    int animationState_ = 0;
    engine::CustomCommand drawCommand_;
};
