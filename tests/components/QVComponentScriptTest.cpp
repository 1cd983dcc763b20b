/*
 * Tests script components living in a signal graph on the application script context. Helpers
 * evaluate expressions in that context, expose component objects as globals and add ports to
 * models. The tests follow a component from the factory through init, start, update and onRemove.
 * They then cover signals in and out, screen resizes, shared compiled scripts and failed runs.
 * Further tests cover error reports with line numbers and doubling repeat counts, promise
 * reactions, heap exhaustion, argument checks of the natives, attributes and ports read from
 * script, touches and interrupted updates.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include <js/PropertyAndElement.h>

#include "app/QVPAppDelegate.h"
#include "components/QVComponentScript.h"
#include "components/SignalGraph.h"
#include "engine/renderer/RenderTestWindow.h"
#include "engine/base/Director.h"
#include "engine/base/EventListener.h"
#include "engine/base/Touch.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/QVModelComponentScript.h"
#include "model/components/gameplay/QVModelComponentDelay.h"
#include "script/QVScriptContext.h"
#include "script/QVScriptRuntime.h"
#include "script/QVScriptStrings.h"
#include "script/ScriptTestSupport.h"
#include "script/api/QVScriptClassTable.h"

namespace {

// Script components in a signal graph, made by the factory through the
// application's script context as a running game makes them.
class ScriptComponentTest : public ScriptTest {
protected:
    // The factory is set first so that createScriptContext makes the application context from it.
    ScriptComponentTest() {
        delegate.setScriptContextFactory([]() -> std::unique_ptr<QVApplicationScript> {
            return createApplicationScriptContext();
        });
        delegate.createScriptContext();
        graph = std::make_unique<SignalGraph>();
    }
    // Teardown destroys the graph and its components while the script context still exists for
    // their onRemove calls, then drops the context, then cleans the models.
    ~ScriptComponentTest() override {
        graph.reset();
        delegate.dropScriptContext();
        QVModelController::shared()->clean();
    }

    QVScriptContext& app() { return *dynamic_cast<QVScriptContext*>(delegate.scriptContext()); }

    std::shared_ptr<QVModelComponentScript> script(const std::string& name, const std::string& text) {
        auto model = graph->add<QVModelComponentScript>(name);
        model->setScript(text);
        return model;
    }
    // Returns the new attribute so the caller can connect it to another port.
    static QVBaseAttribute* port(QVModel& model, const std::string& name, int kind) {
        auto* attribute = new QVAttribute(name, &model);
        attribute->setPortType(kind, true);
        return attribute;
    }

    // The string form of the expression in the application's context; the message of what it threw.
    std::string value(const std::string& expression) {
        // The expression runs inside a try so that a throw becomes its message, and String turns
        // any value into text. The result is parked in the global testValue and read back below.
        const std::string wrapped =
            "var testValue = (function () { try { return String(" + expression + "); } catch (e) { return e.message; } })();";
        // <failed> marks an evaluation or read that failed, as distinct from any message thrown by
        // the expression itself.
        if (!app().evaluate(wrapped)) return "<failed>";
        JS::RootedObject global(cx(), app().globalObject());
        // The global's realm is entered before its property is read.
        JSAutoRealm realm(cx(), global);
        JS::RootedValue result(cx());
        std::string text;
        if (!JS_GetProperty(cx(), global, "testValue", &result) || !stringFromValue(cx(), result, text)) return "<failed>";
        return text;
    }
    void run(const std::string& statements) { ASSERT_TRUE(app().evaluate(statements)) << statements; }
    // Sets the application context's global property to the component's object.
    void expose(const char* name, QVComponent* component) {
        JS::RootedObject global(cx(), app().globalObject());
        JSAutoRealm realm(cx(), global);
        // A null component is exposed as null.
        JS::RootedValue object(cx(), JS::ObjectOrNullValue(component ? component->jsObject() : nullptr));
        ASSERT_TRUE(JS_SetProperty(cx(), global, name, object));
    }

    // Returns null when the named component of the graph is not a script component.
    QVComponentScript* component(const std::string& name) {
        return dynamic_cast<QVComponentScript*>(graph->component(name));
    }

    QVPAppDelegate delegate;
    std::unique_ptr<SignalGraph> graph;
};

// A script that records every call-back it gets into the global "calls".
const char kRecorder[] = R"(
var calls = globalThis.calls = globalThis.calls || [];
function init() { calls.push("init"); }
function start() { calls.push("start"); }
function update(dt) { calls.push("update " + (typeof dt)); }
function onRemove() { calls.push("onRemove"); }
function signal(port, value, sender) {
    var shown = value !== null && typeof value === "object" ? JSON.stringify(value) : String(value);
    calls.push(port + " " + shown + " " + (Number.isInteger(value) ? "int" : typeof value) + " " +
               (sender ? sender.constructor.name : "none"));
}
)";

// The factory returns a QVComponentScript bound to the model and carrying a script object; the
// caller owns it and deletes it.
TEST_F(ScriptComponentTest, TheFactoryRunsTheScriptAndInitialisesTheComponentItMade) {
    auto model = script("Mover", "var x = 1;");
    QVComponent* made = QVComponent::create(model);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(typeid(*made), typeid(QVComponentScript));
    EXPECT_EQ(made->model(), model);
    ASSERT_NE(made->jsObject(), nullptr);
    delete made;
}

TEST_F(ScriptComponentTest, CallbacksRunInTheirOrderAndRemovalCallsOnRemoveLast) {
    auto model = script("Mover", kRecorder);
    graph->build();
    // Over two steps, init and start come once before the first update, and each update receives a
    // number as dt.
    graph->step(2);
    EXPECT_EQ(value("calls.join()"), "init,start,update number,update number");
    // Destroying the graph removes the component, and onRemove is the last call recorded.
    graph.reset();
    EXPECT_EQ(value("calls[calls.length - 1]"), "onRemove");
}

TEST_F(ScriptComponentTest, SignalsSentFromOnRemoveWhileTheCompoundGoesReachNobody) {
    run("var heard = 0;");
    // The listener goes first, so without the rule the signal would reach a deleted component.
    auto staying = script("Listening", "function signal() { heard++; }");
    auto leaving = script("Leaving", "function onRemove() { component.emitSignal('Out', 1); }");
    // Out of the leaving component is wired to In of the staying one, and the emit from onRemove
    // during teardown must not reach it, so heard stays 0.
    port(*leaving, "Out", QVBaseAttribute::kOutputPort)->connect(port(*staying, "In", QVBaseAttribute::kInputPort), true);
    graph->build();
    graph.reset();
    EXPECT_EQ(value("heard"), "0");
}

TEST_F(ScriptComponentTest, TypedInputsReachSignalWithThePortNameTheValueAndTheSender) {
    auto model = script("Mover", kRecorder);
    port(*model, "In", QVBaseAttribute::kInputPort);
    // drive gives the graph a port feeding In, and the graph's Sink component serves as the sender
    // for the direct receive calls below.
    QVBaseAttribute* drive = graph->drive(*model, "In");
    graph->build();
    // Clears the init and start entries so only the signals are compared.
    run("calls.length = 0;");
    QVComponent* sink = graph->component("Sink");
    QVComponentScript* mover = component("Mover");
    graph->sendBool(drive, true);
    // A float of exactly 2 arrives as a JavaScript integer and 2.5 as a fraction. Vectors become
    // objects with x, y and z, and a null entity from a null sender arrives as null with no
    // sender.
    graph->sendNumber(drive, 2.0f);
    graph->sendNumber(drive, 2.5f);
    mover->receiveVec2(sink, model->attribute("In"), engine::Vec2(1, 2));
    mover->receiveVec3(sink, model->attribute("In"), engine::Vec3(1, 2, 3));
    // These two bytes are UTF-8 and must come back unchanged.
    mover->receiveString(sink, model->attribute("In"), "h\xc3\xa9");
    mover->receiveEntity(nullptr, model->attribute("In"), nullptr);
    EXPECT_EQ(value("calls.join('|')"),
              "In true boolean Component|In 2 int Component|In 2.5 number Component|"
              "In {\"x\":1,\"y\":2} object Component|In {\"x\":1,\"y\":2,\"z\":3} object Component|"
              "In h\xc3\xa9 string Component|In null object none");
}

TEST_F(ScriptComponentTest, AWindowSizeChangeCallsScreenResizeOnceBeforeTheNextUpdate) {
    RenderTestWindow window(320, 240, 320, 240);
    ASSERT_TRUE(window.ok());
    script("Resizing", "var calls = globalThis.calls = []; function update() { calls.push('update'); }"
                       "component.screenResize = function (w, h) { calls.push('resize ' + w + ' ' + h); };");
    graph->build();
    graph->step();
    // The resize happens between steps, and the next step calls screenResize once with 400 and 300
    // before its update; the step after that gets no second resize.
    window.view()->setFrameSize(400, 300);
    graph->step(2);
    EXPECT_EQ(value("calls.join()"), "update,resize 400 300,update,update");
}

TEST_F(ScriptComponentTest, AnEmptyScriptSkipsTheOptionalCallbacksAndWarnsOnEverySignal) {
    auto model = script("Empty", "");
    port(*model, "In", QVBaseAttribute::kInputPort);
    QVBaseAttribute* drive = graph->drive(*model, "In");
    graph->build();
    // Stepping the empty script must not fail. Only the two signals are counted, each logging one
    // warning for the missing signal function.
    graph->step();
    graph->sendBool(drive, true);
    graph->sendBool(drive, false);
    int warnings = 0;
    for (const std::string& line : log.lines()) warnings += line == "W: [JSAPI]: method \"signal\" not found";
    EXPECT_EQ(warnings, 2);
}

TEST_F(ScriptComponentTest, TwoComponentsOfOneModelShareTheCompiledScriptButNotTheirVariables) {
    auto model = script("Counter", "var count = 0; component.bump = function () { return ++count; };");
    // Two components of one model compile the script once, yet each run keeps its own count: 1 and
    // 2 for the first, 1 for the second.
    QVComponent* first = QVComponent::create(model);
    QVComponent* second = QVComponent::create(model);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(app().compiledScriptCount(), 1u);
    expose("first", first);
    expose("second", second);
    EXPECT_EQ(value("[first.bump(), first.bump(), second.bump()].join()"), "1,2,1");
    // After the compiled scripts are cleared, a third component compiles the script again,
    // bringing the count back to one.
    app().clearScripts();
    QVComponent* third = QVComponent::create(model);
    EXPECT_EQ(app().compiledScriptCount(), 1u);
    delete first;
    delete second;
    delete third;
}

TEST_F(ScriptComponentTest, FailedRunsMakeNoComponentAndDeleteWhatTheyMadeWithoutOnRemove) {
    struct Case {
        const char* label;
        const char* script;
    };
    // Each script stores a new component in the global kept and then fails, either by throwing or
    // by returning a number, a plain object or an earlier run's component. Each case must give no
    // component, leave kept wrapping nothing, call no onRemove and log one execution error.
    const Case cases[] = {
        {"top-level throw", "kept = new ComponentScript(); kept.onRemove = function () { removed++; }; throw new Error('no');"},
        {"early return of a number", "kept = new ComponentScript(); return 5;"},
        {"a plain object", "kept = new ComponentScript(); return {};"},
        {"an earlier run's component", "kept = new ComponentScript(); return earlier;"},
    };
    run("var removed = 0, kept = null, earlier = null;");
    // The first run succeeds and stores its component in earlier, which must survive the later
    // runs that return it.
    auto first = script("First", "earlier = component;");
    QVComponent* keptComponent = QVComponent::create(first);
    ASSERT_NE(keptComponent, nullptr);
    for (const Case& c : cases) {
        auto model = script(c.label, c.script);
        EXPECT_EQ(QVComponent::create(model), nullptr) << c.label;
        // The object of a component that has been deleted answers name() with the null reference
        // message.
        EXPECT_EQ(value("kept.name()"), "null reference") << c.label;
    }
    EXPECT_EQ(value("removed"), "0");
    EXPECT_EQ(value("earlier.name()"), "First");
    int failures = 0;
    // Exactly one execution error line is expected per failing case.
    for (const std::string& line : log.lines()) failures += line == "[JSAPI] ComponentScript execution error";
    EXPECT_EQ(failures, 4);
    delete keptComponent;
}

TEST_F(ScriptComponentTest, ExtraComponentsOfASuccessfulRunGoAndTheReturnedOneStays) {
    run("var extra = null;");
    // A successful run keeps only its own component; the extra one it made is deleted, and its
    // object becomes a null reference.
    auto model = script("Maker", "extra = new ComponentScript();");
    QVComponent* made = QVComponent::create(model);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(value("extra.name()"), "null reference");
    delete made;
}

TEST_F(ScriptComponentTest, OutsideAComponentScriptTheConstructorMakesNoComponent) {
    // Constructed outside a run, ComponentScript wraps no component.
    EXPECT_EQ(value("new ComponentScript().name()"), "null reference");
}

TEST_F(ScriptComponentTest, ASyntaxErrorOnTheFirstLineIsReportedWithTheComponentsNames) {
    // The report counts lines from the script's first line, 1 here, and names the scene and the
    // component.
    auto model = script("Broken", "var = 1;");
    EXPECT_EQ(QVComponent::create(model), nullptr);
    EXPECT_NE(loggedStartingWith("JS Error [scene: World, component: Broken, line: 1] - SyntaxError"), "");
    EXPECT_TRUE(logged("[JSAPI] ComponentScript compiling error"));
}

// Left to itself the engine saves the stack of a thrown value for the first
// fifty throws of a realm only, caught ones included.
TEST_F(ScriptComponentTest, EveryUncaughtThrowNamesItsLineHoweverManyThrowsCameBefore) {
    script("Thrower",
           "var caught = 0;\n"
           "function start() { for (var i = 0; i < 60; ++i) { try { throw i; } catch (e) { caught++; } } }\n"
           "function update() {\n"
           "  throw 'late';\n"
           "}\n");
    graph->build();
    graph->step(2);
    int reports = 0;
    for (const std::string& line : log.lines()) {
        if (line.starts_with("JS Error [")) {
            EXPECT_TRUE(line.starts_with("JS Error [scene: World, component: Thrower, line: 4] - uncaught exception: "
                                         "late"))
                << line;
            ++reports;
        }
    }
    EXPECT_EQ(reports, 2);
}

// 40 frames: lines at the 1st, 2nd, 4th, 8th, 16th and 32nd throw.
TEST_F(ScriptComponentTest, AComponentThatThrowsEveryFrameIsLoggedAtItsFirstThrowAndEachDoubling) {
    script("Thrower", "var frames = 0;\nfunction update() {\n  frames++;\n  throw new Error('frame ' + frames);\n}");
    script("Other", "var frames = 0;\nfunction update() {\n  if (++frames === 20) throw new Error('once');\n}");
    graph->build();
    graph->step(40);
    std::vector<std::string> thrower;
    std::vector<std::string> other;
    for (const std::string& line : log.lines()) {
        if (line.starts_with("JS Error [scene: World, component: Thrower, line: 4] - ")) thrower.push_back(line);
        if (line.starts_with("JS Error [scene: World, component: Other, line: 3] - ")) other.push_back(line);
    }
    const std::string at = "JS Error [scene: World, component: Thrower, line: 4] - Error: ";
    EXPECT_EQ(thrower, (std::vector<std::string>{at + "frame 1", at + "frame 2 (2 times so far)",
                                                 at + "frame 4 (4 times so far)", at + "frame 8 (8 times so far)",
                                                 at + "frame 16 (16 times so far)", at + "frame 32 (32 times so far)"}));
    EXPECT_EQ(other, (std::vector<std::string>{"JS Error [scene: World, component: Other, line: 3] - Error: once"}));
}

TEST_F(ScriptComponentTest, StartChainsThenAndAwaitAndTheReactionsRunInOrderBeforeTheFirstUpdate) {
    script("Waiter",
           "async function ready(v) { var got = await Promise.resolve(v); log('await', got); }\n"
           "function start() {\n"
           "  Promise.resolve(1).then(function (v) { log('then', v); return v + 1; })\n"
           "                    .then(function (v) { log('then', v); throw new Error('late'); });\n"
           "  ready(5);\n"
           "  log('start ends');\n"
           "}\n"
           "var updates = 0;\n"
           "function update() { if (++updates === 3) log('third update'); }");
    graph->build();
    graph->step(3);
    std::vector<std::string> lines;
    for (const std::string& line : log.lines())
        if (line.starts_with("JS Log: ") || line.starts_with("JS Error [")) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "JS Log: start ends ", "JS Log: then 1 ", "JS Log: await 5 ", "JS Log: then 2 ",
                         "JS Error [scene: World, component: Waiter, line: 4] - unhandled rejection: Error: late",
                         "JS Log: third update "}));
}

// Each reaction queues two more until the queue outgrows the script heap.
TEST_F(ScriptComponentTest, ReactionsThatExhaustTheHeapAreDroppedWithAFewLinesAndTheGamePlaysOn) {
    allowTimeToFillTheHeap();
    // Recursion stops after depth 18, so the reactions queued would number 2^19 - 1, about half a
    // million, if the heap held them.
    script("Fan",
           "function fan(d) {\n"
           "  if (d > 18) return;\n"
           "  Promise.resolve().then(function () { fan(d + 1); fan(d + 1); });\n"
           "}\n"
           "function start() { fan(0); }\n"
           "var settled = 0;\n"
           "function update() { Promise.resolve().then(function () { settled++; }); }\n"
           "component.settled = function () { return settled; };");
    graph->build();
    graph->step(3);
    // Out of memory is logged, the dropped queue gets one line of its own, and the whole log stays
    // within 40 lines.
    EXPECT_TRUE(logged("JS Log Error: Out of Memory"));
    EXPECT_NE(loggedStartingWith("[JSAPI] promise reactions stopped for lack of memory, "), "");
    EXPECT_LE(log.lines().size(), 40u);
    // settled reads 3, so the reaction queued by each of the three updates ran after the drop.
    expose("fan", component("Fan"));
    EXPECT_EQ(value("fan.settled()"), "3");
}

// The heap stays full, so every frame fails at its first allocations: the
// n-th line comes at the 2^n-th failure.
TEST_F(ScriptComponentTest, AComponentThatKeepsTheHeapFullIsLoggedAtItsFirstFailedAllocationAndEachDoubling) {
    allowTimeToFillTheHeap();
    // update pushes without end, so only a failed allocation ends each frame's call.
    script("Hoarder", "var held = [];\nfunction update() {\n  for (;;) held.push('s' + held.length);\n}");
    graph->build();
    graph->step(32);
    std::vector<std::string> lines;
    for (const std::string& line : log.lines())
        if (line.starts_with("JS Log Error: Out of Memory")) lines.push_back(line);
    // Thirty-two frames give at least one failure each, so six lines are the minimum checked.
    ASSERT_GE(lines.size(), 6u) << "at least one failure a frame";
    std::vector<std::string> expected{"JS Log Error: Out of Memory"};
    // The expected list is grown to the logged length, so only the pattern matters: the plain
    // first line, then counts 2, 4, 8 and onward.
    for (std::uint64_t count = 2; expected.size() < lines.size(); count *= 2)
        expected.push_back("JS Log Error: Out of Memory (" + std::to_string(count) + " times so far)");
    EXPECT_EQ(lines, expected);
}

TEST_F(ScriptComponentTest, EmitSignalSendsOnTheModelsOutputAndIgnoresOtherNames) {
    // Nope names no port of the model and is dropped, so only the 7 sent on Out reaches the sink.
    auto model = script("Sender", "function update() { component.emitSignal('Out', 7); component.emitSignal('Nope', 1); }");
    port(*model, "Out", QVBaseAttribute::kOutputPort);
    graph->toSink(*model, "Out", "Got");
    graph->build();
    graph->step();
    EXPECT_EQ(graph->signals, (Signals{{"Sender", "Got", "7"}}));
}

TEST_F(ScriptComponentTest, ASignalLoopThroughScriptsIsCutAndTheGameRunsOn) {
    auto model = script("Echo", "var n = 0; function signal(p, v) { n++; component.emitSignal('Out', v + 1); }"
                                "component.count = function () { return n; };");
    port(*model, "In", QVBaseAttribute::kInputPort);
    // Out connects back to the model's own In, so each signal sends another. The cut allows two
    // trips round the loop, three signal calls in all, and the following step must still run.
    port(*model, "Out", QVBaseAttribute::kOutputPort)->connect(model->attribute("In"), true);
    QVBaseAttribute* drive = graph->drive(*model, "In");
    graph->build();
    graph->sendNumber(drive, 0.0f);
    expose("echo", component("Echo"));
    EXPECT_EQ(value("echo.count()"), "3") << "once from the test, then twice round the loop";
    graph->step();
}

TEST_F(ScriptComponentTest, NativesCheckTheirArgumentsThenTheirComponent) {
    auto model = script("Checked", "var mine = component;");
    run("var mine = null;");
    graph->build();
    expose("c", component("Checked"));
    struct Case {
        const char* call;
        const char* expected;
    };
    // Argument counts and types are checked before the receiving object. A wrong call on a valid
    // component gives the argument message, and a call through an object that is no component
    // gives null reference.
    const Case cases[] = {
        {"c.emitSignal('a')", "expecting 2 arguments - name, value"},
        {"c.emitSignal(1, 2)", "expecting string as 1st argument"},
        {"c.attribute()", "expecting 1 or 2 arguments - name, value[optional]"},
        {"c.attribute(1)", "expecting string argument"},
        {"c.attributeType(1)", "expecting 1 argument - name"},
        {"c.attributeNames(1)", "expecting 0 arguments"},
        {"c.connectedComponents()", "expecting 1 argument - connection name"},
        {"c.connectedComponents(2)", "expecting string argument"},
        {"c.enableTouch(1)", "expecting bool argument"},
        {"c.enableTouch(true, 'x')", "expecting 1 bool and 1 number argument"},
        {"c.name.call({})", "null reference"},
        {"c.name.call(new Entity())", "null reference"},
        {"c.animation()", "expecting 1 argument - name"},
        {"c.animation(1)", "expecting string argument"},
        {"c.name()", "Checked"},
        {"c.entity.call(c, 1)", "expecting 0 arguments"},
    };
    for (const Case& c : cases) EXPECT_EQ(value(c.call), c.expected) << c.call;
    // Once the graph is gone, name() reports null reference, but a badly typed emitSignal still
    // reports its argument first.
    graph.reset();
    EXPECT_EQ(value("c.name()"), "null reference");
    EXPECT_EQ(value("c.emitSignal(1, 2)"), "expecting string as 1st argument");
}

TEST_F(ScriptComponentTest, AttributesReadByTheirClass) {
    auto model = script("Reader", "");
    auto* speed = new QVAttributeFloat("Speed", model.get());
    speed->setValue(3.0f);
    auto* half = new QVAttributeFloat("Half", model.get());
    half->setValue(0.5f);
    auto* none = new QVAttributeFloat("None", model.get());
    none->setHasEmpty(true);
    none->setEmpty(true);
    (new QVAttributeBool("On", model.get()))->setValue(true);
    (new QVAttributePoint("Where", model.get()))->setValue(engine::Vec2(1, 2));
    (new QVAttributeVector3D("Up", model.get()))->setValue(engine::Vec3(0, 1, 0));
    (new QVAttributeColor("Tint", model.get()))->setValue(engine::Color4F(255.9f, 300.0f, 0.5f, 128.0f));
    (new QVAttributeStringList("Mode", model.get()))->setValue("Fast");
    (new QVAttributeInt("Count", model.get()))->setValue(4);
    port(*model, "In", QVBaseAttribute::kInputPort);
    port(*model, "Out", QVBaseAttribute::kOutputPort);
    graph->build();
    expose("c", component("Reader"));
    struct Case {
        const char* name;
        const char* value;
        const char* type;
    };
    // Number.isInteger is true only for the 3 of Speed, and an empty float reads null. Colour
    // channels are cut to whole numbers, and a green of 300 reads 44, which is 300 - 256. Int
    // attributes, ports and missing names all read null.
    const Case cases[] = {
        {"Speed", "3 true", "number"},
        {"Half", "0.5 false", "number"},
        {"None", "null false", "number"},
        {"On", "true false", "bool"},
        {"Where", "{\"x\":1,\"y\":2} false", "vec2"},
        {"Up", "{\"x\":0,\"y\":1,\"z\":0} false", "vec3"},
        {"Tint", "{\"r\":255,\"g\":44,\"b\":0,\"a\":128} false", "color"},
        {"Mode", "\"Fast\" false", "string"},
        {"Count", "null false", "null"},
        {"In", "null false", "input"},
        {"Out", "null false", "output"},
        {"Missing", "null false", "null"},
    };
    for (const Case& c : cases) {
        const std::string name = std::string("'") + c.name + "'";
        EXPECT_EQ(value("JSON.stringify(c.attribute(" + name + ")) + ' ' + Number.isInteger(c.attribute(" + name + "))"),
                  c.value)
            << c.name;
        EXPECT_EQ(value("c.attributeType(" + name + ")"), c.type) << c.name;
    }
    // The last eleven names are the attributes added here, in order; the inputs list In, and the
    // outputs list Self before Out.
    EXPECT_EQ(value("c.attributeNames().slice(-11).join()"), "Speed,Half,None,On,Where,Up,Tint,Mode,Count,In,Out");
    EXPECT_EQ(value("c.inputSignals().join() + '/' + c.outputSignals().join()"), "In/Self,Out");
}

TEST_F(ScriptComponentTest, APortPullsRequestedAnswersOrTheConnectedComponentsObjects) {
    auto reader = script("Reader", "");
    auto answering = script("Answering", "component.requested = function (port, arg, asker) {"
                                         " return port + ':' + arg + ':' + asker.name(); };");
    auto silent = script("Silent", "");
    auto delay = graph->add<QVModelComponentDelay>("Delay");
    // Pull connects to a script that answers requests, a script that does not, and a delay
    // component, while Lonely connects to nothing and reads null.
    QVBaseAttribute* pull = port(*reader, "Pull", QVBaseAttribute::kOutputPort);
    port(*reader, "Lonely", QVBaseAttribute::kOutputPort);
    pull->connect(port(*answering, "Ask", QVBaseAttribute::kInputPort), true);
    pull->connect(port(*silent, "Ask", QVBaseAttribute::kInputPort), true);
    pull->connect(delay->attribute("In"), true);
    graph->build();
    expose("c", component("Reader"));
    EXPECT_EQ(value("c.attribute('Lonely')"), "null");
    run("var got = c.attribute('Pull', 5);");
    // Pulling with 5 gives one entry per connection, in connection order: the answer from
    // requested, the silent component's own object, and a plain Component object for the delay.
    EXPECT_EQ(value("[got.length, got[0], got[1].name(), got[2] === null ? 'null' : got[2].constructor.name].join()"),
              "3,Ask:5:Reader,Silent,Component");
    EXPECT_EQ(value("c.connectedComponents('Pull').length + ' ' + c.connectedComponents('Nope').length"), "3 0");
}

TEST_F(ScriptComponentTest, TouchesArriveWithYFromTheTopAndABooleanAnswerDecidesTheClaim) {
    auto model = script("Touchy", R"(
globalThis.seen = [];
globalThis.answer = false;
component.touchBegan = function (p, id) { seen.push('began ' + p.x + ',' + p.y + ' ' + id); return answer; };
component.touchMove = function (p, id) { seen.push('move ' + p.y); };
component.touchEnded = function (p, id) { seen.push('ended ' + p.y); };
component.enableTouch(true, 5);
)");
    graph->build();
    QVComponentScript* touchy = component("Touchy");
    // enableTouch(true, 5) registered a listener that swallows touches.
    ASSERT_NE(touchy->touchListener(), nullptr);
    EXPECT_TRUE(touchy->touchListener()->isSwallowTouches());
    // The touch is given at height - 40 in engine coordinates, and the script sees y 40, measured
    // from the top.
    const float height = engine::Director::getInstance()->getWinSize().height;
    engine::Touch touch;
    touch.setTouchInfo(3, engine::Vec2(100, height - 40));
    // An answer of false does not claim the touch, while the non-boolean answer 0 does.
    EXPECT_FALSE(touchy->touchBegan(&touch, nullptr));
    run("answer = 0;");
    EXPECT_TRUE(touchy->touchBegan(&touch, nullptr));
    touchy->touchMoved(&touch, nullptr);
    touchy->touchEnded(&touch, nullptr);
    EXPECT_EQ(value("seen.join('|')"), "began 100,40 3|began 100,40 3|move 40|ended 40");
    // Disabling keeps the listener but stops it from swallowing touches.
    touchy->enableTouch(false, 1);
    EXPECT_FALSE(touchy->touchListener()->isSwallowTouches());
}

// A paused world takes no presses: its script components claim no new touch
// until it plays again.
TEST_F(ScriptComponentTest, AScriptComponentOfAPausedWorldClaimsNoTouch) {
    graph.reset();
    // This test needs a graph hosted by an asset entity, so the fixture's graph is replaced.
    graph = std::make_unique<SignalGraph>(SignalGraph::Host::AssetEntity);
    script("Touchy", R"(
globalThis.began = 0;
component.touchBegan = function () { began++; return true; };
component.enableTouch(false, 1);
)");
    // The world is retained for the test and released only after the graph that uses it is gone.
    QVScreenScene3D* world = QVScreenScene3D::create(graph->scene());
    world->retain();
    graph->build(world);
    QVComponentScript* touchy = component("Touchy");
    ASSERT_NE(touchy, nullptr);
    engine::Touch touch;
    touch.setTouchInfo(0, engine::Vec2(10, 10));
    // While paused, touchBegan answers false and the script's touchBegan does not run; after
    // resuming, the script's true comes through.
    world->setPaused(true);
    EXPECT_FALSE(touchy->touchBegan(&touch, nullptr));
    EXPECT_EQ(value("began"), "0");
    world->setPaused(false);
    EXPECT_TRUE(touchy->touchBegan(&touch, nullptr));
    EXPECT_EQ(value("began"), "1");
    graph.reset();
    world->release();
}

TEST_F(ScriptComponentTest, AMissingTouchFunctionWarnsAndTheTouchIsClaimed) {
    // touchBegan here is a plain function, not a property of component, so it counts as missing: a
    // warning is logged and the touch is claimed.
    auto model = script("Untouched", "function touchBegan() { return false; } component.enableTouch();");
    graph->build();
    engine::Touch touch;
    touch.setTouchInfo(0, engine::Vec2(1, 1));
    EXPECT_TRUE(component("Untouched")->touchBegan(&touch, nullptr));
    EXPECT_TRUE(logged("W: [JSAPI]: method \"touchBegan\" not found"));
}

TEST_F(ScriptComponentTest, AnInterruptedUpdateSilencesItsComponentWhileOthersRunOn) {
    // A 150 ms limit is set on the shared runtime before the scripts are made. Spinner loops
    // forever in its first update, so it is interrupted and runs no more updates, while Steady
    // gets all three.
    QVScriptLimits limits;
    limits.timeLimitMs = 150;
    QVScriptRuntime::getInstance()->setLimits(limits);
    script("Spinner", "var spins = 0;\nfunction update() {\n  spins++;\n  while (true) { spins += 0; }\n}\n"
                      "component.spins = function () { return spins; };");
    script("Steady", "var steps = 0; function update() { steps++; } component.steps = function () { return steps; };");
    graph->build();
    graph->step(3);
    const std::string line = loggedStartingWith("[JSAPI] script interrupted after ");
    EXPECT_NE(line.find("[scene: World, component: Spinner, line: 4]"), std::string::npos) << line;
    expose("spinner", component("Spinner"));
    expose("steady", component("Steady"));
    EXPECT_EQ(value("spinner.spins() + ' ' + steady.steps()"), "1 3");
}

}  // namespace
