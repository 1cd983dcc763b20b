/*
 * Builds the Entity script class over QVEntityAssetCc nodes. It has no constructor native, and its
 * method table holds natives that fetch the entity from the this-object, check their arguments,
 * then read or change the node. Most zero-argument getters share withEntity. The position and
 * rotation setters call syncPhysics afterwards, so that a dynamic body takes the new transform.
 * Removal and brain-event callbacks keep the script function in a shared RootedFunction captured
 * by a lambda, so the function stays rooted for as long as the listener holds that lambda.
 */
#include "script/api/QVScriptApiClasses.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <js/CallAndConstruct.h>
#include <js/Conversions.h>

#include "components/QVComponent.h"
#include "components/QVComponentAnimation.h"
#include "components/QVComponentAnimation3D.h"
#include "components/QVComponentPhysics3D.h"
#include "components/QVComponentSubScene.h"
#include "engine/math/AABB.h"
#include "engine/math/Color4B.h"
#include "engine/math/Mat4.h"
#include "engine/math/OBB.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/physics/QVModelComponentBrainEvent.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/resources/assets/QVModelAssetActor.h"
#include "objects/QVPAnimationObject.h"
#include "screens/QVPScreenUi.h"
#include "screens/QVPScreenUiController.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptFunction.h"
#include "script/QVScriptModelHandle.h"
#include "script/QVScriptNative.h"
#include "script/QVScriptRuntime.h"
#include "script/api/QVSoundLevelSectorClasses.h"
#include "world3d/QVCompound.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/entities/QVEntityCameraCc.h"
#include "world3d/path/QVScenePath.h"

// A 3D asset entity: identity, hierarchy, components, brain events, transform,
// bounds and appearance. Positions cross in scene units: the node holds 50 times
// what scripts read and write; scales cross as the node holds them.

namespace {

constexpr QVScriptClassId kEntity = QVScriptClassId::Entity;
// Setters multiply by kScale and getters divide by it. For example, a node at (2·kScale, 0, 0)
// reads as (2, 0, 0).
constexpr float kScale = QVEntityCc::kWorldScale;

// Null when the this-object holds no entity, and every native then returns false.
QVEntityAssetCc* selfEntity(const QVNativeCall& call) { return call.self<QVEntityAssetCc>(kEntity); }

// The first physics component that QVCompound finds among the entity's components, or null when it
// has none.
QVComponentPhysics3D* bodyOf(const QVEntityAssetCc& entity) {
    return QVCompound::findPhysics3DComponent(entity.components());
}

// Only a dynamic body takes the node's transform; the others lead or stay.
void syncPhysics(const QVEntityAssetCc& entity) {
    QVComponentPhysics3D* body = bodyOf(entity);
    // The body type is compared as the string "kDynamic". Any other type, or no body at all,
    // leaves the body as it is.
    if (body && body->objectType() == "kDynamic") body->syncBodyTransform();
}

// The shape of most natives: the count text, then the entity.
template <class Work>
bool withEntity(JSContext* cx, unsigned argc, JS::Value* vp, const Work& work) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    QVEntityAssetCc* entity = selfEntity(call);
    // The work runs only after the count check and the entity lookup both pass, and its result is
    // the native's result.
    return entity && work(call, *entity);
}

// A script function called without arguments, its result as a boolean (false
// when the call failed).
class RootedFunction {
public:
    // The function is wrapped in a QVScriptFunction bound to the context's global object, and that
    // wrapper holds it for the RootedFunction's lifetime.
    RootedFunction(QVBaseScriptContext* context, JSObject* function)
        : function_(context->globalObject(), JS::ObjectValue(*function)) {}

    // Without a current runtime nothing is called and the answer is false. Otherwise a failed
    // call, or a falsy result under ToBoolean, is false.
    bool call() {
        QVScriptRuntime* runtime = QVScriptRuntime::current();
        if (!runtime) return false;
        JS::RootedValue result(runtime->context());
        return function_.call(JS::HandleValueArray::empty(), &result) && JS::ToBoolean(result);
    }

private:
    QVScriptFunction function_;
};

