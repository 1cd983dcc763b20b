/*
 * Natives behind the script classes ComponentLabel, ComponentTrail and Node, gathered into the
 * method tables and class definitions at the end. Each native wraps its arguments in a
 * QVNativeCall, checks the count and kinds, finds the native object behind `this`, then acts on it
 * and returns a value or nothing; a false return means the call failed. Label getters go through
 * componentGetter, label and trail setters through selfComponent, and Node natives through
 * selfNode, which reads the object's private pointer directly. Label positions reach scripts
 * divided by kScale.
 */
#include "script/api/QVScriptApiClasses.h"

#include <cstdint>

#include "components/QVComponentLabel.h"
#include "components/QVComponentTrail.h"
#include "engine/2d/Label.h"
#include "model/resources/media/QVModelFont.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptConversions.h"
#include "script/api/QVComponentNatives.h"
#include "world3d/entities/QVEntityCc.h"

// The label and trail components of 3D entities, and plain engine nodes.

namespace {

constexpr QVScriptClassId kComponentLabel = QVScriptClassId::ComponentLabel;
constexpr QVScriptClassId kComponentTrail = QVScriptClassId::ComponentTrail;
constexpr QVScriptClassId kNode = QVScriptClassId::Node;
// Engine positions are divided by this when handed to scripts: a label node at 2*kScale on x reads
// back as 2.
constexpr float kScale = QVEntityCc::kWorldScale;

// --- ComponentLabel ---

template <class Work>
bool labelGetter(JSContext* cx, unsigned argc, JS::Value* vp, const Work& work) {
    // Shared shape of the label getters: componentGetter resolves `this` as a ComponentLabel and
    // passes it to `work`, whose return value becomes the native's result.
    return componentGetter<QVComponentLabel, kComponentLabel>(cx, argc, vp, work);
}

// A null result means `this` is not a usable label component; each caller then returns false at
// once.
QVComponentLabel* selfLabel(const QVNativeCall& call) { return selfComponent<QVComponentLabel>(call, kComponentLabel); }

bool setText(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // The count is checked first, then the kind, and only then `this`, so a bad argument is
    // reported even when `this` is wrong.
    if (!call.expectCount(1, "expecting 1 argument - text")) return false;
    if (!call.isString(0)) return call.fail("expecting string argument");
    QVComponentLabel* label = selfLabel(call);
    if (!label) return false;
    label->setText(call.string(0));
    return call.returnNothing();
}

// Truncated by the integer rule, then reduced modulo 256: 300 gives 44.
bool setOpacity(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - alpha")) return false;
    if (!call.isNumber(0)) return call.fail("expecting number argument");
    QVComponentLabel* label = selfLabel(call);
    if (!label) return false;
    // A label component without an engine node takes the call silently and still succeeds.
    if (engine::Label* node = label->label()) node->setOpacity(static_cast<std::uint8_t>(call.integer(0)));
    return call.returnNothing();
}

bool opacity(JSContext* cx, unsigned argc, JS::Value* vp) {
    return labelGetter(cx, argc, vp, [](const QVNativeCall& call, QVComponentLabel& label) {
        engine::Label* node = label.label();
        // Without an engine node the getter returns nothing instead of failing.
        return node ? call.returnNumber(node->getOpacity()) : call.returnNothing();
    });
}

// The twin is checked before the kinds; two numbers keep the stored z.
bool setPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 2 && call.count() != 3) return call.fail("expecting 2-3 arguments (x, y, optional z)");
    QVComponentLabel* label = selfLabel(call);
    if (!label) return false;
    if (!call.allNumbers()) return call.fail("expecting number arguments");
    // Two numbers go to the Vec2 overload and three to the Vec3 one; the values are passed as
    // given, with no kScale applied.
    if (call.count() == 2)
        label->setPosition(engine::Vec2(call.floatNumber(0), call.floatNumber(1)));
    else
        label->setPosition(engine::Vec3(call.floatNumber(0), call.floatNumber(1), call.floatNumber(2)));
    return call.returnNothing();
}

bool position(JSContext* cx, unsigned argc, JS::Value* vp) {
    return labelGetter(cx, argc, vp, [](const QVNativeCall& call, QVComponentLabel& label) {
        engine::Label* node = label.label();
        // Only x and y of the node are reported, each divided by kScale.
        return node ? call.returnObject(vec2ToJs(*call.context(), node->getPosition() / kScale)) : call.returnNothing();
    });
}

// The font shown, also after setFont; empty when the label names no existing font.
bool font(JSContext* cx, unsigned argc, JS::Value* vp) {
    return labelGetter(cx, argc, vp, [](const QVNativeCall& call, QVComponentLabel& label) {
        const auto shown = label.font();
        return call.returnString(shown ? shown->name() : std::string());
    });
}

bool setFont(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 arguments - font")) return false;
    if (!call.isString(0)) return call.fail("expecting string argument");
    QVComponentLabel* label = selfLabel(call);
    if (!label) return false;
    // The name is passed on as given; whether it names an existing font shows only later through
    // font().
    label->setFont(call.string(0));
    return call.returnNothing();
}

bool alignText(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(2, "expecting 2 arguments")) return false;
    if (!call.allNumbers()) return call.fail("expecting number arguments");
    QVComponentLabel* label = selfLabel(call);
    if (!label) return false;
    // Both numbers go to the component unchanged; what they mean is left to
    // QVComponentLabel::alignText.
    label->alignText(call.floatNumber(0), call.floatNumber(1));
    return call.returnNothing();
}

