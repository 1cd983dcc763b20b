/*
 * Builds a world entity from an entity-asset model, attaches the model's components and keeps a
 * list of its mesh (3D animation) components that follows components as they are created and
 * removed. The constructor also names the node after the asset, makes its script twin and
 * subscribes to the physics component's brain events, and the destructor removes those listeners.
 * Each update runs the entity, then the compound, then, for the 2D form, the tracked object's
 * animation. During the shadow pass, visiting hides meshes that should not cast and shows them
 * again afterwards. The box helpers merge component boxes in model units: position divided by the
 * world scale.
 */
#include "world3d/entities/QVEntityAssetCc.h"

#include <algorithm>
#include <limits>

#include "components/QVBrainEventBus.h"
#include "components/QVComponent.h"
#include "components/QVComponentAnimation.h"
#include "components/QVComponentAnimation3D.h"
#include "components/QVComponentPhysics3D.h"
#include "engine/math/Ray.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/animation/QVModelComponentAnimation3D.h"
#include "model/components/physics/QVModelComponentBrainEvent.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/objects/QVBaseModelObject.h"
#include "model/objects/screens/QVModelScene.h"
#include "script/QVScriptClasses.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/render/QVShadowmapPass.h"
#include "engine/3d/Sprite3D.h"

namespace {

// A component counts as a mesh only when its model's type id is the 3D animation model's; a
// component without a model never does.
bool isMesh(const QVComponent* component) {
    return component->model() && component->model()->typeId() == QVModelComponentAnimation3D::staticTypeId();
}

// A flat world draws by global depth, so its components get depths of their own.
bool ordersByDepth(const QVScreenScene3D* scene) {
    // Without a scene the depths are still spread, so the 2D form on a screen orders its
    // components.
    if (!scene) return true;
    const auto& model = scene->getModel();
    return model && model->getEssentialMode() && model->get2DMode();
}

// The world box of a component that has one: mesh and 2D animation components.
bool componentWorldBox(const QVComponent* component, engine::AABB& box) {
    // Any other kind of component has no box; false is returned and the box is left as it was.
    if (const auto* mesh = dynamic_cast<const QVComponentAnimation3D*>(component)) box = mesh->worldAABB();
    else if (const auto* animation = dynamic_cast<const QVComponentAnimation*>(component)) box = animation->worldAABB();
    else return false;
    return true;
}

}  // namespace

QVEntityAssetCc* QVEntityAssetCc::create(const std::shared_ptr<QVModelEntityAsset>& model, QVScreenScene3D* scene) {
    auto* entity = new QVEntityAssetCc(model, scene);
    entity->autorelease();
    return entity;
}

QVEntityAssetCc* QVEntityAssetCc::createForObject(const std::shared_ptr<QVBaseModelObject>& object,
                                                  QVScreenScene3D* scene) {
    // A null object, or one without entity-asset children, gives an entity whose model is null.
    std::shared_ptr<QVModelEntityAsset> model;
    if (object) {
        const auto assets = object->childrenOfKind<QVModelEntityAsset>();
        if (!assets.empty()) model = assets.front();
    }
    auto* entity = new QVEntityAssetCc(model, scene);
    entity->autorelease();
    // Placement runs after construction, so the components already exist when the node first
    // moves, and setting the object turns on stepObject in update.
    if (object) entity->placeByObject(object);
    return entity;
}

QVEntityAssetCc::QVEntityAssetCc(const std::shared_ptr<QVModelEntityAsset>& model, QVScreenScene3D* scene)
    : QVEntityCc(model, scene), QVCompound(model, scene, MakeComponents::ByOwner) {
    // Made once the entity is whole, so its components find it (and its world) as they attach.
    addModelComponents();
    // Only the components made here are scanned; later ones join the list through createComponent.
    for (QVComponent* component : components())
        if (isMesh(component)) meshComponents_.push_back(component);
    const auto asset = model ? model->asset() : nullptr;
    // A null model or asset leaves the node with an empty name.
    setName(asset ? asset->name() : std::string());
    createJsObject(QVScriptClassId::Entity, this);
    // The destructor calls this with false, which removes the same listeners.
    registerBrainEvents(true);
}

QVEntityAssetCc::~QVEntityAssetCc() { registerBrainEvents(false); }

void QVEntityAssetCc::registerBrainEvents(bool listen) {
    QVComponentPhysics3D* physics = findPhysics3DComponent(components());
    // An entity with no physics component, or with one that has no brain events, registers
    // nothing.
    if (!physics || !physics->hasBrainEvents()) return;
    auto physicsModel = modelCast<QVModelComponentPhysics3D>(physics->model());
    QVBrainEventBus* bus = QVBrainEventBus::getInstance();
    for (const auto& brainEvent : physicsModel->brainEvents()) {
        if (listen) bus->addListener(this, brainEvent->eventModel());
        else bus->removeListener(this, brainEvent->eventModel());
    }
}

