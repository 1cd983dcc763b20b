/*
 * Exposes the input handler's touch and mouse state to scripts as functions on the Input class.
 * Values are read from the singleton QVInputHandler at call time, so each call reports whatever
 * the handler last recorded. Most functions take no argument and go through withHandler.
 * isMouseButtonPressed takes one number and checks it against the pressed-button collection.
 */
#include "script/api/QVScriptApiClasses.h"

#include "screens/QVInputHandler.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptNative.h"

// The pointer state, polled through static functions.

namespace {

constexpr QVScriptClassId kInput = QVScriptClassId::Input;

// Shared frame for the zero-argument getters. It rejects any argument before the handler is
// touched, then passes the call and the singleton handler to the answer, whose result becomes the
// native's result.
template <class Answer>
bool withHandler(JSContext* cx, unsigned argc, JS::Value* vp, const Answer& answer) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting zero arguments")) return false;
    return answer(call, *QVInputHandler::getInstance());
}

// Builds a script Vec2 in the call's context and sets it as the return value.
bool returnVec2(const QVNativeCall& call, const engine::Vec2& value) {
    return call.returnObject(vec2ToJs(*call.context(), value));
}

bool hasTouch(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withHandler(cx, argc, vp, [](const QVNativeCall& call, const QVInputHandler& input) {
        return call.returnBool(input.touchActive);
    });
}

bool startTouchPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withHandler(cx, argc, vp, [](const QVNativeCall& call, const QVInputHandler& input) {
        return returnVec2(call, input.touchStart);
    });
}

bool currentTouchPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withHandler(cx, argc, vp, [](const QVNativeCall& call, const QVInputHandler& input) {
        return returnVec2(call, input.touchCurrent);
    });
}

bool mousePosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withHandler(cx, argc, vp, [](const QVNativeCall& call, const QVInputHandler& input) {
        return returnVec2(call, input.mousePosition);
    });
}

// A button that is not a number asks for button 0 (the integer rule's NaN).
bool isMouseButtonPressed(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - button")) return false;
    const auto& pressed = QVInputHandler::getInstance()->pressedButtons;
    // This is a membership test: the count is nonzero only when that button number is recorded as
    // pressed.
    return call.returnBool(pressed.count(call.integer(0)) > 0);
}

// The list ends at JS_FS_END, and each number is the arity declared for its function.
const JSFunctionSpec kInputStaticMethods[] = {
    scriptFunction<hasTouch>("hasTouch", 0),
    scriptFunction<startTouchPosition>("startTouchPosition", 0),
    scriptFunction<currentTouchPosition>("currentTouchPosition", 0),
    scriptFunction<isMouseButtonPressed>("isMouseButtonPressed", 1),
    scriptFunction<mousePosition>("mousePosition", 0),
    JS_FS_END,
};

}  // namespace

// The table sits in the fourth slot, unlike the other classes' third-slot method tables, so these
// functions are reached on Input itself.
const QVScriptClassDefinition kInputClass{kInput, nullptr, nullptr, kInputStaticMethods};
