/*
 * Helpers shared by 2D asset components, in retain and release pairs: retainedInputController goes
 * with stopListening, and makeOwnerAnimation goes with releaseAnimation.
 */
#include "components/QVAssetComponentSupport.h"

#include "app/QVSound.h"
#include "model/objects/QVModelObject.h"
#include "model/resources/QVModelAnimation.h"
#include "objects/QVPAnimationObject.h"
#include "objects/QVPObjectAsset.h"
#include "screens/QVPInputController.h"

bool isDyingOrRemoved(const QVPObject& owner) {
    return owner.state() == QVPObject::kDying || owner.state() == QVPObject::kRemoved;
}

QVPInputController* retainedInputController() {
    QVPInputController* controller = QVPInputController::getInstance();
    // The retain keeps the controller alive while the component listens; stopListening gives it
    // back.
    controller->retain();
    return controller;
}

void stopListening(QVPInputController*& controller, const QVComponent* listener) {
    if (!controller) return;
    controller->removeKeyListener(listener);
    // Clearing the caller's pointer makes a second stop do nothing rather than release again.
    controller->release();
    controller = nullptr;
}

QVPAnimationObject* makeOwnerAnimation(const std::shared_ptr<QVModelAnimation>& animation, QVPObjectAsset* owner) {
    if (!owner || !animation || animation->children().empty()) return nullptr;
    QVPAnimationObject* node = QVPAnimationObject::create(animation, owner, true);
    if (!node) return nullptr;
    node->setLocalZOrder(owner->getLocalZOrder());
    // Retained here, so each node returned needs one releaseAnimation.
    node->retain();
    node->setVisible(false);
    return node;
}

void releaseAnimation(QVPAnimationObject*& node) {
    if (!node) return;
    node->release();
    node = nullptr;
}

std::shared_ptr<QVModelPolygon> ownCollisionShape(const QVPObjectAsset& owner) {
    auto object = owner.objectModel();
    return object ? object->getCollisionShape() : nullptr;
}

std::unique_ptr<QVSound> makeSoundPlayer(const std::shared_ptr<QVModelSound>& sound) {
    if (!sound) return nullptr;
    // The player is owned only by the returned pointer.
    return std::make_unique<QVSound>(sound, QVSound::kOwnerWorld);
}