void QVEntityAssetCc::update(float dt) {
    QVEntityCc::update(dt);
    QVCompound::update(dt);
    // Only the 2D form has an object, so only it follows that object's animation.
    if (objectModel_) stepObject(dt);
}

void QVEntityAssetCc::initComponents() { QVCompound::initComponents(); }

QVComponent* QVEntityAssetCc::createComponent(const std::string& kind, const std::string& name) {
    QVComponent* component = QVCompound::createComponent(kind, name);
    if (!component) return nullptr;
    // A new component starts at the entity's own global depth; setGlobalZOrder spreads the depths
    // later.
    component->setGlobalDepth(getGlobalZOrder());
    if (isMesh(component)) meshComponents_.push_back(component);
    return component;
}

void QVEntityAssetCc::removeComponent(QVComponent* component) {
    // The null check keeps isMesh from dereferencing a null component; the compound still receives
    // the call.
    if (component && isMesh(component)) std::erase(meshComponents_, component);
    QVCompound::removeComponent(component);
}

void QVEntityAssetCc::setGlobalZOrder(float z) {
    // In a world that is not flat the call is ignored entirely, so the node's own global order is
    // not changed either.
    if (!ordersByDepth(scene())) return;
    engine::Node::setGlobalZOrder(z);
    std::vector<QVComponent*> sorted = components();
    // A stable sort keeps components of equal depth in their list order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QVComponent* a, const QVComponent* b) { return a->depth() < b->depth(); });
    float depth = z;
    // Each component gets the depth returned by the previous one plus 0.0001; if each returns the
    // depth it was given, z = 5 with three components gives 5.0001, 5.0002 and 5.0003.
    for (QVComponent* component : sorted) depth = component->setGlobalDepth(depth + 0.0001f);
}

void QVEntityAssetCc::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    if (!drawsShadowPass()) {
        QVEntityCc::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The hidden sprites are made visible again right after the visit, so only this pass skips
    // them; sprites that were already invisible are not in the list and stay hidden.
    const std::vector<engine::Node*> hidden = hideNonCasters();
    QVEntityCc::visit(renderer, parentTransform, parentFlags);
    for (engine::Node* node : hidden) node->setVisible(true);
}

bool QVEntityAssetCc::drawsShadowPass() const {
    // Needs a scene and a current pass; the pass is recognised by its type id.
    return scene() && scene()->currentPass() && scene()->currentPass()->getTypeId() == QVShadowmapPass::staticTypeId();
}

std::vector<engine::Node*> QVEntityAssetCc::hideNonCasters() const {
    std::vector<engine::Node*> hidden;
    for (QVComponent* component : meshComponents_) {
        auto* mesh = dynamic_cast<QVComponentAnimation3D*>(component);
        if (!mesh || !mesh->sprite()) continue;
        // Blended meshes are hidden even when they cast shadows.
        if (mesh->castShadow() && !mesh->isBlended()) continue;
        if (!mesh->sprite()->isVisible()) continue;
        mesh->sprite()->setVisible(false);
        hidden.push_back(mesh->sprite());
    }
    return hidden;
}

void QVEntityAssetCc::setShadowsEnabled(bool enabled) {
    for (QVComponentAnimation3D* mesh : findAnimation3DComponents(components())) {
        // Enabling keeps each mesh's own receive setting and sets the second flag; disabling
        // clears both.
        if (enabled) mesh->setReceiveShadows(mesh->receiveShadow(), true);
        else mesh->setReceiveShadows(false, false);
    }
}

void QVEntityAssetCc::forceInit() {
    // Without a scene nothing is registered.
    if (scene()) scene()->registerPendingEntity(this);
}

// --- Boxes ---

engine::Mat4 QVEntityAssetCc::modelUnitTransform(const engine::Node& node) {
    // Dividing the position by the world scale puts the boxes in model units; rotation and scale
    // are used as they are.
    engine::Mat4 transform = engine::Mat4::createTranslation(node.getPosition3D() / kWorldScale);
    transform.rotate(node.getRotationQuat());
    transform.scale(node.getScaleX(), node.getScaleY(), node.getScaleZ());
    return transform;
}

engine::Mat4 QVEntityAssetCc::worldModelUnitTransform() const {
    engine::Mat4 transform = modelUnitTransform(*this);
    // Each ancestor's transform is multiplied on the left, so the root's is applied last; with a
    // scale of 50, a parent at x 100 and this node at x 50 put the origin at 3 model units.
    for (const engine::Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent())
        transform = modelUnitTransform(*ancestor) * transform;
    return transform;
}

engine::AABB QVEntityAssetCc::localAABB() const {
    engine::AABB box;
    // Components without a box add nothing; with none the box stays as constructed.
    for (const QVComponent* component : components()) {
        if (const auto* mesh = dynamic_cast<const QVComponentAnimation3D*>(component))
            box.merge(mesh->transformedAABB());
        else if (const auto* animation = dynamic_cast<const QVComponentAnimation*>(component))
            box.merge(animation->transformedAABB());
    }
    return box;
}

