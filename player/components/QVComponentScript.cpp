/*
 * Bridges a component to its JavaScript twin: each life-cycle step, typed input, pull and touch
 * becomes a call of a named function on the twin. The calls are made only while scriptReachable
 * holds. Every typed input reaches the single "signal" function, and pulls reach "requested". All
 * calls pass through the result-taking callScript, which sets silenced_ when the context reports
 * an interrupted call. From then on, scriptReachable is false for good.
 */
#include "components/QVComponentScript.h"

#include <jsapi.h>
#include <js/ValueArray.h>

#include "engine/base/Director.h"
#include "engine/base/EventListener.h"
#include "engine/base/Touch.h"
#include "engine/platform/GLView.h"
#include "model/QVBaseAttribute.h"
#include "model/resources/QVModelComponent.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptCallGuard.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptNumbers.h"
#include "script/QVScriptStrings.h"
#include "world3d/entities/QVEntityAssetCc.h"

namespace {

// A null native object, or one without a JS object, becomes JS null.
JS::Value objectOrNull(const QVJsObject* native) {
    JSObject* object = native ? native->jsObject() : nullptr;
    return JS::ObjectOrNullValue(object);
}

}  // namespace

QVComponentScript::QVComponentScript(QVBaseScriptContext* context, JSObject* object) : QVComponent(context) {
    adoptJsObject(object);
}

QVComponentScript::~QVComponentScript() {
    // The listener goes first so no touch arrives during teardown. "onRemove" is optional, so a
    // twin without it is no error.
    unregisterTouchListener();
    if (scriptReachable()) callScript("onRemove", JS::HandleValueArray::empty(), true);
}

// The twin first: once the runtime shut down no twin is left, whatever became of the context.
bool QVComponentScript::scriptReachable() const {
    // Being silenced, or having no twin, ends reachability before the context is even asked.
    if (silenced_ || !jsObject()) return false;
    QVBaseScriptContext* context = scriptContext();
    return context && context->globalObject();
}

QVScriptCallOutcome QVComponentScript::callScript(const char* name, const JS::HandleValueArray& args,
                                                  JS::MutableHandleValue result, bool optional) {
    if (!scriptReachable()) return QVScriptCallOutcome::Failed;
    QVBaseScriptContext* context = scriptContext();
    // The twin is rooted for the length of the call so the engine's collector keeps it while the
    // script runs.
    JS::RootedObject object(context->engineContext(), jsObject());
    const QVScriptCallOutcome outcome = context->call(object, name, args, result, optional);
    // Only an interrupted call silences the component; a plain failure leaves later calls
    // possible.
    if (outcome == QVScriptCallOutcome::Interrupted) silenced_ = true;
    return outcome;
}

void QVComponentScript::callScript(const char* name, const JS::HandleValueArray& args, bool optional) {
    if (!scriptReachable()) return;
    // This overload exists for callers that do not need the result; it is dropped.
    JS::RootedValue ignored(scriptContext()->engineContext());
    callScript(name, args, &ignored, optional);
}

// --- Life-cycle ---

void QVComponentScript::onInit() {
    if (!scriptReachable()) return;
    callScript("init", JS::HandleValueArray::empty(), true);
}

void QVComponentScript::onStart() {
    // The size is recorded even when the script is unreachable, so the first update reports no
    // resize for the size the game started with.
    if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) frameSize_ = view->getFrameSize();
    if (!scriptReachable()) return;
    callScript("start", JS::HandleValueArray::empty(), true);
}

void QVComponentScript::update(float dt) {
    if (!scriptReachable()) return;
    JSContext* cx = scriptContext()->engineContext();
    JS::RootedObject object(cx, jsObject());
    // The realm is entered before any value is made, so the numbers and arrays belong to the
    // twin's realm.
    JSAutoRealm realm(cx, object);
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // Example: going from 1024x768 to 768x1024 calls "screenResize" with 768 and 1024 once, then
    // records the new size so the next frame stays quiet.
    if (view && (view->getFrameSize().width != frameSize_.width || view->getFrameSize().height != frameSize_.height)) {
        frameSize_ = view->getFrameSize();
        JS::RootedValueArray<2> size(cx);
        size[0].set(numberToJs(frameSize_.width));
        size[1].set(numberToJs(frameSize_.height));
        // The resize reaches the script before "update" in the same frame.
        callScript("screenResize", size, true);
    }
    JS::RootedValueArray<1> elapsed(cx);
    elapsed[0].setDouble(dt);
    callScript("update", elapsed, true);
}

// --- Typed inputs ---

template <class MakeValue>
void QVComponentScript::signal(QVComponent* sender, QVBaseAttribute* port, const MakeValue& make) {
    if (!scriptReachable()) return;
    QVBaseScriptContext* context = scriptContext();
    JSContext* cx = context->engineContext();
    JS::RootedObject object(cx, jsObject());
    JSAutoRealm realm(cx, object);
    JS::RootedValueArray<3> args(cx);
    // A null port gives the script an empty name.
    JSString* name = stringToJs(cx, port ? port->name() : std::string());
    // If a JS string cannot be made, the pending exception is reported and "signal" is not called.
    if (!name) return QVScriptCallGuard::reportPendingException(cx);
    args[0].setString(name);
    if (!make(*context, args[1])) return QVScriptCallGuard::reportPendingException(cx);
    args[2].set(objectOrNull(sender));
    // "signal" is called as non-optional, unlike the life-cycle functions.
    callScript("signal", args, false);
}

