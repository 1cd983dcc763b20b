/*
 * Builds and runs a horizontal strip of character icons from a selector model and the stored
 * settings. setModel creates the labels, one icon set per character, the suggestion and unlock
 * buttons and the sounds, then runs one update so everything is placed. Touches move
 * targetOffset_. Each update eases displayedOffset_ toward it, lays the icons out from it and
 * makes the icon nearest the middle current. showCharacter writes an unlocked current character
 * into the settings as the selection. Unlocks go through the character's purchase method and end
 * in grantCharacter.
 */
#include "objects/QVPObjectCharacterSelector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/QVAdController.h"
#include "app/QVCoinPayment.h"
#include "app/QVGraphicsUtils.h"
#include "app/QVPSettingsController.h"
#include "app/QVPurchaseManager.h"
#include "app/QVRetainedHandle.h"
#include "app/QVServices.h"
#include "app/QVSound.h"
#include "base/QVNumericConversion.h"
#include "base/QVRandom.h"
#include "base/debugLog.h"
#include "engine/2d/Label.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Touch.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/components/movement/QVModelComponentCharacterIcon.h"
#include "model/objects/QVBaseModelObject.h"
#include "model/objects/controls/QVModelObjectCharacterSelector.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/media/QVModelFont.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "objects/QVPAnimationObject.h"
#include "objects/QVPCharacterList.h"
#include "objects/QVPTouchArea.h"

namespace {

// A drag is scaled by 1.2 and its per-frame velocity clamped to ±50; above a speed of 2 the strip
// coasts, its velocity multiplied by 0.94 each frame and by 0.7 again while the current character
// is first or last.
constexpr float kDragGain = 1.2f;
constexpr float kMaxScrollVelocity = 50.0f;
constexpr float kFastVelocity = 2.0f;
constexpr float kFriction = 0.94f;
constexpr float kEdgeFriction = 0.7f;
constexpr float kPriceLabelScale = 0.9f;
constexpr const char* kCoinMethod = "kInGameCurrency";

QVPSettingsController* settings() { return QVPSettingsController::getInstance(); }

std::string whole(float value) {
    char text[32];
    // The price is printed through saturatingCast as a whole number, so the label shows no
    // fraction part.
    std::snprintf(text, sizeof text, "%d", saturatingCast<int>(value));
    return text;
}

void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

engine::Node* tinted(engine::Sprite* sprite, const engine::Color3B& tint) {
    if (sprite) sprite->setColor(tint);
    return sprite;
}

// A menu of its own for one item.
engine::Menu* addMenu(engine::Node* parent) {
    engine::Menu* menu = engine::Menu::create(true);
    menu->setAnchorPoint(engine::Vec2::ZERO);
    menu->setPosition(engine::Vec2::ZERO);
    parent->addChild(menu);
    return menu;
}

int zDepthOf(const QVBaseModelObject& object) {
    // A part without a z-depth attribute counts as depth 0.
    return object.zDepthAttribute() ? object.zDepthAttribute()->value() : 0;
}

QVSound* soundOf(const QVAttributeSound* attribute) {
    // Each sound is allocated here and belongs to the selector, whose destructor deletes both.
    return attribute && attribute->model() ? new QVSound(attribute->model(), 0) : nullptr;
}

}  // namespace

QVPObjectCharacterSelector* QVPObjectCharacterSelector::create(
    const std::shared_ptr<QVModelObjectCharacterSelector>& model) {
    auto* selector = new QVPObjectCharacterSelector();
    selector->setModel(model);
    if (model) {
        selector->setPosition(model->getRandomizedPosition());
        selector->setRotation(model->getRandomizedRotation());
    }
    selector->autorelease();
    return selector;
}

// A stored selection that names no character leaves the strip on character 0, unselected.
QVPObjectCharacterSelector::QVPObjectCharacterSelector() {
    init();
    // Both indices start from the stored selection. selectedIndex_ keeps it even when it names no
    // character, and setModel then skips showCharacter.
    selectedIndex_ = settings()->getSelectedCharacter();
    currentIndex_ = characterAt(selectedIndex_) ? selectedIndex_ : 0;
}

