/*
 * Makes a logic trigger with collision kind 1 that counts the characters touching it. Once more
 * characters have passed than the model allows, each further character is marked for removal.
 */
#include "objects/QVPObjectAssetGatekeeper.h"

#include "base/debugLog.h"
#include "model/objects/gameplay/QVModelObjectGatekeeper.h"

QVPObjectAssetGatekeeper* QVPObjectAssetGatekeeper::create(const std::shared_ptr<QVModelObject>& model) {
    auto* gatekeeper = new QVPObjectAssetGatekeeper(model);
    gatekeeper->autorelease();
    return gatekeeper;
}

QVPObjectAssetGatekeeper::QVPObjectAssetGatekeeper(const std::shared_ptr<QVModelObject>& model)
    : QVPObjectAsset(model) {
    setTypeFlags(kLogic);
    setCollisionKind(1);
}

void QVPObjectAssetGatekeeper::beginContact(QVPObject* other, b2Contact* contact, bool fromListener) {
    (void)contact, (void)fromListener;
    debugLog("gatekeeper begin contact");
    // A character's parts (its gun) are not a character passing.
    if (!other || !other->hasTypeFlag(kCharacter) || other->isCharacterPart()) return;
    ++passes_;
    auto gatekeeper = modelCast<QVModelObjectGatekeeper>(baseModel());
    // With no gatekeeper model, one pass is allowed: the first character gets through, and the
    // second is removed.
    const float allowed = gatekeeper ? gatekeeper->getPassedAmount() : 1.0f;
    // The removal is only requested as a pending state, not applied inside the contact.
    if (static_cast<float>(passes_) > allowed) other->setPendingState(kRemoved);
}
