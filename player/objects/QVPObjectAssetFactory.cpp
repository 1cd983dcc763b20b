// QVPObjectAsset::create: the one table from a placed model's exact class to its 2D object.
#include <algorithm>
#include <vector>

#include "app/QVPSettingsController.h"
#include "base/QVRandom.h"
#include "base/debugLog.h"
#include "model/QVModelController.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectEntityProxy.h"
#include "model/objects/QVModelObjectLight.h"
#include "model/objects/QVModelObjectMirror.h"
#include "model/objects/gameplay/QVModelObjectFlag.h"
#include "model/objects/gameplay/QVModelObjectGatekeeper.h"
#include "model/objects/gameplay/QVModelObjectLogic.h"
#include "model/objects/gameplay/QVModelObjectParticles.h"
#include "model/objects/gameplay/QVModelObjectPath.h"
#include "model/objects/gameplay/QVModelObjectScreenJump.h"
#include "model/objects/gameplay/QVModelObjectTeleport.h"
#include "model/objects/gameplay/QVModelObjectTrail.h"
#include "model/objects/controls/QVModelObjectInstance.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "objects/QVPObjectAsset.h"
#include "objects/QVPObjectAssetCharacter.h"
#include "objects/QVPObjectAssetFlag.h"
#include "objects/QVPObjectAssetGatekeeper.h"
#include "objects/QVPObjectAssetLight.h"
#include "objects/QVPObjectAssetLogic.h"
#include "objects/QVPObjectAssetMirror.h"
#include "objects/QVPObjectAssetParticles.h"
#include "objects/QVPObjectAssetPath.h"
#include "objects/QVPObjectAssetPowerup.h"
#include "objects/QVPObjectAssetScreenJump.h"
#include "objects/QVPObjectAssetTeleport.h"
#include "objects/QVPObjectAssetTrail.h"
#include "objects/QVPObjectAssetUnit.h"
#include "objects/QVPObjectAssetUnitActor.h"
#include "screens/QVPInputController.h"