QVPObjectCharacterSelector::~QVPObjectCharacterSelector() {
    delete unlockYesSound_;
    delete unlockNoSound_;
}

// The distance between neighbouring icons. Without a model it is 0, which turns off tap stepping
// and stacks every icon at one place.
float QVPObjectCharacterSelector::spread() const { return model_ ? model_->spread()->value() : 0.0f; }

bool QVPObjectCharacterSelector::isUnlocked(int index) const {
    // Negative indices, such as the two suggestion markers, count as locked.
    return index >= 0 && settings()->isCharacterUnlocked(static_cast<std::uint32_t>(index));
}

// --- Building ---

void QVPObjectCharacterSelector::setModel(const std::shared_ptr<QVModelObjectCharacterSelector>& model) {
    model_ = model;
    registerTouchListener(1);
    if (!model_) return;
    // Labels come before showCharacter so they get text, icons before refreshIcons, and the
    // closing update(0) places icons, controls and position before the first frame.
    addLabels();
    addIcons();
    if (characterAt(selectedIndex_)) showCharacter(currentIndex_);
    addSuggestionButton();
    addUnlockButton();
    unlockYesSound_ = soundOf(model_->unlockYes());
    unlockNoSound_ = soundOf(model_->unlockNo());
    refreshIcons();
    updateSuggestion(0.0f);
    update(0.0f);
}

void QVPObjectCharacterSelector::addLabels() {
    auto font = QVModelController::shared()->getModelById<QVModelFont>(model_->getLabelNameFontId());
    if (!font) return;
    const float spacing = model_->labelVerticalSpacing()->value();
    priceLabel_ = font->createLabel();
    if (priceLabel_) {
        priceLabel_->setAlignment(engine::TextHAlignment::CENTER);
        priceLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        priceLabel_->setScale(kPriceLabelScale);
        // The price sits below the centre and the name above it, each pushed out by the model's
        // spacing. With a spacing of 10, for example, the price is at y −40 and the name at y 30.
        priceLabel_->setPosition(0.0f, -30.0f - spacing);
        addChild(priceLabel_);
    }
    // The price label exists whenever the font does, but the name label only when the model asks
    // for labels.
    if (!model_->getLabelVisibility()) return;
    nameLabel_ = font->createLabel();
    if (!nameLabel_) return;
    nameLabel_->setAlignment(engine::TextHAlignment::CENTER);
    nameLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    nameLabel_->setPosition(0.0f, spacing + 20.0f);
    addChild(nameLabel_);
}

QVPAnimationObject* QVPObjectCharacterSelector::makeIcon(const std::shared_ptr<QVModelAnimation>& animation) {
    if (!hasChildObjects(animation)) return nullptr;
    QVPAnimationObject* icon = QVPAnimationObject::create(animation, nullptr, false);
    if (!icon) return nullptr;
    icon->setLocalZOrder(getLocalZOrder());
    icon->setAlpha(model_->getOpacityAt(0.0f, 0));
    icon->setWorldLayer(nullptr);
    addChild(icon);
    return icon;
}

void QVPObjectCharacterSelector::addIcons() {
    // icons_ gets one entry per character in characterModels order, so an index into icons_ is
    // also a character and settings index. An entry may hold only null icons.
    for (const auto& character : characterModels()) {
        CharacterIcons entry;
        if (auto icon = iconComponentOf(*character)) {
            entry.regular = makeIcon(icon->regularIcon());
            entry.selected = makeIcon(icon->selectedIcon());
            entry.locked = makeIcon(icon->lockedIcon());
        }
        if (!entry.regular) entry.regular = makeIcon(character->getDefaultAnimation());
        icons_.push_back(entry);
    }
}

