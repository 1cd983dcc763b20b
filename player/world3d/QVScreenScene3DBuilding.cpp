// The world's entity building: the kinds of entity models, their subtrees,
// pending registration, spawning, cloning, finding and removal.
#include <algorithm>

#include "engine/math/Ray.h"
#include "engine/scene/Camera.h"
#include "model/QVModelController.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/components/entities/QVModelEntityGround.h"
#include "model/components/entities/QVModelEntityLabel.h"
#include "model/components/entities/QVModelEntityLinker.h"
#include "model/components/entities/QVModelLevelPath.h"
#include "model/components/entities/QVModelEntityPointLight.h"
#include "model/components/entities/QVModelEntitySpotLight.h"
#include "model/components/entities/QVModelLightSun.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/resources/assets/QVModelAssetActor.h"
#include "model/resources/assets/QVModelAssetUnitActor.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/entities/QVEntityCameraCc.h"
#include "world3d/entities/QVEntityGroundCc.h"
#include "world3d/entities/QVEntityLabelCc.h"
#include "world3d/entities/QVEntityLevelPathCc.h"
#include "world3d/entities/QVEntityLinkerCc.h"
#include "world3d/entities/QVEntityLightSunCc.h"
#include "world3d/entities/QVEntityPointLightCc.h"
#include "world3d/entities/QVEntitySpotLightCc.h"
#include "world3d/path/QVScenePath.h"
#include "world3d/physics/QVDiscreteDynamicsWorld.h"

namespace {

// Mask set, with true, on each entity that registerPendingEntities or registerPendingEntity
// registers.
constexpr unsigned short kWorldCameraMask = 2;
// Used for both the width and the height of the shadow map pass that buildSun adds.
constexpr int kShadowMapSize = 2048;

// True only when the entity's model is exactly a QVModelEntityLinker; registration uses this to
// single linkers out of each batch.
bool isLinker(const QVEntityCc* entity) { return modelCast<QVModelEntityLinker>(entity->getModel()) != nullptr; }

// The first model below this one of exactly class T, depth first, a child before its own children.
template <class T>
std::shared_ptr<QVModel> findFirstDescendant(const QVModel& model) {
    // Each child is tested before its own subtree is searched, and a whole branch is searched
    // before the next child. For example, with children A (not a sun, but holding one) and then B
    // (a sun), the result is A's sun.
    for (const auto& child : model.children()) {
        if (modelCast<T>(child)) return child;
        if (auto found = findFirstDescendant<T>(*child)) return found;
    }
    // Null when nothing matches; the model passed in is never tested itself.
    return nullptr;
}

}  // namespace

// First match wins.
const QVScreenScene3D::EntityKind QVScreenScene3D::kEntityKinds[] = {
    {&QVModelCamera::staticTypeId, &QVScreenScene3D::buildCamera},
    {&QVModelLightSun::staticTypeId, &QVScreenScene3D::buildSun},
    {&QVModelEntityLinker::staticTypeId, &QVScreenScene3D::buildLinker},
    {&QVModelLevelPath::staticTypeId, &QVScreenScene3D::buildLevelPath},
    {&QVModelEntityAsset::staticTypeId, &QVScreenScene3D::buildAsset},
    {&QVModelEntityLabel::staticTypeId, &QVScreenScene3D::buildLabel},
    {&QVModelEntityPointLight::staticTypeId, &QVScreenScene3D::buildPointLight},
    {&QVModelEntitySpotLight::staticTypeId, &QVScreenScene3D::buildSpotLight},
    {&QVModelEntityGround::staticTypeId, &QVScreenScene3D::buildGround},
};

// Dispatch is on the exact type id. A model of an unlisted entity class builds nothing and yields
// null. sectionId is a local copy that is handed by reference to the builder, which may rewrite it
// before the subtree is built.
QVEntityCc* QVScreenScene3D::createEntity(const std::shared_ptr<QVModel>& model, engine::Node* parent, int sectionId,
                                          bool initial) {
    // A null model, or one that is not an entity, yields null without consulting the table.
    if (!model || !model->isKindOf(QVModelEntity::staticTypeId())) return nullptr;
    for (const EntityKind& kind : kEntityKinds)
        if (model->typeId() == kind.modelType()) return (this->*kind.build)(model, parent, sectionId, initial);
    return nullptr;
}

