/*
 * Builds a JavaScript global object on the runtime's single engine context and keeps it, the value
 * constructors and the class prototypes in rooted slots. The order of calls matters: the
 * constructor creates the global's realm and defines the global functions, then loadStartupScripts
 * runs init.js and Event.js, looks up the constructors they define and only then registers the
 * context; the destructor drops queued reactions and unregisters it. Each call into a script
 * enters the object's realm under a call guard and turns the engine's answer into an outcome.
 * Error reports are keyed, thinned out through repeatedReports_, and labelled with the asset or
 * scene that owns the component script.
 */
#include "script/QVBaseScriptContext.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <jsapi.h>
#include <js/CallAndConstruct.h>
#include <js/CompilationAndEvaluation.h>
#include <js/ErrorReport.h>
#include <js/GlobalObject.h>
#include <js/PropertyAndElement.h>
#include <js/SourceText.h>

#include "base/debugLog.h"
#include "engine/platform/FileUtils.h"
#include "model/QVModelController.h"
#include "model/components/QVModelComponentScript.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/resources/assets/QVModelAsset.h"
#include "script/QVScriptCallGuard.h"
#include "script/QVScriptGlobalFunctions.h"
#include "script/QVScriptRoot.h"
#include "script/QVScriptRuntime.h"

namespace {

const JSClass kGlobalClass = {"global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr, nullptr};

// The global name is what the scripts define; the short name appears only in error messages.
struct ConstructorName {
    const char* global;
    const char* shortName;
};

// Looked up in index order.
const ConstructorName kConstructorNames[QVBaseScriptContext::kConstructorCount] = {
    {"JSVec3", "Vec3"}, {"JSVec2", "Vec2"}, {"JSAABB", "AABB"},
    {"JSOBB", "OBB"},   {"JSRay", "Ray"},   {"JSRect", "Rect"},
};

// Component scripts are compiled under the decimal id of their model.
std::shared_ptr<QVModelComponentScript> componentModelOf(const char* fileName) {
    // The whole file name must be decimal digits that fit in 32 bits: "42" gives model id 42,
    // while "42a", "-1", an empty name or a number above 4294967295 give null.
    if (!fileName) return nullptr;
    const std::string_view text(fileName);
    std::uint32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return nullptr;
    return QVModelController::shared()->getModelById<QVModelComponentScript>(id);
}

// "asset: A, component: C, line: L" or "scene: S, component: C, line: L"; empty
// when the script is no component's or its component belongs to neither.
std::string componentWhere(const char* fileName, unsigned line) {
    const std::shared_ptr<QVModelComponentScript> component = componentModelOf(fileName);
    // The component's parent decides the label; a component without a parent gets none.
    const std::shared_ptr<QVModel> owner = component ? component->parent() : nullptr;
    if (!owner) return std::string();
    const std::string rest = ", component: " + component->name() + ", line: " + std::to_string(line);
    if (owner->isKindOf(QVModelAsset::staticTypeId())) return "asset: " + owner->name() + rest;
    if (owner->typeId() == QVModelScene::staticTypeId()) return "scene: " + owner->name() + rest;
    return std::string();
}

// What a repeated report adds to its line after the first.
std::string timesSoFar(std::uint64_t count) {
    // A count of 1 adds nothing; a count of 4 adds " (4 times so far)".
    return count > 1 ? " (" + std::to_string(count) + " times so far)" : std::string();
}

}  // namespace

// One root for the global, one per value-constructor index and one per script-class index.
struct QVBaseScriptContext::Roots {
    QVScriptRoot<JSObject*> global;
    std::array<QVScriptRoot<JSObject*>, kConstructorCount> constructors;
    std::array<QVScriptRoot<JSObject*>, kScriptClassCount> prototypes;
};

QVBaseScriptContext::QVBaseScriptContext()
    : cx_(QVScriptRuntime::getInstance()->context()), roots_(std::make_unique<Roots>()) {
    JS::RealmOptions options;
    JSPrincipals* principals = QVScriptRuntime::getInstance()->principals();
    JS::RootedObject global(cx_,
                            JS_NewGlobalObject(cx_, &kGlobalClass, principals, JS::FireOnNewGlobalHook, options));
    // The pending exception is cleared before throwing so the shared engine context carries
    // nothing into later work.
    if (!global) {
        JS_ClearPendingException(cx_);
        throw std::runtime_error("QVBaseScriptContext - unable to create a JS context");
    }
    {
        // The realm is entered only for this block and left again before the global is rooted.
        JSAutoRealm realm(cx_, global);
        if (!JS::InitRealmStandardClasses(cx_)) {
            JS_ClearPendingException(cx_);
            throw std::runtime_error("QVBaseScriptContext - unable to create a JS context");
        }
    }
    // Rooted only once the standard classes exist, and before defineStandartFunctions, which reads
    // the global back through globalObject.
    roots_->global.set(global);
    defineStandartFunctions();
}

QVBaseScriptContext::~QVBaseScriptContext() {
    // Without a current runtime there is nothing to drop reactions from or unregister with.
    QVScriptRuntime* runtime = QVScriptRuntime::current();
    if (!runtime) return;
    // A reaction left queued would run in a realm nobody keeps any more.
    runtime->dropReactions(globalObject());
    runtime->unregisterContext(this);
}

void QVBaseScriptContext::defineStandartFunctions() {
    JS::RootedObject global(cx_, globalObject());
    JSAutoRealm realm(cx_, global);
    if (defineScriptGlobalFunctions(cx_, global)) return;
    JS_ClearPendingException(cx_);
    throw std::runtime_error("QVBaseScriptContext::defineStandartFunctions - unable to define a standard function");
}

JSObject* QVBaseScriptContext::globalObject() const { return roots_->global.get(); }

JSObject* QVBaseScriptContext::constructor(Constructor index) const {
    // The Constructor enum and kConstructorNames share one order, Vec3 to Rect, so the enum value
    // is the slot index.
    return roots_->constructors[static_cast<std::size_t>(index)].get();
}

JSObject* QVBaseScriptContext::prototype(QVScriptClassId id) const {
    return roots_->prototypes[scriptClassIndex(id)].get();
}

JSObject* QVBaseScriptContext::newObject(QVScriptClassId id) {
    JS::RootedObject proto(cx_, prototype(id));
    // With no registered prototype nothing is asked of the engine and the answer is null.
    if (!proto) return nullptr;
    // The object is made in the prototype's realm, not in whatever realm the caller is in.
    JSAutoRealm realm(cx_, proto);
    JSObject* object = JS_NewObjectWithGivenProto(cx_, scriptJsClass(id), proto);
    if (!object) JS_ClearPendingException(cx_);
    return object;
}

void QVBaseScriptContext::setPrototype(QVScriptClassId id, JSObject* prototype) {
    roots_->prototypes[scriptClassIndex(id)].set(prototype);
}

// --- Start-up scripts ---

void QVBaseScriptContext::loadStartupScripts() {
    // The constructors are looked up only after both scripts ran, since those scripts define them;
    // registration with the runtime comes last.
    runStartupScript("scripts/init.js", "QVBaseScriptContext - init.js error");
    runStartupScript("scripts/Event.js", "QVBaseScriptContext - Event.js error");
    findConstructors();
    QVScriptRuntime::getInstance()->registerContext(this);
}

void QVBaseScriptContext::runStartupScript(const char* path, const char* failure) {
    using Read = engine::FileUtils::ReadResult;
    std::vector<std::uint8_t> bytes;
    // A file that cannot be read runs as an empty script: the game goes on
    // without what it defines.
    const Read read = engine::FileUtils::getInstance()->readFile(path, bytes);
    // A missing file and an unreadable one are told apart only in this log line; either way the
    // bytes are evaluated.
    if (read != Read::Read)
        debugLog("error Loading JS: %s %s", path, read == Read::Missing ? "is missing" : "cannot be read");
    if (evaluate(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) return;
    debugLog("error Loading JS: %s failed", path);
    // Only a failed evaluation throws, with the caller's failure text.
    throw std::runtime_error(failure);
}

void QVBaseScriptContext::findConstructors() {
    JS::RootedObject global(cx_, globalObject());
    JSAutoRealm realm(cx_, global);
    JS::RootedValue value(cx_);
    for (int index = 0; index < kConstructorCount; ++index) {
        const ConstructorName& name = kConstructorNames[index];
        // A fresh guard for each look-up.
        QVScriptCallGuard guard(cx_);
        // A failed look-up reports an error and ends the search, leaving this constructor and
        // every later one null.
        if (!JS_GetProperty(cx_, global, name.global, &value)) {
            JS_ClearPendingException(cx_);
            JS_ReportErrorUTF8(cx_, "%s constructor not found", name.shortName);
            return;
        }
        // The value must be an object that can be constructed: a number, or a plain object without
        // a constructor, stops the search here.
        if (!value.isObject() || !JS::IsConstructor(&value.toObject())) {
            JS_ReportErrorUTF8(cx_, "%s is not a constructor", name.shortName);
            return;
        }
        roots_->constructors[index].set(&value.toObject());
    }
}

bool QVBaseScriptContext::evaluate(std::string_view text) {
    // After the runtime shut down the engine context is gone: root nothing in it.
    JSObject* globalNow = globalObject();
    // Null after the runtime shut down, in which case nothing is evaluated and the answer is
    // false.
    if (!globalNow) return false;
    JS::RootedObject global(cx_, globalNow);
    JSAutoRealm realm(cx_, global);
    QVScriptCallGuard guard(cx_, QVScriptCallGuard::Reactions::RunAfter);
    JS::CompileOptions options(cx_);
    JS::SourceText<mozilla::Utf8Unit> source;
    // Borrowed: the text is not copied, so it must stay valid while it is compiled and run.
    if (!source.init(cx_, text.data(), text.size(), JS::SourceOwnership::Borrowed)) return false;
    JS::RootedValue result(cx_);
    // Success needs both a clean evaluation and a guard that was not stopped during it.
    return JS::Evaluate(cx_, options, source, &result) && !guard.stopped();
}

// --- Calls into scripts ---

QVScriptCallOutcome QVBaseScriptContext::call(JS::HandleObject object, const char* name,
                                              const JS::HandleValueArray& args, JS::MutableHandleValue result,
                                              bool optional) {
    // A null object or a context whose global is gone fails before anything is looked up.
    if (!object || !globalObject()) return QVScriptCallOutcome::Failed;
    // Once the watchdog stopped a call, the native code it left runs no more script.
    if (QVScriptRuntime::current()->stopping()) return QVScriptCallOutcome::Failed;
    JSAutoRealm realm(cx_, object);
    QVScriptCallGuard guard(cx_, QVScriptCallGuard::Reactions::RunAfter);
    // One look-up serves both the presence test and the call: signals call scripts every frame.
    JS::RootedValue function(cx_);
    if (!JS_GetProperty(cx_, object, name, &function)) return QVScriptCallOutcome::Failed;
    bool found = !function.isUndefined();
    // A property that exists but holds undefined still counts as found, so the call below fails
    // and is reported; only an absent property answers Missing.
    if (!found && !JS_HasProperty(cx_, object, name, &found)) return QVScriptCallOutcome::Failed;
    if (!found) {
        if (!optional) {
            const std::string text = std::string("W: [JSAPI]: method \"") + name + "\" not found";
            logText(text, text);
        }
        return QVScriptCallOutcome::Missing;
    }
    // The object itself becomes the function's this.
    JS::RootedValue self(cx_, JS::ObjectValue(*object));
    const bool ok = JS::Call(cx_, self, function, args, result);
    if (!ok) QVScriptCallGuard::reportPendingException(cx_, function);
    // Checked before ok, so a watchdog stop answers Interrupted even though the call itself
    // failed.
    if (guard.interrupted()) return QVScriptCallOutcome::Interrupted;
    return ok && !guard.stopped() ? QVScriptCallOutcome::Succeeded : QVScriptCallOutcome::Failed;
}

bool QVBaseScriptContext::callFunctionWithResult(JS::HandleObject object, const char* name,
                                                 const JS::HandleValueArray& args, JS::MutableHandleValue result,
                                                 bool optional) {
    // Missing counts as false here even when optional, so callers cannot tell a skipped function
    // from a failed one.
    return call(object, name, args, result, optional) == QVScriptCallOutcome::Succeeded;
}

bool QVBaseScriptContext::callFunction(JS::HandleObject object, const char* name, const JS::HandleValueArray& args,
                                       bool optional) {
    JS::RootedValue ignored(cx_);
    return callFunctionWithResult(object, name, args, &ignored, optional);
}

// --- Log lines ---

void QVBaseScriptContext::logText(const std::string& logLine, const std::string& listenerText) const {
    debugLog("%s", logLine.c_str());
    // The listener is optional; without one the line only goes to the debug log.
    if (logListener_) logListener_(listenerText);
}

void QVBaseScriptContext::reportError(const char* message, bool warning, const char* fileName, unsigned line) {
    const std::string where = componentWhere(fileName, line);
    // Without a component the text is "E: message" or "W: message"; with one it is "JS Error
    // [scene: Level1, component: Move, line: 12] - message".
    std::string text = where.empty() ? (warning ? "W: " : "E: ") + std::string(message)
                                     : (warning ? "JS Warning [" : "JS Error [") + where + "] - " + message;
    // A component's fault is known by its script and line, as its message may
    // change from one throw to the next; any other by its text.
    const std::string key =
        where.empty() ? text : (warning ? "W " : "E ") + std::string(fileName) + ":" + std::to_string(line);
    // Zero when this report is not due yet: a report met over and over is logged at counts 1, 2,
    // 4, 8 and so on.
    const std::uint64_t count = repeatedReports_.due(key);
    if (count == 0) return;
    text += timesSoFar(count);
    logText(text, text);
}

// A full heap fails every allocation scripts try until the call ends and it is
// collected. Counted apart from the errors, whose keys begin with "E" or "W".
void QVBaseScriptContext::reportOutOfMemory(JSContext*, void*) {
    // The key starts with "O", so it never shares a count with an error or warning key.
    const std::uint64_t count = repeatedReports_.due("Out of Memory");
    if (count == 0) return;
    const std::string times = timesSoFar(count);
    // The log gets the "JS Log Error" form and the listener the shorter "E:" form, both carrying
    // the same count suffix.
    logText("JS Log Error: Out of Memory" + times, "E: Out of Memory" + times);
}

std::string QVBaseScriptContext::sourceLabel(const char* fileName, unsigned line) {
    std::string where = componentWhere(fileName, line);
    // A script that belongs to no component is labelled by its line alone, such as "line: 7".
    return where.empty() ? "line: " + std::to_string(line) : where;
}
