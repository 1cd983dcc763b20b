#pragma once

#include <memory>
#include <string>

#include "engine/math/Color3B.h"
#include "objects/QVPObject.h"

class QVModelObjectLabel;

// The text of a label model on a screen or in a world: a bitmap-font label
// (tag 123) that shows a fixed text, a score or the loading progress, with
// the model's animated transform and opacity and an optional final fade.
class QVPObjectText : public QVPObject {
public:
    static constexpr int kLabelTag = 123;
    static constexpr float kFadeSeconds = 2.0f;

    static QVPObjectText* create(const std::shared_ptr<QVModelObjectLabel>& model);

    void update(float dt) override;
    void restoreInitialState() override { animationTime_ = 0.0f; }
    void setColor(const engine::Color3B& color) override { textColor_ = color; }
    void setGlobalZOrder(float z) override;
    virtual void setAnimationState(int state) { animationState_ = state; }

    void setText(const std::string& text);
    std::shared_ptr<QVModelObjectLabel> model() const;
    bool isFaded() const { return faded_; }
    float animationTime() const { return animationTime_; }
    int animationState() const { return animationState_; }

    // The score a "kScoreVector" label shows.
    static std::string scoreText(const QVModelObjectLabel& model);
    // The label's string for its action; empty to keep the text the label model made.
    static std::string content(const QVModelObjectLabel& model);

private:
    explicit QVPObjectText(const std::shared_ptr<QVModelObjectLabel>& model);
    void placeLabel(engine::Node& label);

    float animationTime_ = 0.0f;
    bool faded_ = false;
    int animationState_ = 0;
    engine::Color3B textColor_{255, 255, 255};
};
