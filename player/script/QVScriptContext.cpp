/*
 * Sets up the application's script context: the constructor registers every class in the table and
 * stores each prototype before the start-up scripts load. Component scripts are wrapped in a
 * function that builds a ComponentScript object, then compiled once per model and cached. Running
 * one opens a collection window (madeInRun_) into which each component the constructor makes is
 * handed; after the run, only the component whose twin was returned survives. The settings
 * functions call global script functions by name, each first checking that the global object still
 * exists.
 */
#include "script/QVScriptContext.h"

#include <stdexcept>
#include <unordered_map>
#include <utility>

#include <jsapi.h>
#include <js/CompilationAndEvaluation.h>
#include <js/SourceText.h>
#include <js/ValueArray.h>

#include "app/QVPSettingsController.h"
#include "base/debugLog.h"
#include "model/components/QVModelComponentScript.h"
#include "script/QVJsObject.h"
#include "script/QVScriptCallGuard.h"
#include "script/QVScriptNative.h"
#include "script/QVScriptRoot.h"
#include "script/QVScriptRuntime.h"
#include "script/QVScriptStrings.h"

namespace {

const char kWrapperHead[] = "function root() { var component = new ComponentScript();";
// Functions the script declares at top level become locals of root, which the typeof checks find;
// any that is missing is left off the component.
const char kWrapperTail[] =
    "if (typeof init === \"function\") { component.init = init; }"
    "if (typeof start === \"function\") { component.start = start; }"
    "if (typeof onRemove === \"function\") { component.onRemove = onRemove; }"
    "if (typeof update === \"function\") { component.update = update; }"
    "if (typeof signal === \"function\") { component.signal = signal; }"
    "return component; } root();";

}  // namespace

// One compiled script per model; holding the model keeps it alive with its script.
struct QVScriptContext::CompiledScripts {
    // std::hash of a shared_ptr hashes the pointer, so two models with the same text are compiled
    // separately.
    std::unordered_map<std::shared_ptr<QVModelComponentScript>, QVScriptRoot<JSScript*>> byModel;
};

QVScriptContext::QVScriptContext(const QVScriptClassTable& classes) : scripts_(std::make_unique<CompiledScripts>()) {
    defineClasses(classes);
    loadStartupScripts();
}

QVScriptContext::~QVScriptContext() { QVPSettingsController::forgetScript(this); }

void QVScriptContext::defineClasses(const QVScriptClassTable& classes) {
    JSContext* cx = engineContext();
    JS::RootedObject global(cx, globalObject());
    JSAutoRealm realm(cx, global);
    for (const QVScriptClassDefinition& spec : classes) {
        JSNative constructor = spec.constructor ? spec.constructor : guardedNative<noOpNative>;
        JSObject* prototype = JS_InitClass(cx, global, nullptr, scriptJsClass(spec.id), constructor, 0,
                                           spec.properties, spec.methods, nullptr, spec.staticMethods);
        if (!prototype) {
            // The engine's exception is cleared before throwing, so the failure travels only as
            // the C++ exception.
            JS_ClearPendingException(cx);
            throw std::runtime_error(std::string("QVScriptContext::defineClasses - unable to define ") +
                                     scriptClassName(spec.id));
        }
        setPrototype(spec.id, prototype);
    }
}

// --- Component scripts ---

std::string QVScriptContext::wrappedSource(const std::string& script) {
    return kWrapperHead + script + "\n" + kWrapperTail;
}

JSScript* QVScriptContext::compiledScript(const std::shared_ptr<QVModelComponentScript>& model) {
    if (!model) return nullptr;
    auto found = scripts_->byModel.find(model);
    // A cached script returns at once, with no guard and no compiling.
    if (found != scripts_->byModel.end()) return found->second.get();

    JSContext* cx = engineContext();
    JSObject* globalNow = globalObject();
    if (!globalNow) return nullptr;  // the runtime shut down: root nothing in its freed context
    JS::RootedObject global(cx, globalNow);
    JSAutoRealm realm(cx, global);
    QVScriptCallGuard guard(cx);
    const std::string fileName = std::to_string(model->id());
    const std::string source = wrappedSource(model->script());
    JS::CompileOptions options(cx);
    options.setFileAndLine(fileName.c_str(), 1);
    JS::SourceText<mozilla::Utf8Unit> text;
    JS::RootedScript script(cx);
    // If the text cannot be set up, script stays null and is handled as a failed compile.
    if (text.init(cx, source.data(), source.size(), JS::SourceOwnership::Borrowed)) script = JS::Compile(cx, options, text);
    if (!script) {
        // The engine's report (naming the component and line) comes first.
        QVScriptCallGuard::reportPendingException(cx);
        debugLog("[JSAPI] ComponentScript compiling error");
        return nullptr;
    }
    // Only successful compiles are kept, so a failing script is compiled again on every request.
    scripts_->byModel[model].set(script);
    return script;
}