// --- identity ---

bool id(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        const auto model = entity.getModel();
        // An entity without a model reports id 0.
        return call.returnNumber(model ? static_cast<double>(model->id()) : 0.0);
    });
}

std::shared_ptr<QVModelAsset> assetOf(const QVEntityAssetCc& entity) {
    // Only entity-asset models carry an asset. Any other model, or none, gives null, which name()
    // turns into an empty string.
    const auto model = std::dynamic_pointer_cast<QVModelEntityAsset>(entity.getModel());
    return model ? model->asset() : nullptr;
}

bool name(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        const auto asset = assetOf(entity);
        return call.returnString(asset ? asset->name() : std::string());
    });
}

bool model(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        return call.returnObject(modelHandleToJs(*call.context(), QVScriptClassId::EntityModel, entity.getModel()));
    });
}

bool isCharacter(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        const auto asset = assetOf(entity);
        // Exact type id equality, so only an asset whose type is the actor type counts as a
        // character.
        return call.returnBool(asset && asset->typeId() == QVModelAssetActor::staticTypeId());
    });
}

bool level(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        // The sector object is built from the entity's section id alone.
        return call.returnObject(levelSectorToJs(*call.context(), entity.sectionId()));
    });
}

bool levelName(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        // Without a scene or a scene path, the name is an empty string.
        const QVScenePath* path = entity.scene() ? entity.scene()->getScenePath() : nullptr;
        return call.returnString(path ? path->getSectionName(entity.sectionId()) : std::string());
    });
}

// The camera entity's own twin, so the object never outlives its camera.
bool camera(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        QVEntityCameraCc* chosen = nullptr;
        QVPScreenUi* screen = QVPScreenUiController::getInstance()->currentUi();
        // The UI camera is used only when the entity has an object model and a UI screen is
        // current. If either is missing, the scene camera is used.
        if (entity.objectModel() && screen) chosen = dynamic_cast<QVEntityCameraCc*>(screen->uiCamera());
        else if (entity.scene()) chosen = entity.scene()->getCameraEntity();
        return call.returnObject(twinOf(chosen));
    });
}

// --- lifetime ---

bool remove(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        // Only marks the entity, so the node is not detached within this call.
        entity.markRemoved();
        return call.returnNothing();
    });
}

// The function is called once, without arguments, when the entity goes; its roots go with it.
bool addRemoveCallback(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - callback function")) return false;
    QVEntityAssetCc* entity = selfEntity(call);
    if (!entity) return false;
    // A missing or non-callable argument is ignored silently rather than reported.
    if (!call.isObject(0) || !JS::IsCallable(&call.arg(0).toObject())) return call.returnNothing();
    // The raw pointer keys the listener. The lambda owns the shared_ptr, so the RootedFunction
    // lives as long as the listener keeps the lambda.
    auto function = std::make_shared<RootedFunction>(call.context(), &call.arg(0).toObject());
    // The callback's boolean result is discarded.
    entity->addRemovalListener(function.get(), [function](QVEntityCc*) { function->call(); });
    return call.returnNothing();
}

bool forceInit(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        entity.forceInit();
        return call.returnNothing();
    });
}

// --- hierarchy ---

bool parent(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        // A parent that is not a QVEntityCc, or no parent at all, gives null to twinOf.
        return call.returnObject(twinOf(dynamic_cast<QVEntityCc*>(entity.getParent())));
    });
}

