/*
 * Spawns 3D entities when a true signal arrives. The model's spawn text is read as a numeric model
 * id, and the kind of model found picks the path: a unit-actor asset gets a new entity model of
 * its own, and a level section has each of its entity models built directly. Every entity built is
 * emitted on Object. Nothing happens without an owning asset entity in a scene, or for ids naming
 * any other kind of model.
 */
#include "components/QVComponentSpawner.h"

#include <cstdint>
#include <string>

#include "model/QVModelController.h"
#include "model/components/QVLeadingNumber.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/entities/QVModelEntity.h"
#include "model/components/gameplay/QVModelComponentSpawner.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/resources/assets/QVModelAssetUnitActor.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityAssetCc.h"

void QVComponentSpawner::receiveBool(QVComponent*, QVBaseAttribute*, bool value) {
    auto spawner = modelCast<QVModelComponentSpawner>(model());
    // In a world's own compound there is no owning entity to spawn for.
    QVEntityAssetCc* owner = getEntityAsset();
    QVScreenScene3D* scene = owner ? owner->scene() : nullptr;
    if (!value || !spawner || !scene) return;
    // A text that is no number, or one too large for an id, names nothing.
    std::uint32_t id = 0;
    if (!readLeadingNumber(spawner->spawnAsset(), id)) return;
    std::shared_ptr<QVModel> found = QVModelController::shared()->getModelById(id);
    if (auto asset = modelCast<QVModelAssetUnitActor>(found)) spawnAsset(*scene, asset);
    else if (auto section = modelCast<QVModelLevelSection>(found)) spawnSection(*scene, *section);
}

void QVComponentSpawner::spawnAsset(QVScreenScene3D& scene, const std::shared_ptr<QVModelAssetUnitActor>& asset) {
    // The entity model is registered before the entity is made from it and unregistered again if
    // creation fails, so a failed spawn leaves no model behind.
    auto entityModel = std::static_pointer_cast<QVModelEntityAsset>(QVModelEntityAsset::create());
    QVModelController* controller = QVModelController::shared();
    controller->addModel(entityModel);
    entityModel->setAsset(asset);
    QVEntityCc* entity = scene.createEntity(entityModel, &scene, 0, false);
    if (!entity) {
        controller->removeModel(entityModel);
        return;
    }
    // The model lives as long as its entity, not for the rest of the session.
    std::weak_ptr<QVModel> weakModel = entityModel;
    // Captured weakly so the listener takes no ownership of its own; if the model is already gone,
    // nothing is removed.
    entity->addRemovalListener(this, [weakModel](QVEntityCc*) {
        if (auto gone = weakModel.lock()) QVModelController::shared()->removeModel(gone);
    });
    emitObject(modelAttribute("Object"), entity);
}

void QVComponentSpawner::spawnSection(QVScreenScene3D& scene, const QVModelLevelSection& section) {
    // Section children are used as they are, with no new models and no removal listener; children
    // that fail to build are skipped.
    for (const auto& child : section.childrenOfKind<QVModelEntity>())
        if (QVEntityCc* entity = scene.createEntity(child, &scene, 0, false)) emitObject(modelAttribute("Object"), entity);
}
