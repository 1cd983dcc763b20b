/*
 * Exposes QVPObjectText to scripts as the Label class, with setters for text, opacity and
 * position, a position getter and a dimensions query. The three setters share setLabel, which
 * checks the argument count and type before unwrapping this. As a result, argument errors are
 * reported even when the receiver is wrong. dimensions merges the bounding boxes of the object's
 * children and divides each corner by 50 to build a flat AABB. Position goes in and out without
 * scaling.
 */
#include "script/api/QVScriptApiClasses.h"

#include "engine/math/AABB.h"
#include "objects/QVPObjectText.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptNative.h"

// The 2D text object of a world or UI screen. Its position crosses in the
// object's own units, its box in scene units (÷ 50).

namespace {

constexpr QVScriptClassId kLabel = QVScriptClassId::Label;
// Divisor from object units to scene units. For example, a box from (100, 50) to (300, 150)
// becomes (2, 1) to (6, 3).
constexpr float kScale = 50.0f;

// The order is: count, then read validates the argument, then this is unwrapped, then apply runs.
// A successful setter always returns nothing to the script.
template <class Read, class Apply>
bool setLabel(JSContext* cx, unsigned argc, JS::Value* vp, const char* countText, const Read& read,
              const Apply& apply) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, countText)) return false;
    if (!read(call)) return false;
    QVPObjectText* text = call.self<QVPObjectText>(kLabel);
    if (!text) return false;
    apply(call, *text);
    return call.returnNothing();
}

bool setText(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setLabel(
        cx, argc, vp, "expecting 1 argument - text",
        [](const QVNativeCall& call) { return call.isString(0) || call.fail("expecting string argument"); },
        [](const QVNativeCall& call, QVPObjectText& text) { text.setText(call.string(0)); });
}

bool setOpacity(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setLabel(
        cx, argc, vp, "expecting 1 argument - alpha",
        [](const QVNativeCall& call) { return call.isNumber(0) || call.fail("expecting number argument"); },
        [](const QVNativeCall& call, QVPObjectText& text) { text.setAlpha(call.floatNumber(0)); });
}

bool setPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setLabel(
        cx, argc, vp, "expecting 1 argument - position",
        [](const QVNativeCall& call) { return call.isObject(0) || call.fail("expecting Vec2 argument"); },
        [](const QVNativeCall& call, QVPObjectText& text) {
            engine::Vec2 position;
            // The argument is read into a local Vec2 and applied unscaled, in the object's own
            // units.
            jsToVec2(*call.context(), call.arg(0), position);
            text.setPosition(position);
        });
}

bool position(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    QVPObjectText* text = call.self<QVPObjectText>(kLabel);
    // If unwrapping fails, text is null and && returns false without a value.
    return text && call.returnObject(vec2ToJs(*call.context(), text->getPosition()));
}

// The union of the children's boxes, in the object's space.
engine::Rect childrenBox(const QVPObjectText& text) {
    engine::Rect box;
    bool first = true;
    for (const engine::Node* child : text.getChildren()) {
        // The first child's box replaces the default box instead of being merged into it, so the
        // default's values never widen the union. With no children, the default box is returned
        // unchanged.
        if (first) box = child->getBoundingBox();
        else box.merge(child->getBoundingBox());
        first = false;
    }
    return box;
}

// The one function that answers an object without its text, with nothing.
bool dimensions(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    QVPObjectText* text = call.selfIfAny<QVPObjectText>(kLabel);
    if (!text) return call.returnNothing();
    const engine::Rect box = childrenBox(*text);
    // Example: children (0,0)-(100,40) and (50,-10)-(200,30) merge to (0,-10)-(200,40). Scaling
    // gives (0,-0.2,0)-(4,0.8,0), with zero depth on both corners.
    const engine::AABB scaled(engine::Vec3(box.getMinX() / kScale, box.getMinY() / kScale, 0.0f),
                              engine::Vec3(box.getMaxX() / kScale, box.getMaxY() / kScale, 0.0f));
    return call.returnObject(aabbToJs(*call.context(), scaled));
}

const JSFunctionSpec kLabelMethods[] = {
    scriptFunction<setText>("setText", 1),
    scriptFunction<setOpacity>("setOpacity", 1),
    scriptFunction<setPosition>("setPosition", 1),
    scriptFunction<position>("position", 0),
    scriptFunction<dimensions>("dimensions", 0),
    JS_FS_END,
};

}  // namespace

// As with the keyframe classes, the method table goes in the third slot.
const QVScriptClassDefinition kLabelClass{kLabel, nullptr, kLabelMethods};