QVJsObject* QVScriptContext::createComponentScript(const std::shared_ptr<QVModelComponentScript>& model) {
    JSScript* compiled = compiledScript(model);
    if (!compiled) return nullptr;
    JSContext* cx = engineContext();
    JS::RootedObject global(cx, globalObject());
    JSAutoRealm realm(cx, global);
    JS::RootedScript script(cx, compiled);
    JS::RootedValue result(cx);
    std::vector<QVJsObject*> made;
    // The earlier list is saved, so a run started inside another one collects its own components
    // and hands the outer list back afterwards.
    std::vector<QVJsObject*>* outerRun = std::exchange(madeInRun_, &made);
    bool ran = false;
    {
        QVScriptCallGuard guard(cx);
        // Once the watchdog stopped a call, the native code it left runs no more script.
        ran = !QVScriptRuntime::current()->stopping() && JS_ExecuteScript(cx, script, &result) && !guard.stopped();
        if (!ran) QVScriptCallGuard::reportPendingException(cx, script);
    }
    // Restored right after the run, so madeInRun_ never points at this local list once the run is
    // over.
    madeInRun_ = outerRun;
    QVJsObject* component = ran ? componentReturned(result, made) : nullptr;
    if (!component) debugLog("[JSAPI] ComponentScript execution error");
    // Example: a run that makes three components and returns the second's twin keeps the second
    // and deletes the first and third.
    for (QVJsObject* unclaimed : made) {
        if (unclaimed == component) continue;
        // Without its twin it calls no "onRemove"; nobody else holds a component made just now.
        unclaimed->releaseJsObject();
        delete unclaimed;
    }
    return component;
}

QVJsObject* QVScriptContext::componentReturned(JS::HandleValue result, const std::vector<QVJsObject*>& made) {
    // Checks the class first and then identity, so a ComponentScript object not made in this run
    // yields null.
    if (!result.isObject() || scriptClassOf(&result.toObject()) != QVScriptClassId::ComponentScript) return nullptr;
    for (QVJsObject* component : made)
        if (component->jsObject() == &result.toObject()) return component;
    return nullptr;
}

void QVScriptContext::componentMade(QVJsObject* component) {
    // Outside a run, the component is not tracked.
    if (madeInRun_ && component) madeInRun_->push_back(component);
}

std::size_t QVScriptContext::compiledScriptCount() const { return scripts_->byModel.size(); }

// Dropping the entries releases the cache's hold on the models.
void QVScriptContext::clearScripts() { scripts_->byModel.clear(); }

// --- The scripts' settings block ---

std::optional<std::string> QVScriptContext::settingsToJson() {
    JSContext* cx = engineContext();
    JSObject* globalNow = globalObject();
    if (!globalNow) return std::nullopt;  // the runtime shut down: root nothing in its freed context
    JS::RootedObject global(cx, globalNow);
    JSAutoRealm realm(cx, global);
    JS::RootedValue result(cx);
    if (!callFunctionWithResult(global, "SettingsToJSON", JS::HandleValueArray::empty(), &result)) return std::nullopt;
    // A failed call or a non-string result gives nullopt.
    if (!result.isString()) return std::nullopt;
    JS::RootedString text(cx, result.toString());
    return stringFromJs(cx, text);
}

void QVScriptContext::jsonToSettings(const std::string& json) {
    JSContext* cx = engineContext();
    JSObject* globalNow = globalObject();
    if (!globalNow) return;  // the runtime shut down: root nothing in its freed context
    JS::RootedObject global(cx, globalNow);
    JSAutoRealm realm(cx, global);
    JS::RootedValueArray<1> args(cx);
    JSString* text = stringToJs(cx, json);
    // A failed conversion is reported here, and JSONToSettings is not called.
    if (!text) {
        QVScriptCallGuard::reportPendingException(cx);
        return;
    }
    args[0].setString(text);
    callFunction(global, "JSONToSettings", args);
}

void QVScriptContext::resetSettings() {
    JSContext* cx = engineContext();
    JSObject* globalNow = globalObject();
    if (!globalNow) return;  // the runtime shut down: root nothing in its freed context
    JS::RootedObject global(cx, globalNow);
    callFunction(global, "ResetSettings", JS::HandleValueArray::empty());
}
