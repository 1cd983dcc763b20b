// Objects the 2D world makes again elsewhere (teleports) and placement of new objects on the field.
#include <box2d/box2d.h>

#include <cmath>
#include <map>

#include "engine/math/AffineTransform.h"
#include "model/QVModelController.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVModelObjectLabel.h"
#include "objects/QVPObjectAsset.h"
#include "objects/QVPObjectAssetTeleport.h"
#include "objects/QVPObjectText.h"
#include "screens/QVPGameFieldCamera.h"
#include "screens/QVPScreenScene.h"

namespace {

// 180/π converts the radians from atan and atan2 into the degrees used by setRotation.
constexpr float kDegreesPerRadian = 57.29578f;
// The z order used when no source node is given.
constexpr int kSpawnedOutsideZOrder = 1000;

// Zero counts as positive, so a zero matrix entry keeps the scale positive.
float signOf(float value) { return value < 0.0f ? -1.0f : 1.0f; }

// Drops the retains taken in requestTeleport and clears the pointers, so a second call releases
// nothing.
void releaseRequest(QVPScreenScene::PendingObject& request) {
    if (request.object) request.object->release();
    if (request.exit) request.exit->release();
    request.object = nullptr;
    request.exit = nullptr;
}

}  // namespace

// The copy is made later, in processSpawnRequests. The body's damping and velocity are captured
// now; an object without a body keeps 0 damping and no velocity. The object and the exit stay
// retained until the request is handled.
void QVPScreenScene::requestTeleport(QVPObjectAsset* object, engine::Node* exit, const engine::Vec2& position,
                                     float rotation) {
    if (!object) return;
    PendingObject request{object, 0.0f, {}, exit, position, rotation};
    if (const b2Body* body = object->body()) {
        request.linearDamping = body->GetLinearDamping();
        request.velocity = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
    }
    object->retain();
    if (exit) exit->retain();
    pendingObjects_.push_back(request);
}

// The group id is compared as a float with ==. A child must both cast to a teleport and carry the
// teleport flag.
std::vector<QVPObjectAsset*> QVPScreenScene::teleportsInGroup(float groupId) const {
    std::vector<QVPObjectAsset*> found;
    for (engine::Node* child : camera_->getChildren()) {
        auto* teleport = dynamic_cast<QVPObjectAssetTeleport*>(child);
        if (teleport && teleport->typeFlags() == QVPObject::kTeleport && teleport->groupId() == groupId)
            found.push_back(teleport);
    }
    return found;
}

// Each request makes a new object from the same model, placed at the exit or at the stored pose.
// The copy gets back the damping, and the velocity on a non-static body, whose sleep ends if it
// moves. It takes the original's tag and component states, and its linked parts are rebuilt. Each
// request is released whether or not a copy was made.
void QVPScreenScene::processSpawnRequests() {
    // Taken out first: a new object may file requests of its own.
    std::vector<PendingObject> requests;
    requests.swap(pendingObjects_);
    for (PendingObject& request : requests) {
        QVPObjectAsset* copy =
            createObjectInParentSpace(request.object->objectModel(), request.exit, request.position, request.rotation);
        if (copy) {
            if (b2Body* body = copy->body()) {
                body->SetLinearDamping(request.linearDamping);
                if (body->GetType() != b2_staticBody) {
                    if (request.velocity.length() > 0.0f) body->SetAwake(true);
                    body->SetLinearVelocity(b2Vec2(request.velocity.x, request.velocity.y));
                }
            }
            copy->setTag(request.object->getTag());
            copy->copyComponentStates(*request.object);
            rebuildLinkedAssembly(copy, *request.object);
        }
        releaseRequest(request);
    }
}

// Everything linkers chain to the original is made again around the copy,
// shifted as the copy is, and joined as a completed section's linkers are.
void QVPScreenScene::rebuildLinkedAssembly(QVPObjectAsset* copy, const QVPObjectAsset& original) {
    // The tag holds the model id, as set in createObject and copied in processSpawnRequests.
    const auto id = static_cast<std::uint32_t>(original.getTag());
    auto asset = modelKindCast<QVModelObjectAsset>(QVModelController::shared()->getModelById(id));
    if (!asset) return;
    const auto linkers = QVModelLinker::getLinkersOf(asset, true);
    if (linkers.empty()) return;
    // Maps each model to its node, starting with the original's model mapped to the copy, so every
    // model is made at most once and shared ends resolve to the same node.
    std::map<std::shared_ptr<QVModel>, engine::Node*> made{{asset, copy}};
    // A model at (100, 50) with its copy at (400, 50) gives a shift of (300, 0), and every linked
    // part is placed 300 points further.
    const engine::Vec2 shift = copy->getPosition() - asset->getPositionAt(0.0f, 0);
    auto resolve = [&](const std::shared_ptr<QVModelObject>& end) -> engine::Node* {
        if (!end) return nullptr;
        if (auto found = made.find(end); found != made.end()) return found->second;
        engine::Node* node = nullptr;
        // A label is shifted from its own place, as every other part is.
        if (auto label = modelCast<QVModelObjectLabel>(end)) {
            node = addText(label, shift);
        } else if (QVPObjectAsset* object = createObject(end, 0, shift, false)) {
            object->setPhysicsActive(false);
            node = object;
        }
        if (node) made[end] = node;
        return node;
    };
    // All ends are resolved before any link is made, so each joint finds both of its nodes
    // present.
    std::vector<std::pair<const QVModelLinker*, std::pair<engine::Node*, engine::Node*>>> pairs;
    for (const auto& linker : linkers) {
        engine::Node* a = resolve(linker->getObjectA());
        engine::Node* b = resolve(linker->getObjectB());
        if (a && b) pairs.push_back({linker.get(), {a, b}});
    }
    for (const auto& [linker, ends] : pairs) {
        link(*linker, ends.first, ends.second, false);
        // An end shared by several linkers has its physics turned on more than once.
        for (engine::Node* end : {ends.first, ends.second})
            if (auto* object = dynamic_cast<QVPObject*>(end)) object->setPhysicsActive(true);
    }
}

