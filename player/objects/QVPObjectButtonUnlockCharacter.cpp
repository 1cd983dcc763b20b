/*
 * Drives one character button from its model and the stored settings. setModel finds the
 * character, builds the button's picture and up to three hidden icons, and records the character's
 * index in the shared character list. Each update rereads the settings to choose the locked,
 * unlocked or selected look, so a change made elsewhere shows on the next frame. A press unlocks
 * through the character's purchase method or selects it. Coin payments finish at once, store
 * purchases through purchaseDidComplete, rewarded videos through their callback and web links
 * after a countdown of updates.
 */
#include "objects/QVPObjectButtonUnlockCharacter.h"

#include <algorithm>
#include <memory>

#include "app/QVAdController.h"
#include "app/QVCoinPayment.h"
#include "app/QVGraphicsUtils.h"
#include "app/QVPSettingsController.h"
#include "app/QVPurchaseManager.h"
#include "app/QVRetainedHandle.h"
#include "app/QVServices.h"
#include "base/debugLog.h"
#include "engine/2d/Sprite.h"
#include "model/QVModelController.h"
#include "model/objects/QVIdText.h"
#include "model/objects/buttons/QVModelObjectButtonCharacterUnlock.h"
#include "model/components/movement/QVModelComponentCharacterIcon.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "objects/QVPAnimationObject.h"
#include "objects/QVPCharacterList.h"
#include "objects/QVPObjectCharacterSelector.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenUi.h"

