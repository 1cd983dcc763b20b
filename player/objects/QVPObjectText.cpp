/*
 * Shows a label model as a bitmap-font label child, tagged kLabelTag, whose transform and opacity
 * follow the model's curves at the object's animation time. Each update places the label and, for
 * score and loading-counter labels, writes the current text. Scores come from a world's score
 * record or from sums over all worlds, and the loading progress is shown as a number. After the
 * autohide seconds every child fades to zero once, and from then on opacity is left to that fade.
 */
#include "objects/QVPObjectText.h"

#include <algorithm>
#include <cmath>

#include "app/QVScoreRecord.h"
#include "engine/2d/ActionInterval.h"
#include "engine/2d/Label.h"
#include "engine/base/Director.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/objects/QVModelObjectLabel.h"
#include "script/QVScriptClasses.h"

namespace {

// The empty string is static because it is returned by reference.
const std::string& textOf(const QVAttributeStringList* attribute) {
    static const std::string empty;
    return attribute ? attribute->value() : empty;
}

template <class T>
T amountOf(const QVScoreCounter<T>& counter, const std::string& amount, bool global, T worldSum) {
    if (amount == "kScoreBest") return counter.best;
    if (amount == "kScoreTotal") return counter.total;
    return global ? worldSum : counter.current;
}

}  // namespace

QVPObjectText::QVPObjectText(const std::shared_ptr<QVModelObjectLabel>& model) : QVPObject(model) {
    setTypeFlags(kText);
}

QVPObjectText* QVPObjectText::create(const std::shared_ptr<QVModelObjectLabel>& model) {
    if (!model) return nullptr;
    auto* text = new QVPObjectText(model);
    text->autorelease();
    if (engine::LabelBMFont* label = model->createLabel()) {
        int zDepth = model->zDepthAttribute() ? model->zDepthAttribute()->value() : 0;
        // Without a label from the model, no child is added, and update stops before placing
        // anything.
        text->addChild(label, zDepth, kLabelTag);
    }
    text->createJsObject(QVScriptClassId::Label, text);
    return text;
}

std::shared_ptr<QVModelObjectLabel> QVPObjectText::model() const {
    return modelCast<QVModelObjectLabel>(baseModel());
}

void QVPObjectText::update(float dt) {
    auto label = model();
    if (!label) return;
    animationTime_ += dt;
    float autohide = label->autohideAttribute() ? label->autohideAttribute()->value() : 0.0f;
    if (autohide > 0.0f && isVisible() && !faded_ && animationTime_ >= autohide) {
        for (engine::Node* child : getChildren()) child->runAction(engine::FadeTo::create(kFadeSeconds, 0));
        faded_ = true;
    }
    auto* node = dynamic_cast<engine::LabelBMFont*>(getChildByTag(kLabelTag));
    if (!node) return;
    placeLabel(*node);
    std::string shown = content(*label);
    // A label with no action gets empty content and keeps the text it was created with or was
    // given by setText.
    if (!shown.empty() || textOf(label->actionAttribute()) == "kScoreVector") node->setString(shown);
}

void QVPObjectText::placeLabel(engine::Node& node) {
    auto label = model();
    node.setColor(textColor_);
    node.setRotation(label->getRotationAt(animationTime_, animationState_));
    engine::Vec2 scale = label->getScaleAt(animationTime_, animationState_);
    node.setScaleX(scale.x);
    node.setScaleY(scale.y);
    bool stick = label->stickToEdgeAttribute() && label->stickToEdgeAttribute()->value();
    node.setPosition(stick ? label->getEdgeAdjustedPosition(animationTime_, animationState_,
                                                           engine::Director::getInstance()->getVisibleSize())
                           : label->getPositionAt(animationTime_, animationState_));
    // Once faded, opacity is left to the fade action.
    if (faded_) return;
    // The curve's opacity times alpha(), clamped and truncated to a byte: 0.5 at alpha 1 gives
    // 127.
    float opacity = std::clamp(label->getOpacityAt(animationTime_, animationState_) * alpha(), 0.0f, 1.0f);
    node.setOpacity(static_cast<uint8_t>(opacity * 255.0f));
}

std::string QVPObjectText::content(const QVModelObjectLabel& label) {
    const std::string& action = textOf(label.actionAttribute());
    if (action == "kScoreVector") return scoreText(label);
    if (action == "kLoadingCounter") return std::to_string(QVModelController::shared()->loadingProgress());
    return {};
}

std::string QVPObjectText::scoreText(const QVModelObjectLabel& label) {
    const std::string& world = textOf(label.worldAttribute());
    bool global = world == "kGlobal";
    // kCurrentWorld reads the current world's record, and any value other than kGlobal is used as
    // a world name.
    QVScoreRecord record = world == "kCurrentWorld" ? currentScoreRecord() : scoreRecord(global ? "" : world);
    const std::string& type = textOf(label.scoreTypeAttribute());
    const std::string& amount = textOf(label.amountAttribute());
    if (type == "kScoreDistance") {
        char text[32];
        // Distance is rounded to whole units: 1234.6 shows as 1235.
        std::snprintf(text, sizeof text, "%.0f", amountOf(record.distance, amount, global, sumWorldDistance()));
        return text;
    }
    if (type == "kScorePoints") return std::to_string(amountOf(record.points, amount, global, sumWorldPoints()));
    // Any score type other than distance or points shows coins.
    return std::to_string(amountOf(record.coins, amount, global, sumWorldCoins()));
}

void QVPObjectText::setGlobalZOrder(float z) {
    engine::Node::setGlobalZOrder(z);
    // The z order goes to the label node's children, while the label node itself keeps its own.
    if (engine::Node* label = getChildByTag(kLabelTag))
        for (engine::Node* child : label->getChildren()) child->setGlobalZOrder(z);
}

void QVPObjectText::setText(const std::string& text) {
    // Only a child that is an engine::Label gets the text; otherwise nothing happens.
    if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kLabelTag))) label->setString(text);
}
