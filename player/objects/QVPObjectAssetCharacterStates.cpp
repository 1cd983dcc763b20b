// The character's contacts, protection, state machine, shown node and death.
#include <box2d/box2d.h>

#include <cmath>

#include "app/QVSound.h"
#include "base/debugLog.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "objects/QVPAnimationObject.h"
#include "objects/QVPObjectAssetCharacter.h"
#include "screens/QVPGameplaySettings.h"
#include "screens/QVPInputController.h"
#include "screens/QVPScreenScene.h"

namespace {

// A node only counts as having content when it exists, has a model, and that model has at least
// one child. Callers fall back to another node otherwise.
bool hasContent(const QVPAnimationObject* node) {
    return node && node->model() && !node->model()->children().empty();
}


}  // namespace

// A dying or removed character takes no contact damage. If the other object is not a
// QVPObjectAsset it counts as kDestroyNo, so damage applies only when one side has a destroy type.
void QVPObjectAssetCharacter::beginContact(QVPObject* other, b2Contact* contact, bool flag) {
    QVPObjectAsset::beginContact(other, contact, flag);
    if (state() == kDying || state() == kRemoved) return;
    const auto* asset = dynamic_cast<const QVPObjectAsset*>(other);
    const int otherType = asset ? asset->destroyType() : kDestroyNo;
    if (destroyType() != kDestroyNo || otherType != kDestroyNo) applyContactDamage(this, other);
}

void QVPObjectAssetCharacter::preSolve(QVPObject* other, b2Contact* contact, const b2Manifold*) {
    if (!contact) return;
    // Both bits must be set. An object flagged only as a character or only as a unit still
    // collides.
    constexpr int kCharacterUnit = kCharacter | kUnit;
    if (other && (other->isCharacterPart() || (other->typeFlags() & kCharacterUnit) == kCharacterUnit))
        contact->SetEnabled(false);
    // The world manifold gives the normal in world space. On a 45° slope |normal.x| is about 0.71,
    // so friction drops to about 0.29 of the platform friction.
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // Full friction on flat ground, none against a wall, so the character slides down walls.
    contact->SetFriction(QVPGameplaySettings::getInstance()->getPlatformFriction() * (1.0f - std::fabs(manifold.normal.x)));
}

// A dying or removed character never casts a shadow. Otherwise the asset's cast-shadow flag
// decides, and there is none with no asset.
bool QVPObjectAssetCharacter::occludesLight() const {
    if (state() == kDying || state() == kRemoved) return false;
    auto asset = characterAsset();
    return asset && asset->getCastShadow();
}

// Only visibility is swapped back to the default node. The state is left as it is.
void QVPObjectAssetCharacter::onJumpAnimationEnd() {
    if (jumpNode_) jumpNode_->setVisible(false);
    if (defaultNode_) defaultNode_->setVisible(true);
}

// ---- States -------------------------------------------------------------------

void QVPObjectAssetCharacter::setState(int newState) {
    // While powerups are active, a request to die is dropped, not deferred.
    if (newState == kDying && hasActivePowerups()) return;
    // kRemoved is final, and kDying can only move on to kRemoved, so a second kDying request never
    // runs beginDying again.
    if (state() == kRemoved || (state() == kDying && newState != kRemoved)) return;
    // The new state is stored before the side effects, so beginDying and chooseNode see it.
    QVPObjectAsset::setState(newState);
    switch (newState) {
        case kIdle:
            if (shootSound_) shootSound_->endLoop();
            break;
        case kShooting:
            if (shootingNode_) shootingNode_->play();
            if (shootSound_) shootSound_->play(true, false);
            break;
        case kJumping:
            if (jumpNode_) jumpNode_->play();
            break;
        case kDying:
            beginDying();
            break;
        case kRemoved:
            removeFromPlay();
            break;
        default:
            break;
    }
}

