#include "objects/QVPObjectButton.h"

#include "app/QVGraphicsUtils.h"
#include "app/QVSound.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "base/QVNumericConversion.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/resources/media/QVModelSound.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "screens/QVPInputController.h"
#include "screens/QVPScreen.h"
#include "world3d/QVObjectModelHolder.h"

namespace {

constexpr int kNoKey = -1;
const engine::Size kClearAreaSize(100.0f, 100.0f);
const engine::Color3B kSelectedTint(128, 128, 128);
const engine::Color3B kDisabledTint(60, 60, 60);

engine::Node* tinted(engine::Sprite* sprite, const engine::Color3B& tint) {
    if (sprite) sprite->setColor(tint);
    return sprite;
}

}  // namespace

// --- Making buttons ---

QVPObjectButton* QVPObjectButton::create(const std::shared_ptr<QVModelObjectButton>& model, QVPScreen*) {
    if (!model) return nullptr;
    model->decreaseIntervalCounter();
    if (!model->isAvailable()) return nullptr;
    QVPObjectButton* button = createForModel(model);
    button->setModel(model);
    button->placeAtStart();
    button->setAutohideTime(model->autohideAttribute()->value());
    return button;
}

QVPObjectButton* QVPObjectButton::createForModel(const std::shared_ptr<QVModelObjectButton>& model) {
    auto* button = new QVPObjectButton();
    button->initWithModelImages(*model);
    button->autorelease();
    return button;
}

QVPObjectButton* QVPObjectButton::createWithSprites(engine::Node* normal, engine::Node* selected,
                                                    engine::Node* disabled) {
    auto* button = new QVPObjectButton();
    button->initWithNormalSprite(normal, selected, disabled, nullptr);
    button->autorelease();
    return button;
}

// Without a usable image the button is a clear 100 x 100 area that still takes touches.
bool QVPObjectButton::initWithModelImages(const QVModelObjectButton& model) {
    std::shared_ptr<QVModelSpriteContainer> image = model.getImage();
    engine::Sprite* normal = image ? image->getSprite(1.0f, true) : nullptr;
    if (!normal) return initWithNormalSprite(createSolidColorSprite(kClearAreaSize, engine::Color4B(0, 0, 0, 0)),
                                             nullptr, nullptr, nullptr);
    std::shared_ptr<QVModelSpriteContainer> pressedImage = model.getImageSelected();
    engine::Node* selected =
        pressedImage ? pressedImage->getSprite(0.2f, true) : tinted(image->getSprite(1.0f, true), kSelectedTint);
    engine::Node* disabled = tinted(image->getSprite(1.0f, true), kDisabledTint);
    return initWithNormalSprite(normal, selected, disabled, nullptr);
}

void QVPObjectButton::placeAtStart() {
    const float start = 0.0f;
    const int state = 0;
    setPosition(positionAt(start, state));
    setRotation(model_->getRotationAt(start, state));
    const engine::Vec2 scale = model_->getScaleAt(start, state);
    setScaleX(scale.x);
    setScaleY(scale.y);
}

QVPObjectButton::~QVPObjectButton() {
    if (model_ && model_->getKeyboardKey() != kNoKey) QVPInputController::unbindButton(model_->getKeyboardKey(), this);
}

void QVPObjectButton::setModel(const std::shared_ptr<QVModelObjectButton>& model) {
    if (model_ && model_->getKeyboardKey() != kNoKey) QVPInputController::unbindButton(model_->getKeyboardKey(), this);
    model_ = model;
    if (!model_) return;
    setUserObject(QVObjectModelHolder::create(model_));
    if (model_->getKeyboardKey() != kNoKey) QVPInputController::bindButton(model_->getKeyboardKey(), this);
}

void QVPObjectButton::setPressHandlers(Handler press, Handler release) {
    pressHandler_ = std::move(press);
    releaseHandler_ = std::move(release);
}

QVPScreen* QVPObjectButton::screen() const {
    for (engine::Node* node = getParent(); node; node = node->getParent())
        if (auto* found = dynamic_cast<QVPScreen*>(node)) return found;
    return nullptr;
}

// --- Pressing ---

void QVPObjectButton::pressByKey() {
    if (isEnabled()) selected();
}

void QVPObjectButton::releaseByKey() {
    if (!isEnabled()) return;
    unselected();
    activate();
}

void QVPObjectButton::selected() {
    if (!isEnabled()) return;
    engine::MenuItemSprite::selected();
    if (model_) playOnce(model_->getClickSound());
    if (pressHandler_) pressHandler_(this);
}

void QVPObjectButton::unselected() {
    if (!isEnabled()) return;
    engine::MenuItemSprite::unselected();
    if (releaseHandler_) releaseHandler_(this);
}

void QVPObjectButton::activate() {
    // The target may replace the screen and with it this button.
    retain();
    if (model_ && isEnabled()) playOnce(model_->getReleaseSound());
    if (model_ && model_->getInterval() != 0.0f) {
        model_->block();
        setVisible(false);
    }
    engine::MenuItemSprite::activate();
    release();
}

void QVPObjectButton::playOnce(const std::shared_ptr<QVModelSound>& sound) {
    if (!sound) return;
    auto* player = new QVSound(sound, QVSound::kOwnerGeneral);
    player->setAutoRelease(true);
    player->play(false, false);
}

// --- Every frame ---

void QVPObjectButton::setVisible(bool visible) { wantedVisible_ = visible; }

void QVPObjectButton::update(float dt) {
    if (!model_) return;
    time_ += dt;
    applyTransformAt(time_, animationState_);
    applyOpacityAt(time_, animationState_);
    engine::MenuItemSprite::setVisible(wantedVisible_ && !model_->getHidden());
}

// A button that sticks to the screen's edges keeps its distance to the nearer edge of the visible area.
engine::Vec2 QVPObjectButton::positionAt(float time, int state) const {
    if (!model_->getStickToEdge()) return model_->getPositionAt(time, state);
    return model_->getEdgeAdjustedPosition(time, state, engine::Director::getInstance()->getVisibleSize());
}

void QVPObjectButton::applyTransformAt(float time, int state) {
    const engine::Vec2 position = positionAt(time, state);
    if (position != lastPosition_) {
        setPosition(position);
        lastPosition_ = position;
    }
    const float rotation = model_->getRotationAt(time, state);
    if (rotation != lastRotation_) {
        setRotation(rotation);
        lastRotation_ = rotation;
    }
    const engine::Vec2 scale = model_->getScaleAt(time, state);
    if (scale != lastScale_) {
        setScaleX(scale.x);
        setScaleY(scale.y);
        lastScale_ = scale;
    }
}

void QVPObjectButton::applyOpacityAt(float time, int state) {
    const auto value = opacityByte(model_->getOpacityAt(time, state));
    for (engine::Node* child : getChildren())
        if (dynamic_cast<engine::Sprite*>(child)) child->setOpacity(value);
}
