#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <js/PropertyAndElement.h>

#include "app/QVPAppDelegate.h"
#include "model/QVModelController.h"
#include "script/QVJsObject.h"
#include "script/QVScriptContext.h"
#include "script/QVScriptModelHandle.h"
#include "script/QVScriptRuntime.h"
#include "script/QVScriptStrings.h"
#include "script/ScriptTestSupport.h"
#include "script/api/QVScriptClassTable.h"

// Sets the context's global property to the object's twin (null for none).
inline void exposeTwin(QVScriptContext& context, const char* name, const QVJsObject* native) {
    JSContext* cx = context.engineContext();
    JS::RootedObject global(cx, context.globalObject());
    JSAutoRealm realm(cx, global);
    JS::RootedValue object(cx, JS::ObjectOrNullValue(native ? native->jsObject() : nullptr));
    ASSERT_TRUE(JS_SetProperty(cx, global, name, object));
}

// Sets the context's global property to a new handle object of the class for the model.
inline void exposeModelHandle(QVScriptContext& context, const char* name, QVScriptClassId id,
                              const std::shared_ptr<QVModel>& model) {
    JSContext* cx = context.engineContext();
    JS::RootedObject global(cx, context.globalObject());
    JSAutoRealm realm(cx, global);
    JS::RootedValue handle(cx, JS::ObjectOrNullValue(modelHandleToJs(context, id, model)));
    ASSERT_TRUE(JS_SetProperty(cx, global, name, handle));
}

// The string form of the completion value of the statements, run in the
// context; the message of what they threw.
inline std::string scriptValue(QVScriptContext& context, const std::string& statements) {
    std::string quoted = "'";
    for (char c : statements) {
        if (c == '\\' || c == '\'') quoted += '\\';
        quoted += c;
    }
    quoted += "'";
    const std::string wrapped = "var testValue = (function () { try { return String((0, eval)(" + quoted +
                                ")); } catch (e) { return e.message; } })();";
    if (!context.evaluate(wrapped)) return "<failed>";
    JSContext* cx = context.engineContext();
    JS::RootedObject global(cx, context.globalObject());
    JSAutoRealm realm(cx, global);
    JS::RootedValue result(cx);
    std::string text;
    if (!JS_GetProperty(cx, global, "testValue", &result) || !stringFromValue(cx, result, text)) return "<failed>";
    return text;
}

// Run-time objects whose twins live in the application's script context, as the
// world's objects do in a running game.
class ScriptWorldTest : public ScriptTest {
protected:
    ScriptWorldTest() {
        delegate.setScriptContextFactory([]() -> std::unique_ptr<QVApplicationScript> {
            return createApplicationScriptContext();
        });
        delegate.createScriptContext();
    }
    ~ScriptWorldTest() override {
        delegate.dropScriptContext();
        QVModelController::shared()->clean();
    }

    QVScriptContext& app() { return *dynamic_cast<QVScriptContext*>(delegate.scriptContext()); }

    // Sets the application context's global property to the object's twin (null for none).
    void expose(const char* name, const QVJsObject* native) { exposeTwin(app(), name, native); }

    // The string form of the completion value of the statements, run in the
    // application's context; the message of what they threw.
    std::string value(const std::string& statements) { return scriptValue(app(), statements); }
    void run(const std::string& statements) { ASSERT_TRUE(app().evaluate(statements)) << statements; }

    QVPAppDelegate delegate;
};

struct ScriptCase {
    const char* script;
    const char* expected;
};

inline void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.script; }

// A fixture that runs 3D worlds (World: a WorldTest) whose objects get their
// twins in the application's script context, with the script helpers above.
template <class World>
class ScriptOnWorld : public World {
protected:
    void SetUp() override {
        World::SetUp();
        if (this->IsSkipped()) return;
        std::filesystem::create_directories("scripts");
        std::ofstream("scripts/init.js") << kFixtureInitJs;
        delegate.setScriptContextFactory([]() -> std::unique_ptr<QVApplicationScript> {
            return createApplicationScriptContext();
        });
        delegate.createScriptContext();
    }
    // The world and its twins go first, then the context, then the engine.
    void TearDown() override {
        World::TearDown();
        delegate.dropScriptContext();
        QVScriptRuntime::shutDown();
    }

    QVScriptContext& app() { return *dynamic_cast<QVScriptContext*>(delegate.scriptContext()); }
    void expose(const char* name, const QVJsObject* native) { exposeTwin(app(), name, native); }
    std::string value(const std::string& statements) { return scriptValue(app(), statements); }
    // Running a scene model stays the world fixture's.
    using World::run;
    void run(const std::string& statements) { ASSERT_TRUE(app().evaluate(statements)) << statements; }

    QVPAppDelegate delegate;
};