// An item of three looks of the part's picture, placed as the part is at the start.
engine::MenuItemSprite* QVPObjectCharacterSelector::addSpriteItem(
    const std::shared_ptr<QVModel>& part, void (QVPObjectCharacterSelector::*pressed)(engine::Ref*)) {
    auto object = std::dynamic_pointer_cast<QVBaseModelObject>(part);
    auto picture = object ? object->getImage() : nullptr;
    engine::Sprite* normal = picture ? picture->getSprite(1.0f, true) : nullptr;
    if (!normal) return nullptr;
    // The pressed look is the picture tinted mid grey, the disabled look a darker grey. The
    // callback calls the given member on this selector.
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(
        normal, tinted(picture->getSprite(1.0f, true), engine::Color3B(128, 128, 128)),
        tinted(picture->getSprite(1.0f, true), engine::Color3B(60, 60, 60)),
        [this, pressed](engine::Ref* sender) { (this->*pressed)(sender); });
    addMenu(this)->addChild(item);
    item->setPosition(object->getPositionAt(0.0f, 0));
    item->setRotation(object->getRotationAt(0.0f, 0));
    const engine::Vec2 scale = object->getScaleAt(0.0f, 0);
    item->setScaleX(scale.x);
    item->setScaleY(scale.y);
    return item;
}

void QVPObjectCharacterSelector::addSuggestionButton() {
    auto suggestion = model_->unlockSuggestion()->model();
    if (!hasChildObjects(suggestion)) return;
    // Only the first child of the suggestion drawing becomes the button. Its starting scale is the
    // base that updateSuggestion pulses around.
    auto first = suggestion->children().front();
    suggestionItem_ = addSpriteItem(first, &QVPObjectCharacterSelector::suggestionPressed);
    if (suggestionItem_) suggestionScale_ = engine::Vec2(suggestionItem_->getScaleX(), suggestionItem_->getScaleY());
}

void QVPObjectCharacterSelector::addUnlockButton() {
    auto button = model_->unlockButton()->model();
    if (!button) return;
    if (button->children().size() == 1) {
        unlockItem_ = addSpriteItem(button->children().front(), &QVPObjectCharacterSelector::unlockButtonPressed);
        return;
    }
    // A drawing of several parts: an invisible item covers its topmost part.
    unlockAnimation_ = QVPAnimationObject::create(button, nullptr, true);
    if (!unlockAnimation_) return;
    addChild(unlockAnimation_);
    unlockAnimation_->updateRect();
    const engine::Rect r = unlockAnimation_->rect();
    const engine::Color4B clear(0, 0, 0, 0);
    // Both looks are fully transparent sprites the size of the animation's rect, so the item only
    // catches presses.
    unlockItem_ = engine::MenuItemSprite::create(createSolidColorSprite(r.size, clear),
                                                 createSolidColorSprite(r.size, clear), nullptr,
                                                 [this](engine::Ref* sender) { unlockButtonPressed(sender); });
    engine::Menu* menu = addMenu(this);
    menu->setPosition(r.origin);
    menu->addChild(unlockItem_);
    std::shared_ptr<QVBaseModelObject> top;
    // The topmost part is the one with the highest z-depth; on a tie the first one found is kept.
    for (const auto& child : button->children()) {
        auto part = std::dynamic_pointer_cast<QVBaseModelObject>(child);
        if (part && (!top || zDepthOf(*part) > zDepthOf(*top))) top = part;
    }
    if (!top) return;
    // The item is cut to that part's size and placed relative to the menu at the rect's origin, so
    // presses elsewhere on the drawing miss.
    unlockItem_->setContentSize(top->getContentSizeAt(0.0f));
    unlockItem_->setPosition(top->getPositionAt(0.0f, 0) - r.origin);
}

// --- The current character ---

void QVPObjectCharacterSelector::setCurrentIndex(int index) {
    currentIndex_ = index;
    showCharacter(index);
}

