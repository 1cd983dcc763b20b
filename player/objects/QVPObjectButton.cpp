/*
 * Makes the 2D screens' buttons from button models and drives them each frame. create applies the
 * model's interval rule, picks the subclass from a table keyed by the model's exact type, gives it
 * images, binds its keyboard key through setModel and places it at time 0. update then advances
 * the button's own clock and applies autohide, the model's transform and opacity curves, touch
 * emulation and the visibility wish. Presses from touch, keys or emulation all pass through
 * selected, unselected and activate, which play the model's sounds and call the handlers and click
 * function.
 */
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
#include "engine/2d/ActionInterval.h"
#include "model/objects/buttons/QVModelObjectButtonCharacterUnlock.h"
#include "model/objects/buttons/QVModelObjectButtonFacebook.h"
#include "model/objects/buttons/QVModelObjectButtonPowerup.h"
#include "model/objects/buttons/QVModelObjectButtonPurchase.h"
#include "model/objects/buttons/QVModelObjectButtonRevokeConsent.h"
#include "model/objects/buttons/QVModelObjectButtonSwitch.h"
#include "model/objects/buttons/QVModelObjectButtonUrl.h"
#include "model/objects/buttons/QVModelObjectLockButton.h"
#include "objects/QVPObjectButtonLinks.h"
#include "objects/QVPObjectButtonLock.h"
#include "objects/QVPObjectButtonPowerup.h"
#include "objects/QVPObjectButtonPurchase.h"
#include "objects/QVPObjectButtonSwitch.h"
#include "objects/QVPObjectButtonUnlockCharacter.h"
#include "objects/QVPScriptContext.h"
#include "screens/QVPInputController.h"
#include "screens/QVPScreen.h"
#include "world3d/QVObjectModelHolder.h"

namespace {

constexpr int kNoKey = -1;
constexpr float kAutohideFadeSeconds = 2.0f;
const engine::Size kClearAreaSize(100.0f, 100.0f);
const engine::Color3B kSelectedTint(128, 128, 128);
const engine::Color3B kDisabledTint(60, 60, 60);
// Enough to see at a glance, little enough to stay clear of the neighbours.
constexpr float kHighlightGrowth = 1.1f;

// Tints in place and passes the sprite through, so a null sprite yields a null look.
engine::Node* tinted(engine::Sprite* sprite, const engine::Color3B& tint) {
    if (sprite) sprite->setColor(tint);
    return sprite;
}

}  // namespace

// --- Making buttons ---

namespace {

template <class Button>
QVPObjectButton* makeButton() {
    return new Button();
}

// The run-time class of each button model class, tested by exact class in
// this order; the first two make their images themselves once their model is set.
struct ButtonKind {
    QVTypeId (*typeId)();
    QVPObjectButton* (*make)();
    bool ownImages;
    void (QVPScreen::*target)(engine::Ref*);
};

const ButtonKind kButtonKinds[] = {
    {&QVModelObjectButtonCharacterUnlock::staticTypeId, &makeButton<QVPObjectButtonUnlockCharacter>, true, nullptr},
    {&QVModelObjectLockButton::staticTypeId, &makeButton<QVPObjectButtonLock>, true, nullptr},
    {&QVModelObjectButtonPowerup::staticTypeId, &makeButton<QVPObjectButtonPowerup>, false,
     &QVPScreen::powerupButtonActivated},
    {&QVModelObjectButtonPurchase::staticTypeId, &makeButton<QVPObjectButtonPurchase>, false,
     &QVPScreen::purchaseButtonActivated},
    {&QVModelObjectButtonRevokeConsent::staticTypeId, &makeButton<QVPObjectButtonRevokeConsent>, false, nullptr},
    {&QVModelObjectButtonUrl::staticTypeId, &makeButton<QVPObjectButtonUrl>, false, nullptr},
    {&QVModelObjectButtonFacebook::staticTypeId, &makeButton<QVPObjectButtonFacebook>, false, nullptr},
    {&QVModelObjectButtonSwitch::staticTypeId, &makeButton<QVPObjectButtonSwitch>, false, nullptr},
};

}  // namespace