// Builds entities for the entity children of model, not for model itself. Every one is built as
// initial, so most wait in pendingEntities_ until registration.
void QVScreenScene3D::buildEntities(const std::shared_ptr<QVModel>& model, engine::Node* parent, int sectionId) {
    if (!model) return;
    // The singletons exist before every other entity, wherever their models lie.
    for (auto find : {&findFirstDescendant<QVModelLightSun>, &findFirstDescendant<QVModelCamera>,
                      &findFirstDescendant<QVModelEntityGround>})
        if (auto found = find(*model)) createEntity(found, parent, sectionId, true);
    // Direct children are then built in order, and each builder recurses into its own children. A
    // singleton model that was found above reaches its builder again here or deeper down: the sun
    // builder returns the existing entity, the camera builder re-parents it, and the ground
    // builder returns null.
    for (const auto& child : model->childrenOfKind<QVModelEntity>()) createEntity(child, parent, sectionId, true);
}

// One camera per world: a later camera model moves it under the new parent.
QVEntityCc* QVScreenScene3D::buildCamera(const std::shared_ptr<QVModel>& model, engine::Node* parent, int&, bool) {
    // A null parent means the world itself.
    engine::Node* under = parent ? parent : this;
    if (cameraEntity_) {
        // The retain and release bracket the move, so removing the camera from its old parent
        // cannot drop its last reference.
        cameraEntity_->retain();
        cameraEntity_->removeFromParentAndCleanup(false);
        under->addChild(cameraEntity_);
        cameraEntity_->release();
        // The existing camera is returned, and the new model's children are not built.
        return cameraEntity_;
    }
    // The camera never goes through pendingEntities_. It is in the tree and in entities_ at once,
    // and the registration steps never set its mask or initialise its components.
    cameraEntity_ = QVEntityCameraCc::create(modelCast<QVModelCamera>(model), this);
    under->addChild(cameraEntity_);
    entities_.push_back(cameraEntity_);
    // Keyed by this. forgetSingleton removes the this-keyed listeners when it clears
    // cameraEntity_.
    cameraEntity_->addRemovalListener(this, [this](QVEntityCc* entity) { forgetSingleton(entity); });
    // The camera model's entity children go under the camera node in section 0, whatever section
    // the caller passed.
    for (const auto& child : model->childrenOfKind<QVModelEntity>()) createEntity(child, cameraEntity_->camera(), 0, true);
    return cameraEntity_;
}

// One sun per world, in the tree and listed at once; a later sun model is ignored.
QVEntityCc* QVScreenScene3D::buildSun(const std::shared_ptr<QVModel>& model, engine::Node* parent, int& sectionId, bool) {
    if (sunEntity_) return sunEntity_;
    engine::Node* under = parent ? parent : this;
    sunEntity_ = QVEntityLightSunCc::create(modelCast<QVModelLightSun>(model), this);
    under->addChild(sunEntity_);
    entities_.push_back(sunEntity_);
    // Keyed apart from the pending record's listener, which registration removes.
    sunEntity_->addRemovalListener(&sunEntity_, [this](QVEntityCc* entity) { forgetSingleton(entity); });
    // No shadow map pass is added when the scene is both in essential mode and in 2D mode.
    if (!(sceneModel_->getEssentialMode() && sceneModel_->get2DMode()))
        addShadowmapPass(sunEntity_->shadowCamera(), kShadowMapSize, kShadowMapSize);
    // If the sun is removed before registration, this listener drops its record from
    // pendingEntities_.
    sunEntity_->addRemovalListener(this, [this](QVEntityCc* gone) { forgetPendingEntity(gone); });
    // alreadyAdded is true, so registration only strips the this-keyed listener. The stored parent
    // may be null.
    pendingEntities_.push_back({parent, sunEntity_, true});
    // The sun model's children go under the sun node, with the caller's section.
    buildEntities(model, sunEntity_, sectionId);
    return sunEntity_;
}

QVEntityCc* QVScreenScene3D::buildPointLight(const std::shared_ptr<QVModel>& model, engine::Node* parent,
                                             int& sectionId, bool initial) {
    QVEntityCc* entity = QVEntityPointLightCc::create(modelCast<QVModelEntityPointLight>(model), this);
    // Like every plain entity, it goes through placeNewEntity, which sets section and z order and
    // builds its children.
    placeNewEntity(entity, parent, sectionId, initial);
    return entity;
}