// Asset entities from index 0 in order; the others count in the length and leave holes at the end.
template <class T>
bool returnAssetEntities(const QVNativeCall& call, const std::vector<T*>& items) {
    // Only asset entities are kept. For children [asset A, camera, asset B], the array has length
    // 3 with A at 0, B at 1 and a hole at 2.
    std::vector<const QVJsObject*> assets;
    for (T* item : items)
        if (auto* asset = dynamic_cast<QVEntityAssetCc*>(item)) assets.push_back(asset);
    return call.returnObject(newTwinArray(call.cx(), items.size(), assets));
}

bool children(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        return returnAssetEntities(call, entity.getChildren());
    });
}

bool linkedEntities(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        return returnAssetEntities(call, entity.getLinkedEntities());
    });
}

bool isAncestorOf(const engine::Node* candidate, const engine::Node* node) {
    // The walk starts at the node itself, so a candidate equal to the node also counts as an
    // ancestor.
    for (const engine::Node* up = node; up; up = up->getParent())
        if (up == candidate) return true;
    return false;
}

// The child keeps its place in the world. Making an ancestor a child would
// close a loop in the tree, so it is refused like the entity itself.
bool addChild(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 arguments - child")) return false;
    if (!call.isInstance(0, kEntity)) return call.fail("expecting entity argument");
    QVEntityAssetCc* entity = selfEntity(call);
    if (!entity) return false;
    auto* child = call.nativeArg<QVEntityAssetCc>(0, kEntity);
    if (!child) return false;
    // Refused when the child is the entity itself or any of its ancestors.
    if (isAncestorOf(child, entity)) return call.fail("self paranting is not allowed");
    // The child's transform relative to the entity, taken before any reparenting, is its world
    // transform expressed in the entity's space.
    const engine::Mat4 local = entity->getNodeToWorldTransform().getInversed() * child->getNodeToWorldTransform();
    // The retain keeps the child alive between its removal from the old parent and its adoption.
    // The release after addChild balances it.
    child->retain();
    // Passing false keeps the child's own scheduled work when it leaves its old parent.
    child->removeFromParentAndCleanup(false);
    entity->addChild(child);
    child->release();
    engine::Vec3 scale, translation;
    engine::Quaternion rotation;
    // The decomposed parts go straight onto the node in node units, so kScale does not apply here.
    local.decompose(&scale, &rotation, &translation);
    child->setPosition3D(translation);
    child->setRotationQuat(rotation);
    child->setScaleX(scale.x);
    child->setScaleY(scale.y);
    child->setScaleZ(scale.z);
    return call.returnNothing();
}

// --- components ---

bool component(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - name of a component")) return false;
    if (!call.isString(0)) return call.fail("expecting string argument");
    QVEntityAssetCc* entity = selfEntity(call);
    // The named component's twin is passed on, or null when no component of that name exists.
    return entity && call.returnObject(twinOf(entity->getComponentByName(call.string(0))));
}

// Components with a twin from index 0, in list order.
bool components(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        // The list is taken by value before the array is built.
        const std::vector<QVComponent*> list = entity.components();
        // Components without a twin are left out by withTwins, so the array can be shorter in
        // entries than in length.
        return call.returnObject(newTwinArray(call.cx(), list.size(), withTwins(list)));
    });
}

bool createComponent(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(2, "expecting 2 arguments - type, name")) return false;
    if (!call.isString(0) || !call.isString(1)) return call.fail("expecting 2 string arguments");
    QVEntityAssetCc* entity = selfEntity(call);
    // The first argument is the type and the second is the name. twinOf gets whatever
    // createComponent returns.
    return entity && call.returnObject(twinOf(entity->createComponent(call.string(0), call.string(1))));
}

// The classes whose objects may be removed, in the order they are tested.
constexpr QVScriptClassId kRemovableClasses[] = {
    QVScriptClassId::Component,        QVScriptClassId::ComponentLabel,  QVScriptClassId::ComponentTrail,
    QVScriptClassId::Model3D,          QVScriptClassId::ComponentScript, QVScriptClassId::AnimationComponent,
};