namespace {

using Maker = QVPObjectAsset* (*)(const std::shared_ptr<QVModelObject>& model);

// The instances being resolved, outermost first: a chain that comes back to
// one of them would never end.
std::vector<const QVModel*>& instancesInProgress() {
    // A single chain, built on first use and shared by all nested create calls.
    static std::vector<const QVModel*> chain;
    return chain;
}

// Example: instance A refers to instance B, which refers back to A. The chain is then [A, B] when
// A comes up again, so that call logs and returns nullptr, and so do B and A.
QVPObjectAsset* makeInstance(const std::shared_ptr<QVModelObject>& model) {
    auto instance = std::static_pointer_cast<QVModelObjectInstance>(model);
    std::vector<const QVModel*>& chain = instancesInProgress();
    if (std::find(chain.begin(), chain.end(), instance.get()) != chain.end()) {
        debugLog("[QVPObjectAsset] instance %u refers back to itself", static_cast<unsigned>(instance->id()));
        return nullptr;
    }
    chain.push_back(instance.get());
    QVPObjectAsset* object = QVPObjectAsset::create(instance->referencedObject());
    // The instance is popped whether or not an object was made, so a failed branch does not block
    // its siblings.
    chain.pop_back();
    if (!object) return nullptr;
    // The instance's own transform at time 0 replaces the referenced object's transform; it is not
    // combined with it. The rect is updated last, once the scale is set.
    object->setPosition(instance->getPositionAt(0.0f, 0));
    object->setRotation(instance->getRotationAt(0.0f, 0));
    engine::Vec2 scale = instance->getScaleAt(0.0f, 0);
    object->setScaleX(scale.x);
    object->setScaleY(scale.y);
    object->updateRect();
    return object;
}

// The placed character with the selected character's asset, in a private copy.
std::shared_ptr<QVModelObjectAssetCharacter> selectedCharacterModel(std::shared_ptr<QVModelObjectAssetCharacter> placed) {
    // Example: with three characters, index 2 picks the third one. An index of 3 keeps the placed
    // character only if its own shape is valid.
    std::int32_t index = QVPSettingsController::getInstance()->getSelectedCharacter();
    auto characters = QVModelController::shared()->getModels<QVModelAssetCharacter>();
    // A negative index falls back like one beyond the list.
    if (index < 0 || static_cast<size_t>(index) >= characters.size())
        return placed->hasValidCollisionShape() ? placed : nullptr;
    const auto& selected = characters[static_cast<size_t>(index)];
    engine::Vec2 scale = placed->getScaleAt(0.0f, 0);
    // The selected asset's shape must be valid at the placed scale. Otherwise no character is made
    // at all.
    if (!selected || !selected->hasValidCollisionShape(scale.x, scale.y)) return nullptr;
    if (placed->getCharacterAsset() != selected) {
        // The clone gets the new asset, so the placed model itself is never changed.
        placed = std::static_pointer_cast<QVModelObjectAssetCharacter>(placed->clone(true, false));
        placed->setAsset(selected);
    }
    // A fresh copy is returned either way, so the object does not share its model with the level.
    return QVModel::makeModel<QVModelObjectAssetCharacter>(*placed);
}

QVPObjectAsset* makeCharacter(const std::shared_ptr<QVModelObject>& model) {
    auto character = selectedCharacterModel(std::static_pointer_cast<QVModelObjectAssetCharacter>(model));
    if (!character) return nullptr;
    QVPObjectAssetCharacter* object = QVPObjectAssetCharacter::create(character);
    // A character is registered with the input controller only after it has been made. A failed
    // selection registers nothing.
    QVPInputController::getInstance()->addCharacter(object);
    debugLog("character created");
    return object;
}

QVPObjectAsset* makePowerup(const std::shared_ptr<QVModelObject>& model) {
    auto powerup = std::static_pointer_cast<QVModelObjectAssetPowerup>(model);
    int chance = powerup->getAppearanceChance();
    // A chance of 100 or more always appears. Otherwise the powerup appears when QVRandom::next()
    // % 100 is at most the chance; with 30 that is the remainders 0 through 30.
    if (chance < 100 && chance < QVRandom::next() % 100) return nullptr;
    return QVPObjectAssetPowerup::create(powerup);
}

// A unit needs its obstacle: nothing else gives it looks and a shape.
QVPObjectAsset* makeUnit(const std::shared_ptr<QVModelObject>& model) {
    auto unit = std::static_pointer_cast<QVModelObjectAssetUnit>(model);
    return unit->getObstacleAsset() ? QVPObjectAssetUnit::create(model) : nullptr;
}

// This is for classes whose create takes the base model as it is.
template <class Object>
QVPObjectAsset* make(const std::shared_ptr<QVModelObject>& model) {
    return Object::create(model);
}

struct FactoryRow {
    // The type id is read by calling this function during each lookup.
    QVTypeId (*typeId)();
    Maker make;
};

// In the order of the decision.
const FactoryRow kFactoryRows[] = {
    {&QVModelObjectInstance::staticTypeId, &makeInstance},
    {&QVModelObjectAssetUnit::staticTypeId, &makeUnit},
    {&QVModelObjectEntityProxy::staticTypeId, &make<QVPObjectAssetUnitActor>},
    {&QVModelObjectAssetCharacter::staticTypeId, &makeCharacter},
    {&QVModelObjectAssetPowerup::staticTypeId, &makePowerup},
    {&QVModelObjectLight::staticTypeId, &make<QVPObjectAssetLight>},
    {&QVModelObjectLogic::staticTypeId, &make<QVPObjectAssetLogic>},
    {&QVModelObjectTrail::staticTypeId, &make<QVPObjectAssetTrail>},
    {&QVModelObjectFlag::staticTypeId, &make<QVPObjectAssetFlag>},
    {&QVModelObjectPath::staticTypeId, &make<QVPObjectAssetPath>},
    {&QVModelObjectTeleport::staticTypeId, &make<QVPObjectAssetTeleport>},
    {&QVModelObjectGatekeeper::staticTypeId, &make<QVPObjectAssetGatekeeper>},
    {&QVModelObjectMirror::staticTypeId, &make<QVPObjectAssetMirror>},
    {&QVModelObjectParticles::staticTypeId, &make<QVPObjectAssetParticles>},
    {&QVModelObjectScreenJump::staticTypeId, &make<QVPObjectAssetScreenJump>},
};

}  // namespace

// Rows must match the exact type id, so a subclass of a listed class finds no row. The first match
// wins, and a null or unknown model gives nullptr.
QVPObjectAsset* QVPObjectAsset::create(const std::shared_ptr<QVModelObject>& model) {
    if (!model) return nullptr;
    for (const FactoryRow& row : kFactoryRows)
        if (model->typeId() == row.typeId()) return row.make(model);
    return nullptr;
}
