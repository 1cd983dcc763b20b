#pragma once

#include <memory>
#include <string>

#include "objects/QVPObjectButton.h"

class QVModelAnimation;
class QVModelAssetCharacter;
class QVPAnimationObject;
namespace engine {
class Sprite;
}

// A button for one playable character, shown as locked, unlocked or selected.
// A press unlocks a locked character by its purchase method and selects an
// unlocked one.
class QVPObjectButtonUnlockCharacter : public QVPObjectButton {
public:
    enum State { kUnknown = 0, kUnlocked = 1, kLocked = 2, kSelected = 3 };
    // Updates between opening a web link and the unlock.
    static constexpr int kWebLinkUpdates = 10;

    void setModel(const std::shared_ptr<QVModelObjectButton>& model) override;
    void activate() override;
    void update(float dt) override;

    void unlock(int index);
    // Unlocks and selects the button's character.
    void unlockCompleted();
    // A store purchase: unlocks the character only when the product is its own.
    void purchaseDidComplete(const std::string& productId);

    int state() const { return state_; }
    int characterIndex() const { return characterIndex_; }
    const std::shared_ptr<QVModelAssetCharacter>& character() const { return character_; }
    QVPAnimationObject* regularIcon() const { return regularIcon_; }
    QVPAnimationObject* lockedIcon() const { return lockedIcon_; }
    QVPAnimationObject* selectedIcon() const { return selectedIcon_; }

private:
    QVPAnimationObject* addIcon(const std::shared_ptr<QVModelAnimation>& animation);
    void showSelectedLook();
    void showState();
    // The image, or without one the locked icon.
    void showLockedLook(bool visible);
    bool isShownBySelector() const;

    std::shared_ptr<QVModelAssetCharacter> character_;
    QVPAnimationObject* regularIcon_ = nullptr;
    QVPAnimationObject* lockedIcon_ = nullptr;
    QVPAnimationObject* selectedIcon_ = nullptr;
    engine::Sprite* image_ = nullptr;
    int state_ = kUnknown;
    int characterIndex_ = 0;
    bool webLinkPending_ = false;
    int countdown_ = 0;
};