bool removeComponent(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 arguments - component")) return false;
    if (!call.isObject(0)) return call.fail("expecting component argument");
    QVEntityAssetCc* entity = selfEntity(call);
    if (!entity) return false;
    // The first listed class the argument belongs to wins. An object of any other class, such as a
    // collision or physics component, ends in the fail below.
    for (QVScriptClassId id : kRemovableClasses) {
        if (!call.isInstance(0, id)) continue;
        auto* removed = call.nativeArg<QVComponent>(0, id);
        // An instance whose slot holds no component makes the call return false.
        if (!removed) return false;
        entity->removeComponent(removed);
        return call.returnNothing();
    }
    return call.fail("expecting component argument");
}

bool physics(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments. ")) return false;
    QVEntityAssetCc* entity = selfEntity(call);
    // The entity's physics component is returned as a twin, found the same way as for every other
    // body lookup here.
    return entity && call.returnObject(twinOf(bodyOf(*entity)));
}

// --- brain events ---

bool setEvent(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // One argument fires the event. A second argument sets that brain event's value instead.
    if (call.count() != 1 && call.count() != 2)
        return call.fail("expecting 1 argument - string, expecting 1 optional argument");
    if (!call.isString(0)) return call.fail("expecting 1 string argument");
    QVEntityAssetCc* entity = selfEntity(call);
    if (!entity) return false;
    QVComponentPhysics3D* body = bodyOf(*entity);
    // Without a physics body the answer is null, in both forms.
    if (!body) return call.returnObject(nullptr);
    const std::string eventName = call.string(0);
    if (call.count() == 1) {
        body->setEvent(eventName);
        return call.returnNothing();
    }
    const auto model = std::dynamic_pointer_cast<QVModelComponentPhysics3D>(body->model());
    const auto child = model ? model->findBrainEvent(eventName) : nullptr;
    // A two-argument call naming an unknown brain event does nothing.
    if (!child) return call.returnNothing();
    if (call.isString(1)) body->setBrainEventString(child, call.string(1));
    else if (call.isNumber(1)) body->setBrainEventNumber(child, call.floatNumber(1));
    else body->setEvent(eventName);
    return call.returnNothing();
}

bool currentEvent(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        const QVComponentPhysics3D* body = bodyOf(entity);
        const bool has = body && body->currentBrainEvent();
        // An empty string when there is no body or no current brain event.
        return call.returnString(has ? body->currentBrainEvent()->name() : std::string());
    });
}

bool hasEvent(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - string")) return false;
    if (!call.isString(0)) return call.fail("expecting 1 string argument");
    QVEntityAssetCc* entity = selfEntity(call);
    if (!entity) return false;
    const QVComponentPhysics3D* body = bodyOf(*entity);
    // Without a body the answer is null, not false. With a body it is whether the physics model
    // declares that brain event.
    if (!body) return call.returnObject(nullptr);
    const auto model = std::dynamic_pointer_cast<QVModelComponentPhysics3D>(body->model());
    return call.returnBool(model && model->findBrainEvent(call.string(0)));
}

// The function and the global stay rooted until the call-back is replaced,
// removed or its body goes: being told it is dropped releases them.
bool addBrainEventCallback(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(2, "expecting 2 arguments - event name and function")) return false;
    QVEntityAssetCc* entity = selfEntity(call);
    if (!entity) return false;
    QVComponentPhysics3D* body = bodyOf(*entity);
    // A missing body or a non-callable function is ignored silently.
    if (!body || !call.isObject(1) || !JS::IsCallable(&call.arg(1).toObject())) return call.returnNothing();
    auto function = std::make_shared<RootedFunction>(call.context(), &call.arg(1).toObject());
    // The body calls back with dropped true when it lets go. Resetting the pointer then unroots
    // the function, and a later call answers false.
    body->addBrainEventCallback(call.string(0), [function](bool dropped) mutable {
        if (dropped) {
            function.reset();
            return true;
        }
        // Otherwise the body gets the function's result as a boolean.
        return function && function->call();
    });
    return call.returnNothing();
}

