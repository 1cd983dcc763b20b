#include "script/api/QVScriptApiClasses.h"

#include <js/Object.h>

#include "components/QVComponent.h"
#include "engine/3d/BillBoard.h"
#include "model/resources/QVModelAnimation.h"
#include "objects/QVPAnimationObject.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptModelHandle.h"
#include "script/QVScriptNative.h"
#include "world3d/entities/QVEntityAssetCc.h"

// A sprite animation shown in the 3D world. Each animation node has one twin, so
// an object stays tied to its node: once the node goes with its entity the slot
// is empty and the methods do nothing, as for an object made without a node.
// Positions are in scene units, the node's 50 times larger.

namespace {

constexpr QVScriptClassId kAnimation = QVScriptClassId::Animation;
constexpr float kScale = QVEntityCc::kWorldScale;
// The engine's first user camera flag: the world camera's.
constexpr unsigned short kWorldCameraMask = 2;

// The node behind `this`, none for an object without one; never reported.
QVPAnimationObject* selfAnimation(const QVNativeCall& call) {
    const JS::Value& self = call.args().thisv();
    if (!self.isObject() || scriptClassOf(&self.toObject()) != kAnimation) return nullptr;
    return static_cast<QVPAnimationObject*>(scriptPrivate(&self.toObject()));
}

// The entity of a component object of any class whose objects hold a component.
QVEntityAssetCc* entityOfComponentObject(JS::HandleValue value) {
    if (!value.isObject()) return nullptr;
    const std::optional<QVScriptClassId> id = scriptClassOf(&value.toObject());
    if (!id || !holdsComponent(*id)) return nullptr;
    auto* component = static_cast<QVComponent*>(scriptPrivate(&value.toObject()));
    return component ? component->getEntityAsset() : nullptr;
}

// A playing animation on a camera-facing billboard under the entity.
QVPAnimationObject* showOnEntity(const std::shared_ptr<QVModelAnimation>& model, QVEntityAssetCc& entity) {
    QVPAnimationObject* animation = QVPAnimationObject::create(model, nullptr, true);
    auto* billboard = engine::BillBoard::create(engine::BillBoard::Mode::VIEW_POINT_ORIENTED);
    billboard->addChild(animation);
    entity.addChild(billboard);
    entity.setCameraMask(kWorldCameraMask, true);
    animation->play();
    animation->setVisible(true);
    // No component drives this animation's clock.
    animation->scheduleUpdate();
    return animation;
}

// With an animation model and a component of an entity, the twin of a new animation
// node on the entity; otherwise an object without a node.
bool construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.args().isConstructing()) return noOpNative(cx, argc, vp);
    if (call.count() == 2 && call.arg(0).isNull()) return false;
    QVPAnimationObject* animation = nullptr;
    if (call.count() == 2 && call.isObject(0)) {
        auto model =
            modelKindCast<QVModelAnimation>(modelOfHandle(&call.arg(0).toObject(), QVScriptClassId::AnimationModel));
        QVEntityAssetCc* entity = entityOfComponentObject(call.arg(1));
        if (model && entity) animation = showOnEntity(model, *entity);
    }
    if (JSObject* twin = animation ? animation->scriptTwin(call.context()) : nullptr) return call.returnObject(twin);
    JSObject* empty = JS_NewObjectForConstructor(cx, scriptJsClass(kAnimation), call.args());
    return empty && call.returnObject(empty);
}

// --- methods: checks first, then nothing without a node ---

bool setPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 2 && call.count() != 3) return call.fail("expecting 2 or 3 arguments");
    if (!call.allNumbers()) return call.fail("expecting number arguments");
    QVPAnimationObject* animation = selfAnimation(call);
    if (!animation) return call.returnNothing();
    if (call.count() == 2)
        animation->setPosition(call.floatNumber(0) * kScale, call.floatNumber(1) * kScale);
    else
        animation->setPosition3D(engine::Vec3(call.floatNumber(0), call.floatNumber(1), call.floatNumber(2)) * kScale);
    return call.returnNothing();
}

template <class Work>
bool getter(JSContext* cx, unsigned argc, JS::Value* vp, const Work& work) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    QVPAnimationObject* animation = selfAnimation(call);
    return animation ? work(call, *animation) : call.returnNothing();
}

bool position(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, QVPAnimationObject& animation) {
        return call.returnObject(vec2ToJs(*call.context(), animation.getPosition() / kScale));
    });
}

