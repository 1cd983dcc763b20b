/*
 * Turns a trigger contact into a world switch. beginContact ignores anything but a whole, live
 * character and only schedules kTriggered, so nothing switches during the physics step. setState
 * on kTriggered asks the running scene to follow the port named after this object, passing the
 * model's pause flag and the switch kind from its "Function" text. It then schedules kIdle, so the
 * same zone can fire on a later contact.
 */
#include "objects/QVPObjectAssetScreenJump.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/gameplay/QVModelObjectScreenJump.h"
#include "objects/QVPObjectAssetCharacter.h"
#include "screens/QVPScreenScene.h"

QVPObjectAssetScreenJump* QVPObjectAssetScreenJump::create(const std::shared_ptr<QVModelObject>& model) {
    auto* jump = new QVPObjectAssetScreenJump(model);
    jump->autorelease();
    return jump;
}

QVPObjectAssetScreenJump::QVPObjectAssetScreenJump(const std::shared_ptr<QVModelObject>& model)
    : QVPObjectAsset(model) {
    setCollisionKind(1);
    setTypeFlags(kLogic);
}

// Only the exact text "kStartCheckpointJump" gives 0; any other text, an empty one included, gives
// 1.
int QVPObjectAssetScreenJump::worldSwitchKind(const std::string& function) {
    return function == "kStartCheckpointJump" ? 0 : 1;
}

// The jump itself waits for the next update, outside the physics step.
void QVPObjectAssetScreenJump::beginContact(QVPObject* other, b2Contact* contact, bool fromListener) {
    (void)contact, (void)fromListener;
    auto* character = dynamic_cast<QVPObjectAssetCharacter*>(other);
    if (!character || character->isCharacterPart()) return;
    if (character->state() == kDying || character->state() == kRemoved) return;
    setPendingState(kTriggered);
}

void QVPObjectAssetScreenJump::setState(int newState) {
    QVPObjectAsset::setState(newState);
    if (newState != kTriggered) return;
    // Without a screen-jump model or a running scene no request is made, but the zone still goes
    // back to idle below.
    auto jump = modelCast<QVModelObjectScreenJump>(baseModel());
    QVPScreenScene* world = QVPScreenScene::running();
    if (jump && world)
        world->requestPortFollow(jump->name(), jump->pauseCurrentWorld()->value(),
                                 worldSwitchKind(jump->function()->value()), true);
    setPendingState(kIdle);
}