QVEntityCc* QVScreenScene3D::buildSpotLight(const std::shared_ptr<QVModel>& model, engine::Node* parent,
                                            int& sectionId, bool initial) {
    QVEntityCc* entity = QVEntitySpotLightCc::create(modelCast<QVModelEntitySpotLight>(model), this);
    placeNewEntity(entity, parent, sectionId, initial);
    return entity;
}

QVEntityCc* QVScreenScene3D::buildAsset(const std::shared_ptr<QVModel>& model, engine::Node* parent, int& sectionId,
                                        bool initial) {
    auto entityModel = modelCast<QVModelEntityAsset>(model);
    QVEntityAssetCc* entity = QVEntityAssetCc::create(entityModel, this);
    entity->setPhysicsWorld(getPhysicsWorld());
    const auto asset = entityModel->asset();
    // Actors belong to no level section, nor does anything below them.
    if (asset && asset->typeId() == QVModelAssetActor::staticTypeId()) {
        characters_.push_back(entity);
        // sectionId is a reference, so the zero also reaches createEntity's copy. placeNewEntity
        // then gives it to this entity and to its whole subtree.
        sectionId = 0;
    }
    placeNewEntity(entity, parent, sectionId, initial);
    return entity;
}

QVEntityCc* QVScreenScene3D::buildLabel(const std::shared_ptr<QVModel>& model, engine::Node* parent, int& sectionId,
                                        bool initial) {
    QVEntityLabelCc* entity = QVEntityLabelCc::create(modelCast<QVModelEntityLabel>(model), this);
    placeNewEntity(entity, parent, sectionId, initial);
    return entity;
}

// Listed at once; it joins the tree and its ends at the next registration.
QVEntityCc* QVScreenScene3D::buildLinker(const std::shared_ptr<QVModel>& model, engine::Node* parent, int& sectionId,
                                         bool) {
    QVEntityLinkerCc* linker = QVEntityLinkerCc::create(modelCast<QVModelEntityLinker>(model), this);
    // The extra reference is held until registerPendingEntities adds the linker under the world
    // and releases it. That step ignores the parent stored in the record.
    linker->retain();
    pendingEntities_.push_back({parent, linker, false});
    entities_.push_back(linker);
    // Children of the linker model go under the linker node.
    buildEntities(model, linker, sectionId);
    return linker;
}

// Its points are world points already, so it always goes under the world itself.
QVEntityCc* QVScreenScene3D::buildLevelPath(const std::shared_ptr<QVModel>& model, engine::Node*, int& sectionId,
                                            bool) {
    QVEntityLevelPathCc* entity = QVEntityLevelPathCc::create(modelCast<QVModelLevelPath>(model), this);
    // Retained here; serveRecord releases it after its null-parent record adds it under the world.
    entity->retain();
    entity->setSectionId(sectionId);
    // Same rule as placeNewEntity: the model's globalZ is negated, so globalZ 3 gives global z
    // order -3.
    entity->setGlobalZOrder(-entity->getModel()->globalZ());
    pendingEntities_.push_back({nullptr, entity, false});
    // Its children are built with the path as parent, so placeUnderPath gives each of them a
    // placement node on the path.
    buildEntities(model, entity, sectionId);
    return entity;
}

// One ground per world: later ground models build nothing.
QVEntityCc* QVScreenScene3D::buildGround(const std::shared_ptr<QVModel>& model, engine::Node* parent, int& sectionId,
                                         bool initial) {
    if (groundEntity_) return nullptr;
    // groundEntity_ is set before placeNewEntity builds the subtree, so ground models nested below
    // this one build nothing.
    groundEntity_ = QVEntityGroundCc::create(modelCast<QVModelEntityGround>(model), this);
    placeNewEntity(groundEntity_, parent, sectionId, initial);
    return groundEntity_;
}

// Returns parent unchanged unless it is a level path entity. In that case, a new node tagged
// kPlacementTag is placed on the path at the position the path model gives for this entity's model
// id, and that node becomes the entity's parent.
engine::Node* QVScreenScene3D::placeUnderPath(QVEntityCc* entity, engine::Node* parent) const {
    auto* path = dynamic_cast<QVEntityLevelPathCc*>(parent);
    if (!path) return parent;
    engine::Node* placement = engine::Node::create();
    placement->setTag(kPlacementTag);
    // 0 is the position used when the path's model is not a QVModelLevelPath.
    float position = 0.0f;
    if (auto model = modelCast<QVModelLevelPath>(path->getModel())) model->childPosition(entity->getModel()->id(), position);
    path->placeOnPath(placement, position);
    // The placement node joins the path at once, even when the entity itself waits as pending.
    path->addChild(placement);
    return placement;
}