bool removeBrainEventCallback(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - event name")) return false;
    QVEntityAssetCc* entity = selfEntity(call);
    if (!entity) return false;
    // Without a body there is nothing to remove and the call still succeeds.
    if (QVComponentPhysics3D* body = bodyOf(*entity)) body->removeBrainEventCallback(call.string(0));
    return call.returnNothing();
}

// --- transform ---

bool returnVec3(const QVNativeCall& call, const engine::Vec3& value) {
    return call.returnObject(vec3ToJs(*call.context(), value));
}

bool position(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        // The local position in scene units.
        return returnVec3(call, entity.getPosition3D() / kScale);
    });
}

bool setPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(3, "expecting 3 arguments - x,y,z position")) return false;
    if (!call.allNumbers()) return call.fail("expecting 3 number arguments");
    QVEntityAssetCc* entity = selfEntity(call);
    if (!entity) return false;
    // For example, setPosition(1, 2, 3) stores (kScale, 2·kScale, 3·kScale) on the node.
    entity->setPosition3D(
        engine::Vec3(call.floatNumber(0) * kScale, call.floatNumber(1) * kScale, call.floatNumber(2) * kScale));
    syncPhysics(*entity);
    return call.returnNothing();
}

bool worldPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        engine::Vec3 translation;
        // Only the translation of the world transform is taken, then divided into scene units.
        entity.getNodeToWorldTransform().decompose(nullptr, nullptr, &translation);
        return returnVec3(call, translation / kScale);
    });
}

// Through the parent's world transform, which is the node's world transform
// without its own part.
bool setWorldPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(3, "expecting 3 arguments - x, y, z")) return false;
    QVEntityAssetCc* entity = selfEntity(call);
    if (!entity) return false;
    const engine::Vec3 world(call.floatNumber(0) * kScale, call.floatNumber(1) * kScale, call.floatNumber(2) * kScale);
    // The world transform times the inverse of the node's own local transform leaves the parent's
    // world transform.
    const engine::Mat4 parentToWorld =
        entity->getNodeToWorldTransform() * entity->getNodeToParentTransform().getInversed();
    // The world point is mapped back into parent space, which is where setPosition3D works.
    entity->setPosition3D(parentToWorld.getInversed().transformPoint(world));
    syncPhysics(*entity);
    return call.returnNothing();
}

bool rotation(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        // The stored Euler angles are returned unchanged, without wrapAngle.
        return returnVec3(call, entity.getRotation3D());
    });
}

// Beyond a full turn either way an angle comes back into the turn; ±360 stay.
double wrapAngle(double degrees) {
    // fmod keeps the sign, so 450 gives 90 − 360 = −270, −450 gives −90 + 360 = 270, and 720 gives
    // −360.
    if (degrees > 360.0) return std::fmod(degrees, 360.0) - 360.0;
    if (degrees < -360.0) return std::fmod(degrees, 360.0) + 360.0;
    return degrees;
}

bool setRotation(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(3, "expecting 3 arguments - x,y,z rotation")) return false;
    if (!call.allNumbers()) return call.fail("expecting 3 number arguments");
    QVEntityAssetCc* entity = selfEntity(call);
    if (!entity) return false;
    entity->setRotation3D(engine::Vec3(static_cast<float>(wrapAngle(call.number(0))),
                                       static_cast<float>(wrapAngle(call.number(1))),
                                       static_cast<float>(wrapAngle(call.number(2)))));
    syncPhysics(*entity);
    return call.returnNothing();
}

bool rotationQuat(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        return call.returnObject(quaternionToJs(*call.context(), entity.getRotationQuat()));
    });
}

