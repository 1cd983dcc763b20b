/*
 * Sends a character that enters this teleport to the other teleports of its group. beginContact
 * filters the contact, remembers the character under a removal listener and schedules kTriggered.
 * On kTriggered, setState files one teleport request per exit in range, then removes the input
 * character if the model asks. It then removes a single-use teleport, or forgets the character and
 * goes idle. update keeps retrying while a character is still remembered.
 */
#include "objects/QVPObjectAssetTeleport.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/gameplay/QVModelObjectTeleport.h"
#include "screens/QVPScreenScene.h"

QVPObjectAssetTeleport* QVPObjectAssetTeleport::create(const std::shared_ptr<QVModelObject>& model) {
    auto* teleport = new QVPObjectAssetTeleport(model);
    teleport->autorelease();
    return teleport;
}

QVPObjectAssetTeleport::QVPObjectAssetTeleport(const std::shared_ptr<QVModelObject>& model) : QVPObjectAsset(model) {
    setCollisionKind(1);
    setTypeFlags(kTeleport);
    // The group id is read once here; afterwards it changes only through setGroupId.
    if (auto teleport = teleportModel()) groupId_ = teleport->groupId()->value();
}

// The character outlives us: it must not call back into a teleport that is gone.
QVPObjectAssetTeleport::~QVPObjectAssetTeleport() { forgetCharacter(); }

std::shared_ptr<QVModelObjectTeleport> QVPObjectAssetTeleport::teleportModel() const {
    return modelCast<QVModelObjectTeleport>(baseModel());
}

void QVPObjectAssetTeleport::beginContact(QVPObject* other, b2Contact* contact, bool fromListener) {
    (void)contact, (void)fromListener;
    auto teleport = teleportModel();
    auto* character = dynamic_cast<QVPObjectAsset*>(other);
    // sendToExits turns an exit's physics off, so an exit ignores contacts until its physics are
    // turned back on.
    if (!teleport || !character || !isPhysicsActive() || teleport->getExitOnly()) return;
    if (state() == kTriggered || state() == kDying) return;
    // A character's parts (its gun) are not the character.
    if (!character->hasTypeFlag(kCharacter) || character->hasTypeFlag(kSpawnedCopy) || character->isCharacterPart())
        return;
    if (character->state() == kDying || character->state() == kRemoved) return;
    remember(character);
    setPendingState(kTriggered);
}

void QVPObjectAssetTeleport::remember(QVPObjectAsset* character) {
    // Dropping any earlier character's listener first keeps this teleport registered with at most
    // one character.
    forgetCharacter();
    character_ = character;
    character_->addListener(kRemovalListener, this, [this](QVPObjectAsset*, QVPObject*) { onCharacterRemoved(); });
}

void QVPObjectAssetTeleport::forgetCharacter() {
    if (character_) character_->removeListener(this);
    character_ = nullptr;
}

void QVPObjectAssetTeleport::onCharacterRemoved() {
    // The character clears its listeners itself while it calls them.
    character_ = nullptr;
    setPhysicsActive(true);
    setState(kIdle);
}

void QVPObjectAssetTeleport::update(float dt) {
    (void)dt;
    // character_ is still set here only when an earlier trigger filed no request, for example when
    // no exit was within range, so the search repeats every frame.
    if (character_) setState(kTriggered);
}

void QVPObjectAssetTeleport::setState(int newState) {
    QVPObjectAsset::setState(newState);
    // Checking the resulting state covers removal however it was reached, including the single-use
    // branch below.
    if (state() == kRemoved) {
        forgetCharacter();
        return;
    }
    if (newState != kTriggered || !character_) return;
    auto teleport = teleportModel();
    if (!teleport || !sendToExits()) return;
    // forgetCharacter removes the listener before the character is removed, so onCharacterRemoved
    // does not run; its reset of physics and state is done here instead.
    if (teleport->deleteInputObject()->value()) {
        QVPObjectAsset* sent = character_;
        forgetCharacter();
        sent->setState(kRemoved);
        setPhysicsActive(true);
        QVPObjectAsset::setState(kIdle);
    }
    if (teleport->singleUse()->value()) {
        setState(kRemoved);
        return;
    }
    // Once per contact: remembering the character any longer would send
    // another copy every frame.
    if (character_) {
        forgetCharacter();
        QVPObjectAsset::setState(kIdle);
    }
}

bool QVPObjectAssetTeleport::sendToExits() {
    QVPScreenScene* world = QVPScreenScene::running();
    if (!world) return false;
    const float radius = teleportModel()->searchRadius()->value();
    bool filed = false;
    for (QVPObjectAsset* exit : world->teleportsInGroup(groupId_)) {
        // The negated test skips exits at or beyond the radius, and skips every exit when the
        // radius is NaN: radius 100 skips an exit at distance 100 and sends to one at 99.9.
        if (exit == this || !(radius > exit->getPosition().distance(getPosition()))) continue;
        // Each exit in range gets its own request, so two exits in range produce two copies.
        world->requestTeleport(character_, exit, engine::Vec2::ZERO, 0.0f);
        exit->setPhysicsActive(false);
        filed = true;
    }
    return filed;
}