void QVPObjectCharacterSelector::showCharacter(int index) {
    auto character = characterAt(index);
    if (!character) return;
    if (priceLabel_) {
        // The price shows only for coin characters with a nonzero price; showUnlockControls also
        // hides it for unlocked ones on every update.
        const bool priced = character->getPrice() != 0.0f && character->getPurchaseMethod() == kCoinMethod;
        priceLabel_->setVisible(priced);
        if (priced) priceLabel_->setString(whole(character->getPrice()));
    }
    if (nameLabel_) nameLabel_->setString(character->name());
    // A locked character is shown but never selected.
    if (!isUnlocked(index)) return;
    // Landing on an unlocked character selects it in the settings at once. selectedIndex_ is read
    // back from the settings rather than copied from index.
    settings()->setSelectedCharacter(index);
    selectedIndex_ = settings()->getSelectedCharacter();
}

void QVPObjectCharacterSelector::refreshIcons() {
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        const CharacterIcons& entry = icons_[i];
        // Unlocked: the selected icon shows only on the current character, and the regular icon
        // shows whenever the selected one is missing or hidden. Locked: the locked icon shows, or
        // the regular one when there is no locked icon.
        if (isUnlocked(static_cast<int>(i))) {
            if (entry.selected) entry.selected->setVisible(static_cast<int>(i) == currentIndex_);
            show(entry.regular, !entry.selected || !entry.selected->isVisible());
            show(entry.locked, false);
        } else {
            show(entry.selected, false);
            show(entry.locked, true);
            show(entry.regular, !entry.locked);
        }
    }
}

// --- Unlocking ---

void QVPObjectCharacterSelector::unlock(int index) {
    auto character = characterAt(index);
    if (character) {
        const std::string& method = character->getPurchaseMethod();
        if (method == kCoinMethod) {
            if (payWithCoins(character->getPrice())) {
                grantCharacter(index);
            } else {
                playOnce(unlockNoSound_);
                debugLog("not enought coins to unlock");
                tellNotEnoughCurrency();
            }
        } else if (method == "kInAppPurchase") {
            if (!character->getStoreIdentifier().empty()) {
                QVPurchaseManager* store = QVPurchaseManager::getInstance();
                store->setDelegate(this, static_cast<QVPurchaseManager::DelegateFunction>(
                                             &QVPObjectCharacterSelector::purchaseDidComplete));
                store->purchase(character->getStoreIdentifier(), nullptr);
            }
        } else if (method == "kRewardedVideos") {
            // requestedIndex_ holds the character the video or link unlocks, since currentIndex_
            // may move before it completes.
            requestedIndex_ = index;
            auto held = retainedHandle(this);
            QVAdController::getInstance()->showRewardedVideo([held](bool watched, bool) {
                if (!watched) return;
                held->unlockCompleted();
                held->refreshIcons();
            });
        } else if (method == "kWebLink") {
            if (!character->getWebLink().empty()) QVServices::getInstance()->openUrl(character->getWebLink());
            requestedIndex_ = index;
            webLinkPending_ = true;
            webLinkCountdown_ = kWebLinkUpdates;
        }
    }
    // Every path ends here. Purchases, videos and links complete later and refresh again then.
    refreshIcons();
}

void QVPObjectCharacterSelector::grantCharacter(int index) {
    if (!characterAt(index)) return;
    settings()->unlockCharacter(static_cast<std::uint32_t>(index));
    settings()->setSelectedCharacter(index);
    selectedIndex_ = settings()->getSelectedCharacter();
    playOnce(unlockYesSound_);
    settings()->save();
}

// The character asked for, whichever is current when the completion arrives.
void QVPObjectCharacterSelector::unlockCompleted() { grantCharacter(requestedIndex_); }

// The character whose store identifier the product is.
void QVPObjectCharacterSelector::purchaseDidComplete(const std::string& productId) {
    debugLog("[QVPObjectButtonPurchase] purchase did complete: %s", productId.c_str());
    // Each in-app character carrying the product's identifier is granted; if several share it, all
    // are unlocked and the last one ends up selected.
    const auto characters = characterModels();
    for (std::size_t i = 0; i < characters.size(); ++i)
        if (characters[i]->getPurchaseMethod() == "kInAppPurchase" && characters[i]->getStoreIdentifier() == productId)
            grantCharacter(static_cast<int>(i));
    refreshIcons();
}

void QVPObjectCharacterSelector::unlockButtonPressed(engine::Ref*) { unlock(currentIndex_); }

