#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "screens/QVPObjectTouchHandler.h"

class QVModel;
class QVModelAnimation;
class QVModelAssetCharacter;
class QVModelObjectCharacterSelector;
class QVPAnimationObject;
class QVSound;
namespace engine {
class LabelBMFont;
class MenuItemSprite;
class Ref;
}  // namespace engine

// The strip of every playable character that the player drags to pick one.
// The character resting in the middle is current; an unlocked one becomes the
// selected character at once. Labels show its price and name, an unlock button
// buys it, and a pulsing suggestion points at a locked character the coins pay for.
class QVPObjectCharacterSelector : public engine::Node, public QVPObjectTouchHandler {
public:
    struct CharacterIcons {
        QVPAnimationObject* regular = nullptr;
        QVPAnimationObject* selected = nullptr;
        QVPAnimationObject* locked = nullptr;
    };
    static constexpr int kNoSuggestion = -1;
    static constexpr int kSuggestionUsed = -2;
    static constexpr int kWebLinkUpdates = 10;

    static QVPObjectCharacterSelector* create(const std::shared_ptr<QVModelObjectCharacterSelector>& model);
    ~QVPObjectCharacterSelector() override;

    void setModel(const std::shared_ptr<QVModelObjectCharacterSelector>& model);
    virtual void restart() {}
    void setAnimationState(int state) { animationState_ = state; animationTime_ = 0.0f; }
    int animationState() const { return animationState_; }

    void setCurrentIndex(int index);
    void showCharacter(int index);
    void unlock(int index);
    // Unlocks and selects the character whose unlock was asked for.
    void unlockCompleted();
    void purchaseDidComplete(const std::string& productId);
    void refreshIcons();
    void updateSuggestion(float dt);
    void update(float dt) override;
    void unlockButtonPressed(engine::Ref* sender);
    void suggestionPressed(engine::Ref* sender);

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    int currentIndex() const { return currentIndex_; }
    int selectedIndex() const { return selectedIndex_; }
    int suggestedIndex() const { return suggestedIndex_; }
    float displayedOffset() const { return displayedOffset_; }
    float targetOffset() const { return targetOffset_; }
    float scrollVelocity() const { return scrollVelocity_; }
    bool isDragging() const { return dragging_; }
    const std::vector<CharacterIcons>& icons() const { return icons_; }
    engine::LabelBMFont* priceLabel() const { return priceLabel_; }
    engine::LabelBMFont* nameLabel() const { return nameLabel_; }
    engine::MenuItemSprite* unlockItem() const { return unlockItem_; }
    engine::MenuItemSprite* suggestionItem() const { return suggestionItem_; }

private:
    QVPObjectCharacterSelector();

    QVPAnimationObject* makeIcon(const std::shared_ptr<QVModelAnimation>& animation);
    void addLabels();
    void addIcons();
    void addSuggestionButton();
    void addUnlockButton();
    engine::MenuItemSprite* addSpriteItem(const std::shared_ptr<QVModel>& part, void (QVPObjectCharacterSelector::*pressed)(engine::Ref*));
    void scroll();
    void placeIcons(float dt);
    void showUnlockControls();
    bool isInArea(engine::Touch* touch) const;
    float spread() const;
    bool isUnlocked(int index) const;
    // Unlocks and selects the character at the index, with the sound and a save.
    void grantCharacter(int index);
    static void playOnce(QVSound* sound);

    std::vector<CharacterIcons> icons_;
    std::shared_ptr<QVModelObjectCharacterSelector> model_;
    float displayedOffset_ = 0.0f;
    float targetOffset_ = 0.0f;
    int currentIndex_ = 0;
    int selectedIndex_ = 0;
    int suggestedIndex_ = kNoSuggestion;
    bool dragging_ = false;
    bool webLinkPending_ = false;
    int webLinkCountdown_ = 0;
    // The character a web link or a rewarded video unlocks when it completes.
    int requestedIndex_ = 0;
    engine::LabelBMFont* priceLabel_ = nullptr;
    engine::LabelBMFont* nameLabel_ = nullptr;
    engine::MenuItemSprite* unlockItem_ = nullptr;
    QVPAnimationObject* unlockAnimation_ = nullptr;
    engine::MenuItemSprite* suggestionItem_ = nullptr;
    float suggestionPhase_ = 0.0f;
    float scrollVelocity_ = 0.0f;
    engine::Vec2 suggestionScale_;
    float animationTime_ = 0.0f;
    int animationState_ = 0;
    QVSound* unlockYesSound_ = nullptr;
    QVSound* unlockNoSound_ = nullptr;
};