// Atan2 keeps the quadrant: an exit turned by 180 degrees turns the object by 180, not 0.
QVPObjectAsset* QVPScreenScene::createObjectInParentSpace(const std::shared_ptr<QVModelObject>& model,
                                                          engine::Node* parent, const engine::Vec2& position,
                                                          float rotation) {
    // With a parent, the object starts at the origin, so its own transform holds only its scale
    // and rotation. That transform is concatenated with the parent's, and the pose is read back
    // from the matrix: scale is the length of a column, so a = 3 and b = 4 give scaleX 5.
    if (!model) return nullptr;
    QVPObjectAsset* object = QVPObjectAsset::create(model);
    if (!object) return nullptr;
    object->setPosition(engine::Vec2::ZERO);
    camera_->addChild(object, zDepthOf(*model));
    if (parent) {
        const engine::AffineTransform t = engine::AffineTransformConcat(object->getNodeToParentAffineTransform(),
                                                                        parent->getNodeToParentAffineTransform());
        object->setPosition(t.tx, t.ty);
        object->setRotation(std::atan2(-t.b, t.a) * kDegreesPerRadian);
        object->setScaleX(std::sqrt(t.a * t.a + t.b * t.b));
        object->setScaleY(std::sqrt(t.c * t.c + t.d * t.d));
    } else {
        object->setPosition(position);
        object->setRotation(rotation);
    }
    object->setCharacterPart(model->hasSpawner());
    object->setWorldLayer(camera_);
    object->initPhysics(physicsWorld_, true);
    // A character whose body could not be made is dropped.
    if (object->typeFlags() == QVPObject::kCharacter && !object->body()) {
        // Autoreleased: leaving the field is all it takes.
        object->setState(QVPObject::kRemoved);
        object->removeFromParentAndCleanup(true);
        return nullptr;
    }
    object->update(0.0f);
    return object;
}

// Moves the object into the camera with the pose it has relative to the source, mapped into camera
// space. Without a source it keeps its position and is placed at z order 1000.
void QVPScreenScene::nodeTransformInSpace(QVPObject* object, engine::Node* source) {
    if (!object || !camera_) return;
    int zOrder = kSpawnedOutsideZOrder;
    if (source) {
        const engine::AffineTransform toCamera = engine::AffineTransformConcat(
            source->getNodeToWorldAffineTransform(), engine::AffineTransformInvert(camera_->getNodeToWorldAffineTransform()));
        const engine::AffineTransform t = engine::AffineTransformConcat(object->getNodeToParentAffineTransform(), toCamera);
        object->setPosition(t.tx, t.ty);
        // With d = 0 the turn is a quarter either way, which c / d (an infinity) gives exactly.
        const float turn = t.d == 0.0f ? std::atan(t.c / t.d) : std::atan(-t.b / t.a);
        // A result that is not finite, as 0/0 gives, falls back to no rotation.
        object->setRotation(std::isfinite(turn) ? turn * kDegreesPerRadian : 0.0f);
        // The scale signs follow a and d, so a mirrored pose keeps its flip: a = -2 with b = 0
        // gives scaleX -2.
        object->setScaleX(std::sqrt(t.a * t.a + t.b * t.b) * signOf(t.a));
        object->setScaleY(std::sqrt(t.c * t.c + t.d * t.d) * signOf(t.d));
        engine::Node* sourceParent = source->getParent();
        // Adds the z order of the source's parent unless that parent is the camera or missing: an
        // object at 3 under a parent at 5 gets 8.
        zOrder = object->getLocalZOrder() + (sourceParent == camera_ || !sourceParent ? 0 : sourceParent->getLocalZOrder());
    }
    // The retain keeps the object alive while it is moved to the camera.
    object->retain();
    object->removeFromParentAndCleanup(false);
    camera_->addChild(object, zOrder);
    object->setWorldLayer(camera_);
    if (auto* asset = dynamic_cast<QVPObjectAsset*>(object)) asset->initPhysics(physicsWorld_, true);
    object->release();
}