bool dimensions(JSContext* cx, unsigned argc, JS::Value* vp) {
    return labelGetter(cx, argc, vp, [](const QVNativeCall& call, QVComponentLabel& label) {
        // The component's rectangle is converted into a script object by rectToJs.
        return call.returnObject(rectToJs(*call.context(), label.dimensions()));
    });
}

// --- ComponentTrail ---

// The alpha is checked and not used: a trail fades by its own rule.
bool setTrailColor(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // hasColorCount accepts 3 or 4 arguments, matching the message.
    if (!hasColorCount(call)) return call.fail("expecting 3 or 4 arguments, RGB[A]");
    if (!call.allNumbers()) return call.fail("expecting number arguments");
    // The trail is looked up only after both checks, so a wrong count or kind fails before `this`
    // is examined.
    auto* trail = selfComponent<QVComponentTrail>(call, kComponentTrail);
    if (!trail) return false;
    trail->setColor(call.floatNumber(0), call.floatNumber(1), call.floatNumber(2));
    return call.returnNothing();
}

// --- Node ---

// Nothing in the player makes Node objects with a node, so a script meets only empty ones.
engine::Node* selfNode(const QVNativeCall& call) {
    const JS::Value& self = call.args().thisv();
    // A `this` that is not an object, or an object of another class, yields null, and the callers
    // then act as if no node were there.
    if (!self.isObject() || scriptClassOf(&self.toObject()) != kNode) return nullptr;
    // The private slot of a Node object is read as an engine::Node pointer.
    return static_cast<engine::Node*>(scriptPrivate(&self.toObject()));
}

bool nodePosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    engine::Node* node = selfNode(call);
    // Without a node the answer is a default Vec3; the position is not divided by kScale, unlike a
    // label's.
    return call.returnObject(vec3ToJs(*call.context(), node ? node->getPosition3D() : engine::Vec3()));
}

// The setters fail without a message on a wrong count and read other values by the number rule.
bool nodeSetPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 2 && call.count() != 3) return false;
    // With no node behind `this` the arguments are never read and the call still succeeds.
    if (engine::Node* node = selfNode(call)) {
        // Three numbers set the 3D position; two call the two-argument setter.
        if (call.count() == 3)
            node->setPosition3D(engine::Vec3(call.floatNumber(0), call.floatNumber(1), call.floatNumber(2)));
        else
            node->setPosition(call.floatNumber(0), call.floatNumber(1));
    }
    return call.returnNothing();
}

bool nodeSetRotation(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 1) return false;
    // The single number is passed on as the rotation, without any wrapping.
    if (engine::Node* node = selfNode(call)) node->setRotation(call.floatNumber(0));
    return call.returnNothing();
}

bool nodeSetScale(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 2) return false;
    if (engine::Node* node = selfNode(call)) {
        // The x and y scales are set separately; the z scale is not touched.
        node->setScaleX(call.floatNumber(0));
        node->setScaleY(call.floatNumber(1));
    }
    return call.returnNothing();
}

// Each table ends with JS_FS_END, the terminator SpiderMonkey looks for; the second number of each
// entry is the arity given to scriptFunction.
const JSFunctionSpec kComponentLabelMethods[] = {
    scriptFunction<setText>("setText", 1),
    scriptFunction<setOpacity>("setOpacity", 1),
    scriptFunction<opacity>("opacity", 1),
    scriptFunction<setPosition>("setPosition", 1),
    scriptFunction<position>("position", 1),
    scriptFunction<isRemovedNative>("isRemoved", 0),
    scriptFunction<globalDepthNative>("globalDepth", 0),
    scriptFunction<setGlobalDepthNative>("setGlobalDepth", 1),
    scriptFunction<font>("font", 0),
    scriptFunction<setFont>("setFont", 1),
    scriptFunction<componentNameNative>("name", 0),
    scriptFunction<alignText>("alignText", 0),
    scriptFunction<dimensions>("dimensions", 0),
    JS_FS_END,
};

// Trails share the removal, depth and name natives with labels; only setColor is their own.
const JSFunctionSpec kComponentTrailMethods[] = {
    scriptFunction<setTrailColor>("setColor", 1),        scriptFunction<isRemovedNative>("isRemoved", 0),
    scriptFunction<globalDepthNative>("globalDepth", 0), scriptFunction<setGlobalDepthNative>("setGlobalDepth", 1),
    scriptFunction<componentNameNative>("name", 0),      JS_FS_END,
};

// Node objects get position, rotation and scale natives only, all of them going through selfNode.
const JSFunctionSpec kNodeMethods[] = {
    scriptFunction<nodePosition>("position", 0),
    scriptFunction<nodeSetPosition>("setPosition", 2),
    scriptFunction<nodeSetRotation>("setRotation", 1),
    scriptFunction<nodeSetScale>("setScale", 2),
    JS_FS_END,
};

}  // namespace

// Each definition binds a class id to its method table; these three pass no table of static
// methods.
const QVScriptClassDefinition kComponentLabelClass{kComponentLabel, nullptr, kComponentLabelMethods};
const QVScriptClassDefinition kComponentTrailClass{kComponentTrail, nullptr, kComponentTrailMethods};
const QVScriptClassDefinition kNodeClass{kNode, nullptr, kNodeMethods};