void QVPObjectCharacterSelector::suggestionPressed(engine::Ref*) {
    // Only a real suggestion, index 0 or above, acts. kSuggestionUsed then stops updateSuggestion
    // from choosing again, because it picks only while the index is kNoSuggestion.
    if (suggestedIndex_ < 0) return;
    currentIndex_ = suggestedIndex_;
    unlock(currentIndex_);
    suggestedIndex_ = kSuggestionUsed;
    showCharacter(currentIndex_);
}

void QVPObjectCharacterSelector::playOnce(QVSound* sound) {
    if (sound) sound->play(false, false);
}

// --- Touches ---

bool QVPObjectCharacterSelector::isInArea(engine::Touch* touch) const {
    return model_ && isInTouchArea(*model_, convertToNodeSpace(touch->getLocation()));
}

bool QVPObjectCharacterSelector::touchBegan(engine::Touch* touch, engine::Event*) {
    if (!isVisible()) return false;
    // Any touch stops a coasting strip, but the touch is claimed only inside the model's touch
    // area.
    scrollVelocity_ = 0.0f;
    return isInArea(touch);
}

void QVPObjectCharacterSelector::touchMoved(engine::Touch* touch, engine::Event*) {
    if (!isVisible()) return;
    const bool inside = isInArea(touch);
    // Once a move has been inside the area, the drag goes on after the finger leaves it. A 10
    // point move gives d = 12, added to the target and kept as the velocity.
    if (inside) dragging_ = true;
    if (inside || dragging_) {
        const float d = (touch->getLocation().x - touch->getPreviousLocation().x) * kDragGain;
        targetOffset_ += d;
        scrollVelocity_ = std::clamp(d, -kMaxScrollVelocity, kMaxScrollVelocity);
    }
    refreshIcons();
}

// A tap on a neighbour moves the strip to it.
void QVPObjectCharacterSelector::touchEnded(engine::Touch* touch, engine::Event*) {
    if (!isVisible()) return;
    const float step = spread();
    // Only a tap without a drag steps; a target past either end is ignored.
    if (!dragging_ && step != 0.0f) {
        const float x = convertToNodeSpace(touch->getLocation()).x;
        // Rounds the tap's distance from the centre to whole icons, halves going outward. With
        // spread 100, x = 160 gives 2.1, two to the right; x = 40 gives 0.9, no move; x = −60
        // gives −1.1, one to the left.
        const float steps = x > 0.0f ? (x + step * 0.5f) / step : (x - step * 0.5f) / step;
        const int target = currentIndex_ + saturatingCast<int>(std::trunc(steps));
        if (characterAt(target)) {
            currentIndex_ = target;
            showCharacter(target);
        }
    }
    dragging_ = false;
    refreshIcons();
}

// --- Every frame ---

void QVPObjectCharacterSelector::update(float dt) {
    if (!model_) return;
    animationTime_ += dt;
    if (webLinkPending_ && --webLinkCountdown_ <= 0) {
        webLinkPending_ = false;
        unlockCompleted();
        refreshIcons();
    }
    // A selection changed elsewhere, for example by a character button, moves the strip to it when
    // it names a character.
    if (settings()->getSelectedCharacter() != selectedIndex_ && characterAt(settings()->getSelectedCharacter())) {
        currentIndex_ = selectedIndex_ = settings()->getSelectedCharacter();
        refreshIcons();
    }
    const bool fast = std::fabs(scrollVelocity_) > kFastVelocity;
    scroll();
    placeIcons(dt);
    // While dragged or coasting, an icon within half a spread of the middle becomes current. With
    // spread 100, half is 50, so an icon drawn at x = 30 takes over.
    for (std::size_t i = 0; i < icons_.size() && (dragging_ || fast); ++i) {
        const float x = displayedOffset_ + spread() * static_cast<float>(i);
        const float half = std::trunc(spread() * 0.5f);
        if (x > -half && x < half && currentIndex_ != static_cast<int>(i)) {
            currentIndex_ = static_cast<int>(i);
            showCharacter(currentIndex_);
            refreshIcons();
        }
    }
    showUnlockControls();
    updateSuggestion(dt);
    setPosition(model_->getPositionAt(animationTime_, animationState_));
}

