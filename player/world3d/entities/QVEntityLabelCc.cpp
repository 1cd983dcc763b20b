/*
 * Builds a text entity for a 3D world. The constructor asks the label object model for a label
 * node, sets its starting opacity, and wraps it in an empty 3D sprite that takes the entity's
 * camera mask and the world light mask. Each update first runs the base step. It then counts
 * visible time toward the model's autohide value, starting one fade to transparent when that time
 * is reached, and rewrites the text from the label object.
 */
#include "world3d/entities/QVEntityLabelCc.h"

#include <algorithm>

#include "engine/2d/ActionInterval.h"
#include "engine/2d/Label.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/components/entities/QVModelEntityLabel.h"
#include "model/objects/QVModelObjectLabel.h"
#include "objects/QVPObjectText.h"
#include "world3d/QVSprite3D.h"

namespace {

// Lit by the world's lights, like the meshes around it.
constexpr unsigned int kWorldLightMask = 1;

// Looked up again on each call. This is null when the model is not a label entity model or has no
// label object.
std::shared_ptr<QVModelObjectLabel> labelModelOf(const QVEntityLabelCc& entity) {
    auto model = modelCast<QVModelEntityLabel>(entity.getModel());
    return model ? model->label() : nullptr;
}

}  // namespace

QVEntityLabelCc* QVEntityLabelCc::create(const std::shared_ptr<QVModelEntityLabel>& model, QVScreenScene3D* scene) {
    auto* entity = new QVEntityLabelCc(model, scene);
    entity->autorelease();
    return entity;
}

QVEntityLabelCc::QVEntityLabelCc(const std::shared_ptr<QVModelEntityLabel>& model, QVScreenScene3D* scene)
    : QVEntityCc(model, scene) {
    // Without a label object or a created node, labelNode_ stays null and update does nothing past
    // the base step.
    const auto label = model ? model->label() : nullptr;
    if (!label) return;
    labelNode_ = label->createLabel();
    if (!labelNode_) return;
    // The opacity at time 0 is clamped to 0..1 and then scaled to a byte: 0.5 gives 127 (127.5
    // truncated), and 1.3 gives 255.
    const float opacity = std::clamp(label->getOpacityAt(0.0f, 0), 0.0f, 1.0f);
    labelNode_->setOpacity(static_cast<uint8_t>(opacity * 255.0f));
    QVSprite3D* container = QVSprite3D::create();
    container->addChild(labelNode_);
    container->setCameraMask(getCameraMask(), true);
    container->setLightMask(kWorldLightMask);
    addChild(container);
}

void QVEntityLabelCc::update(float dt) {
    QVEntityCc::update(dt);
    const auto label = labelModelOf(*this);
    if (!label || !labelNode_) return;
    fadeWhenDue(dt);
    // Rewritten every step, so the text follows the scores.
    const std::string text = QVPObjectText::content(*label);
    // An empty text leaves the previous string showing.
    if (!text.empty()) labelNode_->setString(text);
}

void QVEntityLabelCc::fadeWhenDue(float dt) {
    const auto label = labelModelOf(*this);
    const float autohide = label->autohideAttribute() ? label->autohideAttribute()->value() : 0.0f;
    // Time is counted only while autohide is positive, the entity is visible and no fade has
    // begun. With autohide 3 and dt 0.5, the sixth visible step reaches 3.0 and starts the fade.
    if (autohide <= 0.0f || !isVisible() || fadeStarted_) return;
    elapsed_ += dt;
    if (elapsed_ < autohide) return;
    // The fade is never restarted, and elapsed_ is never reset.
    labelNode_->runAction(engine::Repeat::create(engine::FadeTo::create(kFadeSeconds, 0), 1));
    fadeStarted_ = true;
}