void QVPObjectAssetCharacter::beginDying() {
    QVPInputController::getInstance()->releaseAction(QVPInputController::kActionShoot, nullptr);
    setDirection(engine::Vec2::ZERO);
    auto asset = characterAsset();
    // The death node is made the first time and reused after that.
    if (asset && !deathNode_) deathNode_ = makeAnimationNode(asset->getDefeatedAnimation(), false);
    if (deathNode_) deathNode_->play();
    setVisible(true);
    // With no death animation content, the character moves straight to kRemoved. The qualified
    // call skips any override. The rest of this method still runs afterwards.
    if (!hasContent(deathNode_)) {
        debugLog("deathAnimationDidEnd --- ");
        QVPObjectAssetCharacter::setState(kRemoved);
    }
    if (!asset) return;
    if (QVPScreenScene* world = QVPScreenScene::running()) {
        world->flash(asset->getCameraFlash());
        world->shake(asset->getCameraShake());
    }
    // A fall is only marked pending when the asset's fall attribute is positive.
    if (asset->getFallAttribute() > 0.0f) fallPending_ = true;
    playOnce(asset->getDefeatedSound(), QVSound::kOwnerCharacter);
    if (shootSound_) shootSound_->endLoop();
}

void QVPObjectAssetCharacter::removeFromPlay() {
    // The input controller may hold the last reference.
    retain();
    QVPInputController::getInstance()->removeCharacter(this);
    // The children are copied so the loop is not disturbed if a child leaves the node when its
    // state is set.
    std::vector<engine::Node*> children = getChildren();
    for (engine::Node* child : children)
        if (auto* object = dynamic_cast<QVPObject*>(child)) object->setState(kRemoved);
    autorelease();
}

// ---- The node shown -----------------------------------------------------------

void QVPObjectAssetCharacter::setVisible(bool visible) {
    QVPObjectAsset::setVisible(visible);
    // A state with its own state animation hides all five nodes, and so does hiding the character.
    // A visible state that is not listed leaves the nodes as they are.
    if (visible && stateAnimations().count(state()) == 0) {
        if (state() == kIdle || state() == kTriggered || state() == kShooting || state() == kJumping ||
            state() == kDying)
            showOnly(chooseNode());
        return;
    }
    showOnly(nullptr);
}

QVPAnimationObject* QVPObjectAssetCharacter::chooseNode() const {
    // The character is airborne when the on-ground bit is clear. The jump node stays chosen only
    // while it is still visible, and onJumpAnimationEnd hides it.
    const bool airborne = !(controlBits_ & kOnGroundBit);
    const bool jumpShown = airborne && jumpNode_ && jumpNode_->isVisible();
    QVPAnimationObject* shootingOrDefault = hasContent(shootingNode_) ? shootingNode_ : defaultNode_;
    switch (state()) {
        case kIdle:
            if (jumpShown) return jumpNode_;
            if ((controlBits_ & kMovingBit) && hasContent(moveNode_)) return moveNode_;
            // For example, an idle character on the ground, moving, with move content shows
            // moveNode_. The same character standing and shooting shows the shooting node, or the
            // default one when the shooting node is empty.
            return (controlBits_ & kShootingBit) ? shootingOrDefault : defaultNode_;
        case kTriggered:
            if (jumpShown) return jumpNode_;
            return hasContent(moveNode_) ? moveNode_ : defaultNode_;
        case kShooting:
            if (jumpShown) return jumpNode_;
            if (moveNode_ && moveNode_->isVisible()) return moveNode_;
            return shootingOrDefault;
        case kJumping:
            return hasContent(jumpNode_) ? jumpNode_ : defaultNode_;
        default:
            // This case covers kDying and any other state.
            return hasContent(deathNode_) ? deathNode_ : defaultNode_;
    }
}

void QVPObjectAssetCharacter::showOnly(QVPAnimationObject* chosen) {
    // Only nodes whose visibility differs are changed. Passing nullptr hides every node.
    for (QVPAnimationObject* node : {defaultNode_, shootingNode_, jumpNode_, deathNode_, moveNode_})
        if (node && node->isVisible() != (node == chosen)) node->setVisible(node == chosen);
}