// There are two routes. Initial entities are retained and queued to be added at registration.
// Others join the tree now, and their record only marks them for the later component setup.
void QVScreenScene3D::placeNewEntity(QVEntityCc* entity, engine::Node* parent, int sectionId, bool initial) {
    entity->setSectionId(sectionId);
    // Negated: globalZ 5 gives global z order -5, which orders below globalZ 2, which gives -2.
    entity->setGlobalZOrder(-entity->getModel()->globalZ());
    parent = placeUnderPath(entity, parent);
    if (initial) {
        // The extra reference keeps the entity alive while it is outside the tree; serveRecord
        // releases it after adding it.
        entity->retain();
        pendingEntities_.push_back({parent, entity, false});
    } else {
        (parent ? parent : this)->addChild(entity);
        // If the entity is removed before registration, its record is dropped. serveRecord removes
        // this listener when the record is served.
        entity->addRemovalListener(this, [this](QVEntityCc* gone) { forgetPendingEntity(gone); });
        pendingEntities_.push_back({parent, entity, true});
    }
    // Children are built after the entity is placed, with this entity as their parent and the same
    // section.
    buildEntities(entity->getModel(), entity, sectionId);
}

// --- Registration ---

void QVScreenScene3D::serveRecord(const QVPendingEntity& record) {
    // An entity added at build time only loses its this-keyed listeners. Any other entity is
    // added, with a null parent meaning the world, and gives up the reference taken when it was
    // queued.
    if (record.alreadyAdded) {
        record.entity->removeListeners(this);
        return;
    }
    (record.parent ? record.parent : this)->addChild(record.entity);
    record.entity->release();
}

// The sun and linkers were listed when they were built.
void QVScreenScene3D::listEntity(QVEntityCc* entity) {
    // Prevents a second entry for entities already put in entities_ by their builders.
    if (entity != sunEntity_ && !isLinker(entity)) entities_.push_back(entity);
}

// Both ends are looked up by model id only among this batch's records, so an end registered in an
// earlier step is not found. Both ends must be asset entities; otherwise nothing is set on the
// linker or on either end.
void QVScreenScene3D::connectLinker(QVEntityLinkerCc* linker, const std::vector<QVPendingEntity>& batch) {
    auto model = modelCast<QVModelEntityLinker>(linker->getModel());
    QVEntityCc* a = model ? findPendingEntity(model->entityA(), batch) : nullptr;
    QVEntityCc* b = model ? findPendingEntity(model->entityB(), batch) : nullptr;
    auto* assetA = dynamic_cast<QVEntityAssetCc*>(a);
    auto* assetB = dynamic_cast<QVEntityAssetCc*>(b);
    if (!assetA || !assetB) return;
    linker->setEntities(assetA, assetB);
    // The link is recorded on both entities, each pointing at the other.
    a->addLinkedEntity(b);
    b->addLinkedEntity(a);
}

void QVScreenScene3D::registerPendingEntities() {
    // Records made while these are served wait for the next step.
    std::vector<QVPendingEntity> batch;
    batch.swap(pendingEntities_);
    for (const QVPendingEntity& record : batch) {
        // connectLinker searches the whole batch, so a linker finds its ends whether their records
        // come before or after its own.
        if (auto* linker = isLinker(record.entity) ? static_cast<QVEntityLinkerCc*>(record.entity) : nullptr) {
            connectLinker(linker, batch);
            // Always added under the world, whatever parent its record names; the release balances
            // the retain in buildLinker.
            addChild(linker);
            linker->release();
            continue;
        }
        // Served first so that it is in the tree before it is listed.
        serveRecord(record);
        listEntity(record.entity);
    }
    for (const QVPendingEntity& record : batch) {
        // Every entity of the batch, linkers included, gets the world camera mask before any
        // components are initialised.
        record.entity->setCameraMask(kWorldCameraMask, true);
        if (!isLinker(record.entity)) record.entity->initComponents();
    }
    // Linkers join bodies that exist only once every other entity of the batch is initialised.
    for (const QVPendingEntity& record : batch) {
        if (isLinker(record.entity)) record.entity->initComponents();
        else if (auto* asset = dynamic_cast<QVEntityAssetCc*>(record.entity)) asset->startComponents();
    }
}