bool setRotationQuat(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - Quaternion")) return false;
    if (!call.isObject(0)) return call.fail("expecting Quaternion argument");
    QVEntityAssetCc* entity = selfEntity(call);
    if (!entity) return false;
    engine::Quaternion value;
    // An object that does not parse as a quaternion fails with a message, and the rotation stays
    // unchanged.
    if (!jsToQuaternion(*call.context(), call.arg(0), value)) return call.fail("parsing arguments error");
    entity->setRotationQuat(value);
    syncPhysics(*entity);
    return call.returnNothing();
}

bool scale(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        // Scales are read per axis as the node holds them, without kScale.
        return returnVec3(call, engine::Vec3(entity.getScaleX(), entity.getScaleY(), entity.getScaleZ()));
    });
}

bool setScale(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(3, "expecting 3 arguments - x,y,z scale")) return false;
    if (!call.allNumbers()) return call.fail("expecting 3 number arguments");
    QVEntityAssetCc* entity = selfEntity(call);
    if (!entity) return false;
    entity->setScaleX(call.floatNumber(0));
    entity->setScaleY(call.floatNumber(1));
    entity->setScaleZ(call.floatNumber(2));
    return call.returnNothing();
}

bool transform(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        // The node-to-parent matrix in node units, not divided by kScale.
        return call.returnObject(mat4ToJs(*call.context(), entity.getNodeToParentTransform()));
    });
}

bool setAdditionalTransform(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument, Transformation Matrix")) return false;
    if (!call.isObject(0)) return call.fail("expecting Mat4 argument");
    QVEntityAssetCc* entity = selfEntity(call);
    if (!entity) return false;
    engine::Mat4 matrix;
    // A matrix that does not parse returns false without a message from this native.
    if (!jsToMat4(*call.context(), call.arg(0), matrix)) return false;
    entity->setAdditionalTransform(matrix);
    return call.returnNothing();
}

// --- bounds ---

template <engine::AABB (QVEntityAssetCc::*Box)() const>
bool aabb(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        return call.returnObject(aabbToJs(*call.context(), (entity.*Box)()));
    });
}

template <engine::OBB (QVEntityAssetCc::*Box)() const>
bool obb(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        return call.returnObject(obbToJs(*call.context(), (entity.*Box)()));
    });
}

// --- visibility and appearance ---

bool isVisible(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        return call.returnBool(entity.isVisible());
    });
}

template <void (*Apply)(QVEntityAssetCc&, bool)>
bool setFlag(JSContext* cx, unsigned argc, JS::Value* vp, const char* countText) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, countText)) return false;
    if (!call.isBool(0)) return call.fail("expecting boolean argument");
    QVEntityAssetCc* entity = selfEntity(call);
    if (!entity) return false;
    Apply(*entity, call.boolean(0));
    return call.returnNothing();
}

void applyVisible(QVEntityAssetCc& e, bool on) { e.setVisible(on); }
void applyAnimate(QVEntityAssetCc& e, bool on) { e.setAnimate(on); }
// Every 3D animation component of the entity is changed, and the second argument passed is always
// true.
void applyReceiveShadows(QVEntityAssetCc& e, bool on) {
    for (QVComponentAnimation3D* mesh : QVCompound::findAnimation3DComponents(e.components()))
        mesh->setReceiveShadows(on, true);
}
void applyCastShadows(QVEntityAssetCc& e, bool on) {
    for (QVComponentAnimation3D* mesh : QVCompound::findAnimation3DComponents(e.components())) mesh->setCastShadow(on);
}

bool setVisible(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setFlag<applyVisible>(cx, argc, vp, "expecting 1 argument - true/false");
}
bool setAnimate(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setFlag<applyAnimate>(cx, argc, vp, "expecting 1 argument - true/false");
}
bool setReceiveShadows(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setFlag<applyReceiveShadows>(cx, argc, vp, "expecting 1 argument - bool");
}
bool setCastShadows(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setFlag<applyCastShadows>(cx, argc, vp, "expecting 1 argument - bool");
}

