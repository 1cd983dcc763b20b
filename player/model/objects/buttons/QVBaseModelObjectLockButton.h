#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/QVAttributeRow.h"
#include "model/resources/QVModelObjectButton.h"

class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeSprite;
class QVAttributeString;
class QVAttributeStringList;
class QVModelSpriteContainer;

// Generated half: a button that stays locked until its entry in the lock-state table
// (kept under the button's name) is cleared, by a purchase, an unlocker or itself.
class QVBaseModelObjectLockButton : public QVModelObjectButton {
public:
    explicit QVBaseModelObjectLockButton(const std::string& name);
    QVBaseModelObjectLockButton(const QVBaseModelObjectLockButton& source);

    std::shared_ptr<QVModelSpriteContainer> getLockedImage() const;
    std::shared_ptr<QVModelSpriteContainer> getLockedImageSelected() const;
    const std::string& getUnlock() const;
    const std::string& getStoreIdentifier() const;
    // The level section "Scene" holds as decimal text.
    std::uint32_t getSceneId() const;
    bool getAutoFollow() const;

    QVAttributeFloat* price() const { return price_; }
    QVAttributeStringList* destination() const { return destination_; }
    QVAttributeStringList* world() const { return world_; }
    QVAttributeStringList* scene() const { return scene_; }
    QVAttributeBool* autoLock() const { return autoLock_; }

private:
    static const QVInsertedAttributeRow kAttributes[];

    QVAttributeSprite* lockedImage_ = nullptr;
    QVAttributeSprite* lockedImageSelected_ = nullptr;
    QVAttributeStringList* unlock_ = nullptr;
    QVAttributeFloat* price_ = nullptr;
    QVAttributeString* storeIdentifier_ = nullptr;
    QVAttributeStringList* destination_ = nullptr;
    QVAttributeStringList* world_ = nullptr;
    QVAttributeStringList* scene_ = nullptr;
    QVAttributeBool* autoFollow_ = nullptr;
    QVAttributeBool* autoLock_ = nullptr;
};
