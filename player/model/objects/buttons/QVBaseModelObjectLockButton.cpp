/*
 * Attribute wiring for the lockable button. One table threads ten rows into the inherited
 * attribute list: the two locked images go after the selected image, and the lock terms form a
 * chain after "Action". Getters read the bound members and turn the scene text into an id.
 */
#include "model/objects/buttons/QVBaseModelObjectLockButton.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVIdText.h"
#include "model/references/QVAttributeSprite.h"

// The locked images follow the button's two images; the lock's terms follow "Action".
const QVInsertedAttributeRow QVBaseModelObjectLockButton::kAttributes[] = {
    {"Image Selected", {"Locked Image", &QVBaseModelObjectLockButton::lockedImage_}},
    {"Locked Image", {"Locked Image Selected", &QVBaseModelObjectLockButton::lockedImageSelected_}},
    {"Action", {"Unlock", &QVBaseModelObjectLockButton::unlock_}},
    {"Unlock", {"Price", &QVBaseModelObjectLockButton::price_}},
    {"Price", {"Store Identifier", &QVBaseModelObjectLockButton::storeIdentifier_}},
    {"Store Identifier", {"Destination", &QVBaseModelObjectLockButton::destination_}},
    {"Destination", {"World", &QVBaseModelObjectLockButton::world_}},
    {"World", {"Scene", &QVBaseModelObjectLockButton::scene_}},
    {"Scene", {"Auto Follow", &QVBaseModelObjectLockButton::autoFollow_}},
    {"Auto Follow", {"Auto Lock", &QVBaseModelObjectLockButton::autoLock_}},
};

// Taken in array order, each anchor already exists. The result is Image Selected, Locked Image,
// Locked Image Selected, and then Action, Unlock, Price, Store Identifier, Destination, World,
// Scene, Auto Follow, Auto Lock.
QVBaseModelObjectLockButton::QVBaseModelObjectLockButton(const std::string& name) : QVModelObjectButton(name) {
    QVInsertedAttributeRow::createAll(*this, kAttributes);
}

// The copy constructor binds by name to the attributes copied with the base; no rows are inserted
// again.
QVBaseModelObjectLockButton::QVBaseModelObjectLockButton(const QVBaseModelObjectLockButton& source) : QVModelObjectButton(source) {
    QVInsertedAttributeRow::bindAll(*this, kAttributes);
}

// Both image getters return the sprite container that the sprite reference points to.
std::shared_ptr<QVModelSpriteContainer> QVBaseModelObjectLockButton::getLockedImage() const { return lockedImage_->sprite(); }
std::shared_ptr<QVModelSpriteContainer> QVBaseModelObjectLockButton::getLockedImageSelected() const { return lockedImageSelected_->sprite(); }
const std::string& QVBaseModelObjectLockButton::getUnlock() const { return unlock_->value(); }
const std::string& QVBaseModelObjectLockButton::getStoreIdentifier() const { return storeIdentifier_->value(); }
// Converts the stored scene text with idFromText, which reads it as decimal text.
std::uint32_t QVBaseModelObjectLockButton::getSceneId() const { return idFromText(scene_->value()); }
// Price, Destination, World and Auto Lock have no value getter here; the header exposes those
// attributes themselves.
bool QVBaseModelObjectLockButton::getAutoFollow() const { return autoFollow_->value(); }