QVPObjectButton* QVPObjectButton::create(const std::shared_ptr<QVModelObjectButton>& model, QVPScreen* target) {
    if (!model) return nullptr;
    // The visit is counted before the availability test, so a call that returns none still
    // advances the model's interval counter.
    model->decreaseIntervalCounter();
    if (!model->isAvailable()) return nullptr;
    QVPObjectButton* button = createForModel(model, target);
    // Must come before placeAtStart, which reads model_, and before the subclasses that build
    // their own images can have them.
    button->setModel(model);
    button->placeAtStart();
    button->setAutohideTime(model->autohideAttribute()->value());
    return button;
}

QVPObjectButton* QVPObjectButton::createForModel(const std::shared_ptr<QVModelObjectButton>& model,
                                                 QVPScreen* target) {
    const ButtonKind* kind = nullptr;
    // There is no break, so every row is compared; a model whose exact type is not listed gets the
    // plain button.
    for (const ButtonKind& row : kButtonKinds)
        if (model->typeId() == row.typeId()) kind = &row;
    QVPObjectButton* button = kind ? kind->make() : new QVPObjectButton();
    if (!kind || !kind->ownImages) button->initWithModelImages(*model);
    // Only the powerup and purchase rows carry a screen callback, and it is wired only when a
    // target screen is given.
    if (kind && kind->target && target) button->setTarget(target, kind->target);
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

QVPObjectButton::Looks QVPObjectButton::looksOf(const std::shared_ptr<QVModelSpriteContainer>& image,
                                                const std::shared_ptr<QVModelSpriteContainer>& selectedImage) {
    Looks looks;
    looks.normal = image ? image->getSprite(1.0f, true) : nullptr;
    // Without a usable image the button is a clear 100 x 100 area that still takes touches.
    if (!looks.normal) {
        looks.normal = createSolidColorSprite(kClearAreaSize, engine::Color4B(0, 0, 0, 0));
        return looks;
    }
    // The selected look is the picture tinted grey only when the model has no selected image.
    looks.selected =
        selectedImage ? selectedImage->getSprite(0.2f, true) : tinted(image->getSprite(1.0f, true), kSelectedTint);
    looks.disabled = tinted(image->getSprite(1.0f, true), kDisabledTint);
    return looks;
}

bool QVPObjectButton::initWithModelImages(const QVModelObjectButton& model) {
    const Looks looks = looksOf(model.getImage(), model.getImageSelected());
    return initWithNormalSprite(looks.normal, looks.selected, looks.disabled, nullptr);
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

QVPObjectButton::QVPObjectButton() : QVJsObject(applicationScriptContext()) {
    createJsObject(QVScriptClassId::Button, this);
}

QVPObjectButton::~QVPObjectButton() {
    if (fadeAction_) fadeAction_->release();
    // Undoes the binding made in setModel.
    if (model_ && model_->getKeyboardKey() != kNoKey) QVPInputController::unbindButton(model_->getKeyboardKey(), this);
}

void QVPObjectButton::setModel(const std::shared_ptr<QVModelObjectButton>& model) {
    // The old model's key is released first so replacing the model never leaves the button bound
    // to a key it no longer has.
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
    // Walks up parent by parent, so the button may sit any number of nodes below its screen.
    for (engine::Node* node = getParent(); node; node = node->getParent())
        if (auto* found = dynamic_cast<QVPScreen*>(node)) return found;
    return nullptr;
}

// --- Pressing ---

void QVPObjectButton::pressByKey() {
    // selected checks the enabled state again, so this test only saves the call.
    if (isEnabled()) selected();
}

void QVPObjectButton::releaseByKey() {
    if (!isEnabled()) return;
    unselected();
    activate();
}

void QVPObjectButton::showGrownHighlight(bool shown) {
    const float growth = shown ? kHighlightGrowth : 1.0f;
    if (growth == highlightGrowth_) return;
    // Divides out the previous growth before applying the new one so the model's scale is kept: a
    // scale of 2 becomes 2.2 when shown and 2 again when hidden.
    setScaleX(getScaleX() / highlightGrowth_ * growth);
    setScaleY(getScaleY() / highlightGrowth_ * growth);
    highlightGrowth_ = growth;
}

void QVPObjectButton::selected() {
    if (!isEnabled()) return;
    selectedLook();
    if (pressHandler_) pressHandler_(this);
}

void QVPObjectButton::selectedLook() {
    engine::MenuItemSprite::selected();
    if (model_ && isEnabled()) playOnce(model_->getClickSound());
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
        // Only the wish is stored here; the next update hides the button.
        setVisible(false);
    }
    // A copy: the function may give the button a new one while it runs.
    if (ClickFunction function = clickFunction_) function();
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
    // The button's own clock: its curves run from the last restartAnimation, not from the screen's
    // time.
    time_ += dt;
    autohide();
    // After the tracked fade finishes the button is disabled and the action dropped, so this
    // happens once.
    if (fadeAction_ && fadeAction_->isDone() && isEnabled()) {
        setEnabled(false);
        fadeAction_->release();
        fadeAction_ = nullptr;
    }
    applyTransformAt(time_, animationState_);
    // Skipped once autohide has started, otherwise the model's opacity would overwrite the fade
    // every frame.
    if (!faded_) applyOpacityAt(time_, animationState_);
    emulatePress();
    // The node shows only when the wish from setVisible is on and the model is not hidden.
    engine::MenuItemSprite::setVisible(wantedVisible_ && !model_->getHidden());
}

// Once the button has been shown for its autohide time its looks fade out
// over 2 s, and the button stops reacting when the last one has faded.
void QVPObjectButton::autohide() {
    // A time of 0 or less turns autohide off, and faded_ makes the fades start only once.
    if (autohideTime_ <= 0.0f || !isVisible() || faded_ || time_ < autohideTime_) return;
    // Every child fades, but the hold on each earlier action is dropped at once, so only the last
    // child's fade decides when the button is disabled.
    for (engine::Node* child : getChildren()) {
        engine::Action* fade = child->runAction(engine::FadeOut::create(kAutohideFadeSeconds));
        if (fadeAction_) fadeAction_->release();
        fadeAction_ = fade;
        if (fadeAction_) fadeAction_->retain();
    }
    faded_ = true;
}

// The model's "Touch Emulation" presses the button while it is at 0.5 or more.
void QVPObjectButton::emulatePress() {
    const bool pressed = model_->isTouchEmulatedAt(time_, animationState_);
    // Reacts only to changes between frames: a rise presses, and a fall releases and activates,
    // like a tap.
    if (pressed && !emulatedPress_ && isEnabled()) selected();
    if (!pressed && emulatedPress_ && isEnabled()) {
        unselected();
        activate();
    }
    // Recorded even while disabled, so a change during that time is not replayed later.
    emulatedPress_ = pressed;
}

// A button that sticks to the screen's edges keeps its distance to the nearer edge of the visible area.
engine::Vec2 QVPObjectButton::positionAt(float time, int state) const {
    if (!model_->getStickToEdge()) return model_->getPositionAt(time, state);
    // The visible size is read on every call, so the edge distance follows changes of the view.
    return model_->getEdgeAdjustedPosition(time, state, engine::Director::getInstance()->getVisibleSize());
}

void QVPObjectButton::applyTransformAt(float time, int state) {
    const engine::Vec2 position = positionAt(time, state);
    // Each part is set only when the model's value changed, so a highlight growth applied by
    // showGrownHighlight stays until the model's scale itself moves.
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
        // The growth multiplies here too, so a model scale that changes while highlighted keeps
        // the highlight.
        setScaleX(scale.x * highlightGrowth_);
        setScaleY(scale.y * highlightGrowth_);
        lastScale_ = scale;
    }
}

void QVPObjectButton::applyOpacityAt(float time, int state) {
    const auto value = opacityByte(model_->getOpacityAt(time, state));
    for (engine::Node* child : getChildren())
        if (dynamic_cast<engine::Sprite*>(child)) child->setOpacity(value);
}