// Left alone, the strip settles with the current character in the middle.
void QVPObjectCharacterSelector::scroll() {
    const bool fast = std::fabs(scrollVelocity_) > kFastVelocity;
    if (!dragging_) {
        if (fast) {
            scrollVelocity_ *= kFriction;
            targetOffset_ += scrollVelocity_;
            const int last = static_cast<int>(icons_.size()) - 1;
            if (currentIndex_ == 0 || currentIndex_ == last) scrollVelocity_ *= kEdgeFriction;
        } else {
            // Settling: the target is drawn 30 percent of the way toward −spread × currentIndex_
            // each frame, and both offsets converge where the current icon sits at x = 0. With
            // spread 100, current 2 settles at −200.
            targetOffset_ = displayedOffset_ * 0.7f - spread() * static_cast<float>(currentIndex_) * 0.3f;
        }
    }
    // The displayed offset moves a quarter of the way to the target every frame, dragging
    // included, so the strip trails the finger slightly.
    displayedOffset_ = targetOffset_ * 0.25f + displayedOffset_ * 0.75f;
}

void QVPObjectCharacterSelector::placeIcons(float dt) {
    const float opacity = model_->getOpacityAt(animationTime_, animationState_);
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        // Icon i is drawn at displayedOffset_ + spread × i; all icons of one entry share that
        // place and the model's opacity.
        const engine::Vec2 place(displayedOffset_ + spread() * static_cast<float>(i), 0.0f);
        for (QVPAnimationObject* icon : {icons_[i].regular, icons_[i].selected, icons_[i].locked}) {
            if (!icon) continue;
            icon->setAlpha(opacity);
            icon->setPosition(place);
            icon->update(dt);
        }
    }
}

void QVPObjectCharacterSelector::showUnlockControls() {
    auto character = characterAt(currentIndex_);
    // The unlock button, its drawing and the price show only while the current character exists
    // and is locked.
    const bool locked = character && !isUnlocked(currentIndex_);
    if (priceLabel_)
        priceLabel_->setVisible(locked && character->getPrice() != 0.0f &&
                                character->getPurchaseMethod() == kCoinMethod);
    show(unlockItem_, locked);
    show(unlockAnimation_, locked);
}

void QVPObjectCharacterSelector::updateSuggestion(float dt) {
    // A suggestion that has since been unlocked is dropped and a new one sought among locked coin
    // characters that canPayWithCoins accepts. With none, the index stays kNoSuggestion and the
    // search repeats every update.
    if (suggestedIndex_ >= 0 && isUnlocked(suggestedIndex_)) suggestedIndex_ = kNoSuggestion;
    if (suggestedIndex_ == kNoSuggestion) {
        const auto characters = characterModels();
        std::vector<int> candidates;
        for (std::size_t i = 0; i < characters.size(); ++i)
            if (characters[i]->getPurchaseMethod() == kCoinMethod && !isUnlocked(static_cast<int>(i)) &&
                canPayWithCoins(characters[i]->getPrice()))
                candidates.push_back(static_cast<int>(i));
        if (!candidates.empty())
            suggestedIndex_ = candidates[static_cast<std::size_t>(QVRandom::next()) % candidates.size()];
    }
    if (!suggestionItem_) return;
    if (suggestedIndex_ < 0) {
        suggestionItem_->setVisible(false);
        return;
    }
    suggestionPhase_ += dt * 3.0f;
    suggestionItem_->setVisible(true);
    // The button pulses between 0.95 and 1.05 of its base scale. The phase gains 3 radians per
    // second, a cycle of about 2.1 seconds.
    const float pulse = 1.0f + std::sin(suggestionPhase_) / 20.0f;
    suggestionItem_->setScaleX(suggestionScale_.x * pulse);
    suggestionItem_->setScaleY(suggestionScale_.y * pulse);
}
