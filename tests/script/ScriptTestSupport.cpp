/*
 * Implements the script test fixture and two natives that tests define as globals. The fixture
 * writes start-up scripts into its own working directory and starts the application context on
 * them. Its helpers then enter the global's realm to evaluate text, call globals, set properties
 * and read pending exceptions. cx() goes through the runtime instance and global() dereferences
 * the current context, so most helpers need startContext to have run first. The destructor drops
 * the context before shutting the runtime down.
 */
#include "script/ScriptTestSupport.h"

#include <filesystem>

#include <js/CompilationAndEvaluation.h>
#include <js/Conversions.h>
#include <js/PropertyAndElement.h>
#include <js/SourceText.h>

#include "engine/platform/FileUtils.h"
#include "model/QVModelController.h"
#include "script/QVScriptCallGuard.h"
#include "script/QVScriptContext.h"
#include "script/QVScriptNative.h"
#include "script/QVScriptRuntime.h"
#include "script/QVScriptStrings.h"
#include "script/api/QVScriptClassTable.h"

// Reads the value of the TestTwin bound to `this` as an "Entity". It returns false with no result
// when the call has arguments or `this` is not such a twin.
bool twinValue(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    TestTwin* twin = call.self<TestTwin>(QVScriptClassId::Entity);
    return twin && call.returnNumber(twin->value);
}

// Treats each argument as the name of a global function and calls them in argument order. The
// outcome of each call is ignored, so one failing call does not stop the rest.
bool callBack(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    QVBaseScriptContext* context = call.context();
    if (!context) return call.fail("no context");
    JS::RootedObject global(cx, context->globalObject());
    for (unsigned i = 0; i < call.count(); ++i) {
        const std::string name = call.string(i);
        context->callFunction(global, name.c_str(), JS::HandleValueArray::empty());
    }
    return call.returnNothing();
}

// Every test starts with the fixture's init.js; tests that need another one overwrite or remove
// it.
ScriptTest::ScriptTest() { writeScript("init.js", kFixtureInitJs); }

ScriptTest::~ScriptTest() {
    // The context is destroyed while the runtime still exists, and only then is the runtime shut
    // down.
    context.reset();
    QVScriptRuntime::shutDown();
}

void ScriptTest::writeScript(const std::string& name, const std::string& text) const {
    // Paths are relative to the temporary directory; create_directories does nothing if the folder
    // already exists.
    std::filesystem::create_directories(directory.file("scripts"));
    engine::FileUtils::getInstance()->writeStringToFile(text, directory.file("scripts/" + name));
}

QVScriptContext& ScriptTest::startContext() {
    // The new context is created before the old one is destroyed by the assignment.
    context = createApplicationScriptContext();
    return *context;
}

// Goes through getInstance, which throws once the runtime has been shut down.
JSContext* ScriptTest::cx() const { return QVScriptRuntime::getInstance()->context(); }

JSObject* ScriptTest::global() const { return context->globalObject(); }

bool ScriptTest::evalValue(const std::string& text, JS::MutableHandleValue result) {
    JS::RootedObject globalObject(cx(), global());
    JSAutoRealm realm(cx(), globalObject);
    QVScriptCallGuard guard(cx());
    JS::CompileOptions options(cx());
    options.setFileAndLine("test", 1);
    JS::SourceText<mozilla::Utf8Unit> source;
    if (!source.init(cx(), text.data(), text.size(), JS::SourceOwnership::Borrowed)) return false;
    return JS::Evaluate(cx(), options, source, result);
}

// Returns "<failed>" both when evaluation fails and when the result cannot be turned into a
// string.
std::string ScriptTest::eval(const std::string& text) {
    JS::RootedValue result(cx());
    if (!evalValue(text, &result)) return "<failed>";
    JS::RootedObject globalObject(cx(), global());
    JSAutoRealm realm(cx(), globalObject);
    std::string string;
    if (!stringFromValue(cx(), result, string)) return "<failed>";
    return string;
}

