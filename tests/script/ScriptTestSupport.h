#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <jsapi.h>

#include "script/QVBaseScriptContext.h"
#include "script/QVJsObject.h"
#include "script/QVScriptCallGuard.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

class QVScriptContext;

// A native object as run-time objects are: a value and a twin of the class.
class TestTwin : public QVJsObject {
public:
    TestTwin(QVBaseScriptContext* context, QVScriptClassId id, int value) : QVJsObject(context), value(value) {
        createJsObject(id, this);
    }
    int value;
};

// twinValue.call(object): the value of an "Entity" TestTwin, the way a native of
// the class reads its object.
bool twinValue(JSContext* cx, unsigned argc, JS::Value* vp);

// callBack(name, ...): calls the global functions of those names in turn from
// native code, the way a signal reaches the scripts of other components.
bool callBack(JSContext* cx, unsigned argc, JS::Value* vp);

// Value constructors of the fixture's own init.js: each keeps its arguments as
// given (null components too), so tests can look at exactly what arrived.
inline const char kFixtureInitJs[] = R"(
function JSVec3(x, y, z) { this.x = x; this.y = y; this.z = z; }
function JSVec2(x, y) { this.x = x; this.y = y; }
function JSAABB(min, max) { this.min = min; this.max = max; }
function JSOBB(c, a, b, d, e) { this.center = c; this.xAxis = a; this.yAxis = b; this.zAxis = d; this.extents = e; }
function JSRay(origin, direction) { this.origin = origin; this.direction = direction; }
function JSRect(minX, minY, maxX, maxY) { this.minX = minX; this.minY = minY; this.maxX = maxX; this.maxY = maxY; }
)";

// A working directory of its own with the fixture's start-up scripts, the log
// captured, and the engine shut down at the end (each test runs in its own
// process, so the engine starts fresh in every test).
class ScriptTest : public ::testing::Test {
protected:
    ScriptTest();
    ~ScriptTest() override;

    // Writes scripts/<name> in the working directory.
    void writeScript(const std::string& name, const std::string& text) const;
    // The application context on the start-up scripts written so far.
    QVScriptContext& startContext();

    JSContext* cx() const;
    JSObject* global() const;

    // Evaluates the text in the global's realm; the result's string form, or
    // "<failed>" when it threw (the error is logged).
    std::string eval(const std::string& text);
    // The same with the result value, rooted by the caller.
    bool evalValue(const std::string& text, JS::MutableHandleValue result);

    // Calls a global function as the player calls a component's call-back.
    QVScriptCallOutcome callGlobal(const char* name);
    // Runs the text as a component's script is run, compiled under the file
    // name; what it throws is reported.
    void evalAs(const std::string& fileName, const std::string& text,
                QVScriptCallGuard::Reactions reactions = QVScriptCallGuard::Reactions::Wait);
    // A script component model of that name in an asset model "Rock",
    // registered; its id as text, the file name its script runs under.
    static std::string rockComponent(const std::string& name);

    // The script's result as a string, or the message of what it threw.
    std::string attempt(const std::string& script);
    // Sets the global property to the object (null for none).
    void expose(const char* name, JSObject* object);

    // The message of the exception pending on the engine context, which it clears;
    // empty when none is pending.
    std::string takePendingError();

    // Filling the script heap takes a second or so under the sanitizers, whose
    // freed blocks wait in quarantine and swell the resident memory: neither
    // limit of the watchdog may stop the call before the heap is full.
    static void allowTimeToFillTheHeap();

    // Defines a native as a global function.
    void defineFunction(const char* name, JSNative native, unsigned length = 0);

    bool logged(const std::string& line) const { return log.contains(line); }
    // The first captured line that starts with the prefix, empty when none does.
    std::string loggedStartingWith(const std::string& prefix) const;

    TempDirectory directory{{.enter = true, .asDataHome = true}};
    LogCapture log;
    std::unique_ptr<QVScriptContext> context;
};
