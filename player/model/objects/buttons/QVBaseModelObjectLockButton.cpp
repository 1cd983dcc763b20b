#include "model/objects/buttons/QVBaseModelObjectLockButton.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVIdText.h"
#include "model/references/QVAttributeSprite.h"

using Self = QVBaseModelObjectLockButton;

// The locked images follow the button's two images; the lock's terms follow "Action".
const QVInsertedAttributeRow Self::kAttributes[] = {
    {"Image Selected", {"Locked Image", &Self::lockedImage_}},
    {"Locked Image", {"Locked Image Selected", &Self::lockedImageSelected_}},
    {"Action", {"Unlock", &Self::unlock_}},
    {"Unlock", {"Price", &Self::price_}},
    {"Price", {"Store Identifier", &Self::storeIdentifier_}},
    {"Store Identifier", {"Destination", &Self::destination_}},
    {"Destination", {"World", &Self::world_}},
    {"World", {"Scene", &Self::scene_}},
    {"Scene", {"Auto Follow", &Self::autoFollow_}},
    {"Auto Follow", {"Auto Lock", &Self::autoLock_}},
};

Self::QVBaseModelObjectLockButton(const std::string& name) : QVModelObjectButton(name) {
    QVInsertedAttributeRow::createAll(*this, kAttributes);
}

Self::QVBaseModelObjectLockButton(const Self& source) : QVModelObjectButton(source) {
    QVInsertedAttributeRow::bindAll(*this, kAttributes);
}

std::shared_ptr<QVModelSpriteContainer> Self::getLockedImage() const { return lockedImage_->sprite(); }
std::shared_ptr<QVModelSpriteContainer> Self::getLockedImageSelected() const { return lockedImageSelected_->sprite(); }
const std::string& Self::getUnlock() const { return unlock_->value(); }
const std::string& Self::getStoreIdentifier() const { return storeIdentifier_->value(); }
std::uint32_t Self::getSceneId() const { return idFromText(scene_->value()); }
bool Self::getAutoFollow() const { return autoFollow_->value(); }