void QVComponentScript::receiveValue(QVComponent* sender, QVBaseAttribute* port, JS::HandleValue value) {
    // The lambdas capture by reference; this is sound only because signal calls them before it
    // returns.
    signal(sender, port, [&](QVBaseScriptContext&, JS::MutableHandleValue out) {
        out.set(value);
        return true;
    });
}

void QVComponentScript::receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) {
    signal(sender, port, [&](QVBaseScriptContext&, JS::MutableHandleValue out) {
        out.setBoolean(value);
        return true;
    });
}

void QVComponentScript::receiveNumber(QVComponent* sender, QVBaseAttribute* port, float value) {
    signal(sender, port, [&](QVBaseScriptContext&, JS::MutableHandleValue out) {
        out.set(numberToJs(value));
        return true;
    });
}

void QVComponentScript::receiveVec2(QVComponent* sender, QVBaseAttribute* port, engine::Vec2 value) {
    signal(sender, port, [&](QVBaseScriptContext& context, JS::MutableHandleValue out) {
        out.setObjectOrNull(vec2ToJs(context, value));
        return true;
    });
}

void QVComponentScript::receiveVec3(QVComponent* sender, QVBaseAttribute* port, engine::Vec3 value) {
    signal(sender, port, [&](QVBaseScriptContext& context, JS::MutableHandleValue out) {
        out.setObjectOrNull(vec3ToJs(context, value));
        return true;
    });
}

void QVComponentScript::receiveString(QVComponent* sender, QVBaseAttribute* port, const std::string& value) {
    signal(sender, port, [&](QVBaseScriptContext& context, JS::MutableHandleValue out) {
        JSString* text = stringToJs(context.engineContext(), value);
        // Returning false makes signal report the pending exception and skip the call.
        if (!text) return false;
        out.setString(text);
        return true;
    });
}

void QVComponentScript::receiveEntity(QVComponent* sender, QVBaseAttribute* port, QVEntityCc* value) {
    signal(sender, port, [&](QVBaseScriptContext&, JS::MutableHandleValue out) {
        out.set(objectOrNull(value));
        return true;
    });
}

// --- Signals out, pulls in ---

void QVComponentScript::emitSignal(const std::string& portName, JS::HandleValue value) {
    // A name the model has no attribute for sends nothing.
    if (QVBaseAttribute* port = modelAttribute(portName)) emitJsValue(port, value);
}

void QVComponentScript::requested(const std::string& portName, JS::HandleValue argument, QVComponent* asking,
                                  JS::MutableHandleValue result) {
    // Set first so every early return leaves the answer undefined.
    result.setUndefined();
    if (!scriptReachable()) return;
    JSContext* cx = scriptContext()->engineContext();
    JS::RootedObject object(cx, jsObject());
    JSAutoRealm realm(cx, object);
    JS::RootedValueArray<3> args(cx);
    JSString* name = stringToJs(cx, portName);
    if (!name) return QVScriptCallGuard::reportPendingException(cx);
    args[0].setString(name);
    args[1].set(argument);
    args[2].set(objectOrNull(asking));
    // Any outcome but success discards whatever the script left in the result.
    if (callScript("requested", args, result, true) != QVScriptCallOutcome::Succeeded) result.setUndefined();
}

// --- Touches ---

void QVComponentScript::enableTouch(bool swallow, int priority) {
    registerTouchListener(priority);
    // Swallowing is set only when registration produced a listener.
    if (engine::EventListenerTouchOneByOne* listener = touchListener()) listener->setSwallowTouches(swallow);
}

QVScriptCallOutcome QVComponentScript::callTouch(const char* name, engine::Touch* touch,
                                                 JS::MutableHandleValue result) {
    if (!scriptReachable() || !touch) return QVScriptCallOutcome::Failed;
    QVBaseScriptContext* context = scriptContext();
    JSContext* cx = context->engineContext();
    JS::RootedObject object(cx, jsObject());
    JSAutoRealm realm(cx, object);
    engine::Vec2 position = touch->getLocation();
    // The engine counts y up from the bottom. With a window 600 high, a touch at y = 100 reaches
    // the script as 500.
    position.y = engine::Director::getInstance()->getWinSize().height - position.y;
    JS::RootedValueArray<2> args(cx);
    args[0].setObjectOrNull(vec2ToJs(*context, position));
    args[1].setInt32(touch->getID());
    return callScript(name, args, result, false);
}

bool QVComponentScript::touchBegan(engine::Touch* touch, engine::Event*) {
    QVEntityAssetCc* entity = getEntityAsset();
    // An asset with no entity passes this check; only a hidden entity declines.
    if (entity && !entity->isVisible()) return false;
    // Its other inputs are signals, which a paused world drops; a touch would reach the script straight.
    if (isWorldPaused()) return false;
    // An unreachable script still claims the touch.
    if (!scriptReachable()) return true;
    JS::RootedValue claimed(scriptContext()->engineContext());
    callTouch("touchBegan", touch, &claimed);
    // Anything but a boolean answer, a missing function or a failure included, claims the touch.
    return claimed.isBoolean() ? claimed.toBoolean() : true;
}

void QVComponentScript::touchMoved(engine::Touch* touch, engine::Event*) {
    // Moves go to the function named "touchMove", and their result is ignored.
    if (!scriptReachable()) return;
    JS::RootedValue ignored(scriptContext()->engineContext());
    callTouch("touchMove", touch, &ignored);
}

void QVComponentScript::touchEnded(engine::Touch* touch, engine::Event*) {
    // The script's answer is ignored, and a silenced or detached twin receives nothing.
    if (!scriptReachable()) return;
    JS::RootedValue ignored(scriptContext()->engineContext());
    callTouch("touchEnded", touch, &ignored);
}