// The node is checked before the kinds.
bool setRotation(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 1 && call.count() != 3) return call.fail("expecting 1 or 3 arguments");
    QVPAnimationObject* animation = selfAnimation(call);
    if (!animation) return call.returnNothing();
    if (call.count() == 1) {
        if (!call.isNumber(0)) return call.fail("expecting number argument");
        animation->setRotation(call.floatNumber(0));
        return call.returnNothing();
    }
    if (!call.allNumbers()) return call.fail("expecting number arguments");
    animation->setRotation3D(engine::Vec3(call.floatNumber(0), call.floatNumber(1), call.floatNumber(2)));
    return call.returnNothing();
}

bool rotation(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, QVPAnimationObject& animation) {
        return call.returnNumber(animation.getRotation());
    });
}

// X and Y are applied before a third argument is checked.
bool setScale(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 2 && call.count() != 3) return call.fail("expecting 2 or 3 arguments");
    if (!call.isNumber(0) || !call.isNumber(1)) return call.fail("expecting number arguments");
    QVPAnimationObject* animation = selfAnimation(call);
    if (animation) {
        animation->setScaleX(call.floatNumber(0));
        animation->setScaleY(call.floatNumber(1));
    }
    if (call.count() == 3 && !call.isNumber(2)) return call.fail("expecting number arguments");
    if (animation && call.count() == 3) animation->setScaleZ(call.floatNumber(2));
    return call.returnNothing();
}

bool scale(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, QVPAnimationObject& animation) {
        return call.returnObject(vec2ToJs(*call.context(), engine::Vec2(animation.getScaleX(), animation.getScaleY())));
    });
}

bool setOpacity(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument")) return false;
    if (!call.isNumber(0)) return call.fail("expecting number argument");
    if (QVPAnimationObject* animation = selfAnimation(call)) animation->setAlpha(call.floatNumber(0));
    return call.returnNothing();
}

bool setVisible(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument")) return false;
    if (!call.isBool(0)) return call.fail("expecting boolean argument");
    if (QVPAnimationObject* animation = selfAnimation(call)) animation->setVisible(call.boolean(0));
    return call.returnNothing();
}

bool play(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, QVPAnimationObject& animation) {
        animation.play();
        animation.spawnAssets();
        return call.returnNothing();
    });
}

// Truncated by the integer rule: 2.9 shows frame 2, a negative number frame 0.
bool setFrame(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument")) return false;
    if (!call.isNumber(0)) return call.fail("expecting number argument");
    if (QVPAnimationObject* animation = selfAnimation(call)) animation->setFrame(call.integer<unsigned>(0));
    return call.returnNothing();
}

// The children's box in the parent's coordinates, scaled by the node's scale, in scene units.
bool dimensions(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, QVPAnimationObject& animation) {
        const engine::Rect box = animation.getBoundingBox();
        const float sx = animation.getScaleX() / kScale;
        const float sy = animation.getScaleY() / kScale;
        const float minX = box.getMinX() * sx;
        const float minY = box.getMinY() * sy;
        return call.returnObject(
            rectToJs(*call.context(), engine::Rect(minX, minY, box.getMaxX() * sx - minX, box.getMaxY() * sy - minY)));
    });
}

// Only a billboard parent has a mode; under any other node nothing changes.
template <engine::BillBoard::Mode Mode>
bool orient(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, QVPAnimationObject& animation) {
        if (auto* billboard = dynamic_cast<engine::BillBoard*>(animation.getParent())) billboard->setMode(Mode);
        return call.returnNothing();
    });
}

const JSFunctionSpec kAnimationMethods[] = {
    scriptFunction<setPosition>("setPosition", 3),
    scriptFunction<position>("position", 0),
    scriptFunction<setRotation>("setRotation", 3),
    scriptFunction<rotation>("rotation", 0),
    scriptFunction<setScale>("setScale", 3),
    scriptFunction<scale>("scale", 0),
    scriptFunction<setOpacity>("setOpacity", 1),
    scriptFunction<setVisible>("setVisible", 1),
    scriptFunction<play>("play", 1),
    scriptFunction<setFrame>("setFrame", 1),
    scriptFunction<dimensions>("dimensions", 0),
    scriptFunction<orient<engine::BillBoard::Mode::VIEW_POINT_ORIENTED>>("setViewPointOriented", 0),
    scriptFunction<orient<engine::BillBoard::Mode::VIEW_PLANE_ORIENTED>>("setViewPlaneOriented", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kAnimationClass{kAnimation, guardedNative<construct>, kAnimationMethods};