// The call's result value is discarded; only the outcome reported by the context is returned.
QVScriptCallOutcome ScriptTest::callGlobal(const char* name) {
    JS::RootedObject globalObject(cx(), global());
    JS::RootedValue result(cx());
    return context->call(globalObject, name, JS::HandleValueArray::empty(), &result);
}

// The reactions are passed to the guard. Evaluate's result is ignored, and a failed ASSERT here
// only returns from this helper.
void ScriptTest::evalAs(const std::string& fileName, const std::string& text, QVScriptCallGuard::Reactions reactions) {
    JS::RootedObject globalObject(cx(), global());
    JSAutoRealm realm(cx(), globalObject);
    QVScriptCallGuard guard(cx(), reactions);
    JS::CompileOptions options(cx());
    options.setFileAndLine(fileName.c_str(), 1);
    JS::SourceText<mozilla::Utf8Unit> source;
    ASSERT_TRUE(source.init(cx(), text.data(), text.size(), JS::SourceOwnership::Borrowed));
    JS::RootedValue result(cx());
    JS::Evaluate(cx(), options, source, &result);
}

// Both models are registered, the owner first, and the component's numeric id is returned as
// decimal text.
std::string ScriptTest::rockComponent(const std::string& name) {
    QVModelController* controller = QVModelController::shared();
    auto component = controller->createModel("QVModelComponentScript");
    component->setName(name);
    auto owner = controller->createModel("QVModelAssetActor");
    owner->setName("Rock");
    owner->appendChild(component);
    controller->addModel(owner);
    controller->addModel(component);
    return std::to_string(component->id());
}

// The script is pasted in as an expression. For example, attempt("1+1") gives "2", and a throwing
// call gives its error's message.
std::string ScriptTest::attempt(const std::string& script) {
    return eval("try { String(" + script + ") } catch (e) { e.message }");
}

// A null object sets the property to JS null.
void ScriptTest::expose(const char* name, JSObject* object) {
    JS::RootedObject globalObject(cx(), global());
    JSAutoRealm realm(cx(), globalObject);
    JS::RootedValue value(cx(), JS::ObjectOrNullValue(object));
    ASSERT_TRUE(JS_SetProperty(cx(), globalObject, name, value));
}

// For an Error object the text is its message property; for any other value it is the value
// itself, so `throw 1` gives "1". "<unreadable>" marks a message that could not be read.
std::string ScriptTest::takePendingError() {
    JS::RootedObject globalObject(cx(), global());
    JSAutoRealm realm(cx(), globalObject);
    JS::RootedValue error(cx());
    if (!JS_GetPendingException(cx(), &error)) return std::string();
    JS_ClearPendingException(cx());
    JS::RootedValue message(cx(), error);
    if (error.isObject()) {
        JS::RootedObject errorObject(cx(), &error.toObject());
        if (!JS_GetProperty(cx(), errorObject, "message", &message)) return "<unreadable>";
    }
    std::string text;
    stringFromValue(cx(), message, text);
    return text;
}

// Raises the time limit to 20000 ms and sets the memory budget to 0 on the running runtime.
void ScriptTest::allowTimeToFillTheHeap() {
    QVScriptLimits limits;
    limits.timeLimitMs = 20000;
    limits.memoryBudgetBytes = 0;
    QVScriptRuntime::getInstance()->setLimits(limits);
}

// The function gets no property flags.
void ScriptTest::defineFunction(const char* name, JSNative native, unsigned length) {
    JS::RootedObject globalObject(cx(), global());
    JSAutoRealm realm(cx(), globalObject);
    ASSERT_TRUE(JS_DefineFunction(cx(), globalObject, name, native, length, 0));
}


std::string ScriptTest::loggedStartingWith(const std::string& prefix) const {
    for (const std::string& line : log.lines())
        if (line.rfind(prefix, 0) == 0) return line;
    return std::string();
}