// Registers one entity ahead of its batch. Its record is removed, and it goes through the same
// serve, list, mask, init and start steps as a batch member.
void QVScreenScene3D::registerPendingEntity(QVEntityCc* entity) {
    auto found = std::find_if(pendingEntities_.begin(), pendingEntities_.end(),
                              [entity](const QVPendingEntity& record) { return record.entity == entity; });
    // A linker connects with its batch at the next step; dropping its record would leak it.
    if (found == pendingEntities_.end() || isLinker(entity)) return;
    // Copied before erase, because erasing invalidates found.
    const QVPendingEntity record = *found;
    pendingEntities_.erase(found);
    serveRecord(record);
    listEntity(entity);
    entity->setCameraMask(kWorldCameraMask, true);
    entity->initComponents();
    if (auto* asset = dynamic_cast<QVEntityAssetCc*>(entity)) asset->startComponents();
}

// Removes only the first record for the entity. As a removal listener, it keeps a removed entity
// from being served later.
void QVScreenScene3D::forgetPendingEntity(QVEntityCc* entity) {
    auto found = std::find_if(pendingEntities_.begin(), pendingEntities_.end(),
                              [entity](const QVPendingEntity& record) { return record.entity == entity; });
    if (found != pendingEntities_.end()) pendingEntities_.erase(found);
}

// Matches by model id rather than by pointer, and returns the first record that matches. Records
// whose entity has no model are skipped.
QVEntityCc* QVScreenScene3D::findPendingEntity(const std::shared_ptr<QVModel>& model,
                                               const std::vector<QVPendingEntity>& records) {
    if (!model) return nullptr;
    for (const QVPendingEntity& record : records)
        if (record.entity->getModel() && record.entity->getModel()->id() == model->id()) return record.entity;
    return nullptr;
}

// --- Spawning and cloning ---

QVEntityCc* QVScreenScene3D::spawnEntity(const std::shared_ptr<QVModelAsset>& asset, engine::Node* parent,
                                         bool global) {
    // Wraps the asset in a new entity model and builds it as non-initial, so it joins the tree at
    // once while its record waits for registration.
    if (!asset) return nullptr;
    auto model = std::static_pointer_cast<QVModelEntityAsset>(QVModelEntityAsset::create());
    model->setAsset(asset);
    // The parent defaults to the world, so placeNewEntity never gets a null parent from here.
    // global forces section 0; otherwise spawnSectionId picks the section.
    return createEntity(model, parent ? parent : this, global ? 0 : spawnSectionId(parent), false);
}

// The parent entity's section, else the section whose root node the parent is, else the path's current one.
int QVScreenScene3D::spawnSectionId(const engine::Node* parent) const {
    if (const auto* parentEntity = dynamic_cast<const QVEntityCc*>(parent)) return parentEntity->sectionId();
    // With no scene path, every non-entity parent gives section 0.
    if (!scenePath_) return 0;
    if (scenePath_->hasSectionNode(parent)) return scenePath_->getSectionIdOfNode(parent);
    return scenePath_->getCurrentSectionId();
}

QVEntityLinkerCc* QVScreenScene3D::createLinker() {
    // Built as initial, so it waits in pendingEntities_. Nothing here sets its ends; connectLinker
    // reads them from the model when the batch is registered.
    const int sectionId = scenePath_ ? scenePath_->getCurrentSectionId() : 0;
    return static_cast<QVEntityLinkerCc*>(createEntity(QVModelEntityLinker::create(), this, sectionId, true));
}

QVEntityCc* QVScreenScene3D::spawnEntityByName(const std::string& name, engine::Node* parent, bool global) {
    QVModelController* controller = QVModelController::shared();
    // Unit actors are searched before actors, so a unit actor with the same name wins. Within each
    // list, the first match is used.
    for (const auto& unit : controller->getModels<QVModelAssetUnitActor>())
        if (unit->name() == name) return spawnEntity(unit, parent, global);
    for (const auto& actor : controller->getModels<QVModelAssetActor>())
        if (actor->name() == name) return spawnEntity(actor, parent, global);
    return nullptr;
}