namespace {

QVPSettingsController* settings() { return QVPSettingsController::getInstance(); }

void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

void QVPObjectButtonUnlockCharacter::setModel(const std::shared_ptr<QVModelObjectButton>& model) {
    QVPObjectButton::setModel(model);
    auto button = modelCast<QVModelObjectButtonCharacterUnlock>(model);
    if (!button) return;
    // The model names the character as text. An id that matches no character leaves character_
    // null, and then the button builds nothing more and activate and update stop early.
    character_ = QVModelController::shared()->getModelById<QVModelAssetCharacter>(idFromText(button->getCharacter()));
    if (!character_) return;
    auto picture = button->getImage();
    image_ = picture ? picture->getSprite(1.0f, true) : nullptr;
    // Without a picture the button still needs a normal sprite to size itself and to centre its
    // icons, so a 100 by 100 opaque black square is used.
    engine::Node* normal = image_ ? static_cast<engine::Node*>(image_)
                                  : createSolidColorSprite(engine::Size(100.0f, 100.0f), engine::Color4B(0, 0, 0, 255));
    initWithNormalSprite(normal, nullptr, nullptr, nullptr);
    auto icons = iconComponentOf(*character_);
    std::shared_ptr<QVModelAnimation> regular = icons ? icons->regularIcon() : nullptr;
    if (!hasChildObjects(regular)) regular = character_->getDefaultAnimation();
    regularIcon_ = addIcon(regular);
    // The picture itself serves as the locked look (see showLockedLook), so a locked icon is built
    // only when there is no picture.
    if (!image_ && icons) lockedIcon_ = addIcon(icons->lockedIcon());
    if (icons) selectedIcon_ = addIcon(icons->selectedIcon());
    const auto characters = characterModels();
    auto found = std::find(characters.begin(), characters.end(), character_);
    // The index is the character's place in characterModels, the same number the settings use; a
    // character missing from that list gets 0.
    characterIndex_ = found == characters.end() ? 0 : static_cast<int>(found - characters.begin());
}

QVPAnimationObject* QVPObjectButtonUnlockCharacter::addIcon(const std::shared_ptr<QVModelAnimation>& animation) {
    if (!hasChildObjects(animation)) return nullptr;
    QVPAnimationObject* icon = QVPAnimationObject::create(animation, nullptr, true);
    if (!icon) return nullptr;
    icon->setVisible(false);
    engine::Node* normal = getNormalImage();
    if (normal) icon->setPosition(engine::Vec2(normal->getContentSize().width, normal->getContentSize().height) * 0.5f);
    icon->setWorldLayer(nullptr);
    addChild(icon);
    return icon;
}

void QVPObjectButtonUnlockCharacter::activate() {
    // A button whose "Character" names no character does nothing.
    if (!character_) return;
    // retain and release bracket the body so the button's reference count stays above zero while
    // the unlock calls and the base activate run.
    retain();
    if (state_ == kLocked) {
        // A locked press only starts the unlock; state_ is left for unlockCompleted or the next
        // update's showState to change.
        unlock(characterIndex_);
    } else if (state_ == kUnlocked) {
        // Selecting stores the index at once. A press on the already selected character skips both
        // branches and only runs the base activate.
        settings()->setSelectedCharacter(characterIndex_);
        state_ = kSelected;
        showSelectedLook();
    }
    QVPObjectButton::activate();
    release();
}

void QVPObjectButtonUnlockCharacter::unlock(int index) {
    auto character = characterAt(index);
    if (!character) return;
    const std::string& method = character->getPurchaseMethod();
    // Any method string other than these four makes the press do nothing. A coin unlock is saved
    // at once, but its look only follows on the next update.
    if (method == "kInGameCurrency") {
        if (payWithCoins(character->getPrice())) {
            settings()->unlockCharacter(static_cast<std::uint32_t>(index));
            settings()->setSelectedCharacter(index);
            settings()->save();
        } else {
            debugLog("not enought coins to unlock");
            tellNotEnoughCurrency();
        }
    } else if (method == "kInAppPurchase") {
        if (character->getStoreIdentifier().empty()) return;
        QVPurchaseManager* store = QVPurchaseManager::getInstance();
        store->setDelegate(this, static_cast<QVPurchaseManager::DelegateFunction>(
                                     &QVPObjectButtonUnlockCharacter::purchaseDidComplete));
        store->purchase(character->getStoreIdentifier(), nullptr);
    } else if (method == "kRewardedVideos") {
        // The callback reaches the button through the handle from retainedHandle and unlocks only
        // when the video was watched; the second flag is ignored.
        auto held = retainedHandle(this);
        QVAdController::getInstance()->showRewardedVideo([held](bool watched, bool) {
            if (watched) held->unlockCompleted();
        });
    } else if (method == "kWebLink") {
        if (!character->getWebLink().empty()) QVServices::getInstance()->openUrl(character->getWebLink());
        // The countdown starts even when the link is empty, so kWebLinkUpdates updates later the
        // character is unlocked whether or not a page opened.
        webLinkPending_ = true;
        countdown_ = kWebLinkUpdates;
    }
}

void QVPObjectButtonUnlockCharacter::unlockCompleted() {
    // Unlocks characterIndex_, not the index passed to unlock, and sets the selected look at once
    // instead of waiting for update.
    if (!characterAt(characterIndex_)) return;
    settings()->unlockCharacter(static_cast<std::uint32_t>(characterIndex_));
    settings()->setSelectedCharacter(characterIndex_);
    settings()->save();
    state_ = kSelected;
    showSelectedLook();
}

void QVPObjectButtonUnlockCharacter::purchaseDidComplete(const std::string& productId) {
    if (character_ && character_->getStoreIdentifier() == productId) unlockCompleted();
}

void QVPObjectButtonUnlockCharacter::showSelectedLook() {
    showLockedLook(false);
    show(selectedIcon_, true);
    show(regularIcon_, !selectedIcon_);
}

void QVPObjectButtonUnlockCharacter::showLockedLook(bool visible) {
    if (image_)
        image_->setVisible(visible);
    else
        show(lockedIcon_, visible);
}

void QVPObjectButtonUnlockCharacter::update(float dt) {
    QVPObjectButton::update(dt);
    if (!character_) return;
    // The state is rebuilt from the settings every frame, so unlocks and selections made by the
    // character selector reach this button.
    showState();
    if (webLinkPending_ && --countdown_ <= 0) {
        webLinkPending_ = false;
        unlockCompleted();
    }
    const float opacity = model()->getOpacityAt(time(), animationState());
    for (QVPAnimationObject* icon : {regularIcon_, selectedIcon_, lockedIcon_}) {
        if (!icon) continue;
        icon->setAlpha(opacity);
        icon->update(dt);
    }
    auto button = modelCast<QVModelObjectButtonCharacterUnlock>(model());
    // With showWhenSelected and a picture, the whole item shows only while its character is locked
    // and sits in the middle of the current screen's selector, overriding any other visibility
    // every frame.
    if (button && button->getShowWhenSelected() && image_)
        engine::MenuItemSprite::setVisible(state_ == kLocked && isShownBySelector());
}

void QVPObjectButtonUnlockCharacter::showState() {
    const std::uint32_t index = static_cast<std::uint32_t>(characterIndex_);
    if (!settings()->isCharacterUnlocked(index)) {
        state_ = kLocked;
        showLockedLook(true);
        show(regularIcon_, false);
        show(selectedIcon_, false);
    } else if (settings()->getSelectedCharacter() == characterIndex_) {
        state_ = kSelected;
        showSelectedLook();
    } else {
        state_ = kUnlocked;
        show(regularIcon_, true);
        showLockedLook(false);
        show(selectedIcon_, false);
    }
}

// Shown while the current screen's selector has this character in its middle.
bool QVPObjectButtonUnlockCharacter::isShownBySelector() const {
    // A current screen that is not a QVPScreenUi, or one without a selector, counts as not shown.
    auto* screen = dynamic_cast<QVPScreenUi*>(QVPNavigationController::getInstance()->currentScreen());
    QVPObjectCharacterSelector* selector = screen ? screen->characterSelector() : nullptr;
    return selector && selector->currentIndex() == characterIndex_;
}