// Only this node's transform is applied; worldAABB also applies the ancestors'.
engine::AABB QVEntityAssetCc::transformedAABB() const { return localAABB().getTransformed(modelUnitTransform(*this)); }

engine::OBB QVEntityAssetCc::transformedOBB() const {
    // The oriented box is built from the local box and then transformed, so it keeps a rotation
    // that an axis-aligned box would widen.
    engine::OBB box(localAABB());
    box.transform(modelUnitTransform(*this));
    return box;
}

engine::AABB QVEntityAssetCc::worldAABB() const { return localAABB().getTransformed(worldModelUnitTransform()); }

engine::OBB QVEntityAssetCc::worldOBB() const {
    engine::OBB box(localAABB());
    box.transform(worldModelUnitTransform());
    return box;
}

bool QVEntityAssetCc::rayHit(const engine::Ray& ray, float& distance) const {
    // Starting at the largest float lets the first hit always replace it.
    distance = std::numeric_limits<float>::max();
    bool hit = false;
    for (const QVComponent* component : components()) {
        engine::AABB box;
        float along = 0.0f;
        // Components without a box or with an empty box are skipped; along receives the distance
        // at which the ray meets the box.
        if (!componentWorldBox(component, box) || box.isEmpty() || !ray.intersects(box, &along)) continue;
        hit = true;
        // The smallest distance is kept: hits at 8 and 3 leave 3.
        distance = std::min(distance, along);
    }
    return hit;
}

// --- The 2D form ---

void QVEntityAssetCc::placeByObject(const std::shared_ptr<QVBaseModelObject>& object) {
    objectModel_ = object;
    // Time 0 in state 0 is the starting pose; the last values let stepObject apply only what
    // changes.
    lastPosition_ = object->getPositionAt(0.0f, 0);
    lastRotation_ = object->getRotationAt(0.0f, 0);
    lastScale_ = object->getScaleAt(0.0f, 0);
    setPosition(lastPosition_);
    setRotation(lastRotation_);
    setScaleX(lastScale_.x);
    setScaleY(lastScale_.y);
    // The object's Z-depth attribute, when it has one, sets the local order.
    if (object->zDepthAttribute()) setLocalZOrder(object->zDepthAttribute()->value());
}

QVEntityAssetCc::ObjectOffsets QVEntityAssetCc::offsetsFromObject() const {
    ObjectOffsets offsets;
    // Subtracting the object's offset at the current time and state leaves what other code added:
    // a node at x 30 with an offset of 10 keeps 20.
    offsets.position = getPosition() - objectModel_->getPositionOffsetAt(objectTime_, objectState_);
    offsets.rotation = getRotation() - objectModel_->getRotationOffsetAt(objectTime_, objectState_);
    offsets.scale = engine::Vec2(getScaleX(), getScaleY()) - objectModel_->getScaleOffsetAt(objectTime_, objectState_);
    return offsets;
}

// Only the change of the object's own animation is applied: whatever else moved the node stays.
void QVEntityAssetCc::stepObject(float dt) {
    // The kept part is measured before the clock advances, against the pose the node was given at
    // the old time.
    const ObjectOffsets kept = offsetsFromObject();
    objectTime_ += dt;
    const engine::Vec2 position = objectModel_->getPositionAt(objectTime_, objectState_);
    // When the sampled value is unchanged the node is not written at all.
    if (position != lastPosition_) {
        lastPosition_ = position;
        // The new position is the kept part plus the offset at the new time: kept 20 with the
        // offset going from 10 to 15 moves the node from 30 to 35.
        setPosition(kept.position + objectModel_->getPositionOffsetAt(objectTime_, objectState_));
    }
    const float rotation = objectModel_->getRotationAt(objectTime_, objectState_);
    if (rotation != lastRotation_) {
        lastRotation_ = rotation;
        setRotation(objectModel_->getRotationOffsetAt(objectTime_, objectState_) + kept.rotation);
    }
    const engine::Vec2 scale = objectModel_->getScaleAt(objectTime_, objectState_);
    if (scale != lastScale_) {
        lastScale_ = scale;
        const engine::Vec2 applied = kept.scale + objectModel_->getScaleOffsetAt(objectTime_, objectState_);
        setScaleX(applied.x);
        setScaleY(applied.y);
    }
}

void QVEntityAssetCc::setObjectState(int state) {
    if (!objectModel_) return;
    // The offsets are read under the old state before it changes, so the node keeps its extra
    // moves across the switch.
    const ObjectOffsets kept = offsetsFromObject();
    objectState_ = state;
    // A new state restarts the object's clock at 0.
    objectTime_ = 0.0f;
    setPosition(objectModel_->getPositionOffsetAt(0.0f, state) + kept.position);
    setRotation(objectModel_->getRotationOffsetAt(0.0f, state) + kept.rotation);
    const engine::Vec2 scale = objectModel_->getScaleOffsetAt(0.0f, state) + kept.scale;
    setScaleX(scale.x);
    setScaleY(scale.y);
}