QVEntityCc* QVScreenScene3D::cloneEntity(QVEntityCc* entity, engine::Node* parent) {
    auto source = entity ? modelKindCast<QVModelEntityAsset>(entity->getModel()) : nullptr;
    if (!source) return nullptr;
    // Only an entity whose model passes modelKindCast to QVModelEntityAsset gets this far; its
    // model is copied for the clone.
    auto copy = QVModel::makeModel<QVModelEntityAsset>(*source);
    // Built as initial in section 0, so the transform below is set while the clone still waits in
    // pendingEntities_.
    QVEntityCc* clone = createEntity(copy, parent ? parent : this, 0, true);
    if (!clone) return nullptr;
    engine::Mat4 transform = entity->getNodeToWorldTransform();
    // The source's world transform is made local to parent by multiplying with the inverse of the
    // parent's world transform. For example, a parent at world x 10 and a source at world x 15
    // give local x 5. With no parent, the world transform is used as is under the world.
    if (parent) transform = parent->getNodeToWorldTransform().getInversed() * transform;
    engine::Vec3 scale;
    engine::Quaternion rotation;
    engine::Vec3 translation;
    transform.decompose(&scale, &rotation, &translation);
    clone->setPosition3D(translation);
    clone->setRotationQuat(rotation);
    clone->setScaleX(scale.x);
    clone->setScaleY(scale.y);
    clone->setScaleZ(scale.z);
    // Local z order is copied from the source; global z order comes from the copied model in
    // placeNewEntity.
    clone->setLocalZOrder(entity->getLocalZOrder());
    return clone;
}

// --- Finding and removal ---

std::vector<QVEntityCc*> QVScreenScene3D::findEntitiesByAssetName(const std::string& name) const {
    // Asset entities match on their asset's name, and all other entities on their model's own
    // name. Results follow the order of entities_.
    std::vector<QVEntityCc*> found;
    for (QVEntityCc* entity : entities_) {
        if (auto assetEntity = modelCast<QVModelEntityAsset>(entity->getModel())) {
            // An entity of no asset has no name to match.
            const auto asset = assetEntity->asset();
            if (asset && asset->name() == name) found.push_back(entity);
        } else if (entity->getModel() && entity->getModel()->name() == name) {
            found.push_back(entity);
        }
    }
    return found;
}

std::vector<std::pair<QVEntityAssetCc*, engine::Vec3>> QVScreenScene3D::rayTest(const engine::Vec3& from,
                                                                                const engine::Vec3& to) const {
    // Only asset entities are tested, and hits are kept in entities_ order, not sorted by
    // distance.
    std::vector<std::pair<QVEntityAssetCc*, engine::Vec3>> hits;
    const engine::Vec3 direction = (to - from).getNormalized();
    // limit is the segment's length, so hits past to are dropped. For example, from (0,0,0) to
    // (0,0,10) gives limit 10, and a hit at distance 4 yields the point (0,0,4).
    const float limit = from.distance(to);
    const engine::Ray ray(from, direction);
    for (QVEntityCc* entity : entities_) {
        if (!modelCast<QVModelEntityAsset>(entity->getModel())) continue;
        auto* asset = static_cast<QVEntityAssetCc*>(entity);
        float distance = 0.0f;
        if (asset->rayHit(ray, distance) && distance <= limit) hits.emplace_back(asset, from + direction * distance);
    }
    return hits;
}

void QVScreenScene3D::removeEntity(engine::Node* node, bool detach) {
    if (!node) return;
    // Only the first matching entry is erased from characters_.
    auto character = std::find(characters_.begin(), characters_.end(), node);
    if (character != characters_.end()) characters_.erase(character);
    const std::vector<engine::Node*> children = node->getChildren();
    // Depth first: children are unlisted before the node itself. Only the top node is detached;
    // its children leave with it.
    for (engine::Node* child : children) removeEntity(child, false);
    if (auto* entity = dynamic_cast<QVEntityCc*>(node)) {
        entities_.remove(entity);
        // Clears the camera, sun or ground slot if this entity fills it.
        forgetSingleton(entity);
    }
    if (detach) node->removeFromParent();
}

// Each slot is cleared only if it holds this entity. Clearing the sun also drops the shadow map
// pass added in buildSun.
void QVScreenScene3D::forgetSingleton(const QVEntityCc* entity) {
    if (entity == cameraEntity_) {
        cameraEntity_->removeListeners(this);
        cameraEntity_ = nullptr;
    }
    if (entity == sunEntity_) {
        // Only the &sunEntity_-keyed listener goes here, matching the key buildSun used for it.
        sunEntity_->removeListeners(&sunEntity_);
        sunEntity_ = nullptr;
        dropShadowmapPass();
    }
    if (entity == groundEntity_) groundEntity_ = nullptr;
}