bool setTexture(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - name of the texture")) return false;
    if (!call.isString(0)) return call.fail("expecting string argument");
    QVEntityAssetCc* entity = selfEntity(call);
    if (!entity) return false;
    // Only the first 3D animation component gets the texture. An entity without one does nothing.
    if (QVComponentAnimation3D* mesh = QVCompound::findFirstAnimation3DComponent(entity->components()))
        mesh->setTexture(call.string(0));
    return call.returnNothing();
}

bool setColor(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 3 && call.count() != 4) return call.fail("expecting 3 (4) arguments - r,g,b (alpha optional)");
    if (!call.allNumbers()) return call.fail("expecting number arguments");
    QVEntityAssetCc* entity = selfEntity(call);
    if (!entity) return false;
    // Channels are taken as given, on the same scale as the default alpha of 255.
    const float alpha = call.count() == 4 ? call.floatNumber(3) : 255.0f;
    const engine::Color4F colour(call.floatNumber(0), call.floatNumber(1), call.floatNumber(2), alpha);
    // The same colour goes to every 3D mesh, every 2D animation and every sub-scene component of
    // the entity.
    for (QVComponentAnimation3D* mesh : QVCompound::findAnimation3DComponents(entity->components()))
        mesh->setColor(colour);
    for (QVComponentAnimation* animation : QVCompound::findAnimationComponents(entity->components()))
        animation->setColor(colour);
    for (QVComponent* item : entity->components())
        if (auto* subScene = dynamic_cast<QVComponentSubScene*>(item)) subScene->setColor(colour);
    return call.returnNothing();
}

bool color(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        // White when the entity has no 3D animation component. Only the first mesh is read, never
        // the 2D animations or sub-scenes.
        engine::Color4B bytes(255, 255, 255, 255);
        if (const QVComponentAnimation3D* mesh = QVCompound::findFirstAnimation3DComponent(entity.components())) {
            const engine::Color4F& c = mesh->color();
            bytes = engine::Color4B(channelByte(c.r), channelByte(c.g), channelByte(c.b), channelByte(c.a));
        }
        return call.returnObject(color4ToJs(*call.context(), bytes));
    });
}

// Meshes first, then the 2D animations in order; a 2D animation without its
// object stops the call, keeping what was already changed.
bool setOpacity(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - alpha ")) return false;
    if (!call.isNumber(0)) return call.fail("expecting number argument");
    QVEntityAssetCc* entity = selfEntity(call);
    if (!entity) return false;
    // The argument is a fraction, so 0.5 gives mesh alpha 127.5 on the byte scale, while 2D
    // objects get alpha / 255 = 0.5.
    const float alpha = call.floatNumber(0) * 255.0f;
    for (QVComponentAnimation3D* mesh : QVCompound::findAnimation3DComponents(entity->components())) {
        engine::Color4F colour = mesh->color();
        colour.a = alpha;
        mesh->setColor(colour);
    }
    for (QVComponentAnimation* animation : QVCompound::findAnimationComponents(entity->components())) {
        QVPAnimationObject* object = animation->animationObject();
        if (!object) return call.fail("setOpacity error: Animation Node has no Animation asset.");
        object->setAlpha(alpha / 255.0f);
    }
    return call.returnNothing();
}

bool globalDepth(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withEntity(cx, argc, vp, [](const QVNativeCall& call, QVEntityAssetCc& entity) {
        // Depth is the negated global z order, matching setGlobalDepth.
        return call.returnNumber(-entity.getGlobalZOrder());
    });
}

bool setGlobalDepth(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 arguments - z")) return false;
    if (!call.isNumber(0)) return call.fail("expecting number argument");
    QVEntityAssetCc* entity = selfEntity(call);
    if (!entity) return false;
    const QVScreenScene3D* scene = entity->scene();
    const auto sceneModel = scene ? scene->getModel() : nullptr;
    // The z order changes only in a scene whose model is in essential mode and 2D mode. Otherwise
    // the call is accepted but has no effect.
    if (sceneModel && sceneModel->getEssentialMode() && sceneModel->get2DMode())
        entity->setGlobalZOrder(-call.floatNumber(0));
    return call.returnNothing();
}

