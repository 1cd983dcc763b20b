#pragma once

#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <js/PropertyAndElement.h>

#include "app/QVPAppDelegate.h"
#include "model/QVModelController.h"
#include "script/QVJsObject.h"
#include "script/QVScriptContext.h"
#include "script/QVScriptStrings.h"
#include "script/ScriptTestSupport.h"
#include "script/api/QVScriptClassTable.h"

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
    void expose(const char* name, const QVJsObject* native) {
        JS::RootedObject global(cx(), app().globalObject());
        JSAutoRealm realm(cx(), global);
        JS::RootedValue object(cx(), JS::ObjectOrNullValue(native ? native->jsObject() : nullptr));
        ASSERT_TRUE(JS_SetProperty(cx(), global, name, object));
    }

    // The string form of the completion value of the statements, run in the
    // application's context; the message of what they threw.
    std::string value(const std::string& statements) {
        std::string quoted = "'";
        for (char c : statements) {
            if (c == '\\' || c == '\'') quoted += '\\';
            quoted += c;
        }
        quoted += "'";
        const std::string wrapped = "var testValue = (function () { try { return String((0, eval)(" + quoted +
                                    ")); } catch (e) { return e.message; } })();";
        if (!app().evaluate(wrapped)) return "<failed>";
        JS::RootedObject global(cx(), app().globalObject());
        JSAutoRealm realm(cx(), global);
        JS::RootedValue result(cx());
        std::string text;
        if (!JS_GetProperty(cx(), global, "testValue", &result) || !stringFromValue(cx(), result, text))
            return "<failed>";
        return text;
    }
    void run(const std::string& statements) { ASSERT_TRUE(app().evaluate(statements)) << statements; }

    QVPAppDelegate delegate;
};

struct ScriptCase {
    const char* script;
    const char* expected;
};

inline void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.script; }