const JSFunctionSpec kEntityMethods[] = {
    scriptFunction<id>("id", 0),
    scriptFunction<component>("component", 1),
    scriptFunction<components>("components", 0),
    scriptFunction<createComponent>("createComponent", 2),
    scriptFunction<removeComponent>("removeComponent", 1),
    scriptFunction<physics>("physics", 1),
    scriptFunction<position>("position", 0),
    scriptFunction<worldPosition>("worldPosition", 0),
    scriptFunction<setWorldPosition>("setWorldPosition", 0),
    scriptFunction<rotation>("rotation", 0),
    scriptFunction<rotationQuat>("rotationQuat", 0),
    scriptFunction<transform>("transform", 0),
    scriptFunction<setAdditionalTransform>("setAdditionalTransform", 1),
    scriptFunction<remove>("remove", 0),
    scriptFunction<addRemoveCallback>("addRemoveCallback", 1),
    scriptFunction<setTexture>("setTexture", 1),
    scriptFunction<setColor>("setColor", 3),
    scriptFunction<setOpacity>("setOpacity", 1),
    scriptFunction<color>("color", 0),
    scriptFunction<setPosition>("setPosition", 3),
    scriptFunction<setRotation>("setRotation", 3),
    scriptFunction<setRotationQuat>("setRotationQuat", 1),
    scriptFunction<setScale>("setScale", 3),
    scriptFunction<scale>("scale", 0),
    scriptFunction<linkedEntities>("linkedEntities", 0),
    scriptFunction<children>("children", 0),
    scriptFunction<parent>("parent", 0),
    scriptFunction<addChild>("addChild", 1),
    scriptFunction<setAnimate>("setAnimate", 1),
    scriptFunction<name>("name", 0),
    scriptFunction<setVisible>("setVisible", 1),
    scriptFunction<isVisible>("isVisible", 0),
    scriptFunction<levelName>("levelName", 0),
    scriptFunction<level>("level", 0),
    scriptFunction<aabb<&QVEntityAssetCc::localAABB>>("localAABB", 0),
    scriptFunction<aabb<&QVEntityAssetCc::transformedAABB>>("transformedAABB", 0),
    scriptFunction<aabb<&QVEntityAssetCc::worldAABB>>("worldAABB", 0),
    scriptFunction<obb<&QVEntityAssetCc::transformedOBB>>("transformedOBB", 0),
    scriptFunction<obb<&QVEntityAssetCc::worldOBB>>("worldOBB", 0),
    scriptFunction<camera>("camera", 0),
    scriptFunction<isRemovedNative>("isRemoved", 0),
    scriptFunction<setReceiveShadows>("setReceiveShadows", 1),
    scriptFunction<setCastShadows>("setCastShadows", 1),
    scriptFunction<globalDepth>("globalDepth", 0),
    scriptFunction<setGlobalDepth>("setGlobalDepth", 1),
    scriptFunction<forceInit>("forceInit", 0),
    scriptFunction<isCharacter>("isCharacter", 0),
    scriptFunction<model>("model", 0),
    scriptFunction<setEvent>("setEvent", 2),
    scriptFunction<currentEvent>("currentEvent", 0),
    scriptFunction<hasEvent>("hasEvent", 1),
    scriptFunction<addBrainEventCallback>("addBrainEventCallback", 2),
    scriptFunction<removeBrainEventCallback>("removeBrainEventCallback", 2),
    JS_FS_END,
};

}  // namespace

// No constructor native is given. Entity objects here reach scripts as twins.
const QVScriptClassDefinition kEntityClass{kEntity, nullptr, kEntityMethods};
