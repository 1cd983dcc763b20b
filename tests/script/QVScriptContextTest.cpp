/*
 * Tests how a script context builds component scripts and passes settings to scripts.
 * wrappedSource wraps a component's text in a root function that makes the component and copies
 * its callbacks. compiledScript compiles each model's script once and keeps it until clearScripts,
 * and a failed compile is logged and not kept. The settings tests write an Event.js that the
 * context loads at start, then check settingsToJson, jsonToSettings and resetSettings on their own
 * and through the settings controller's save and load. The fixture cleans the model controller as
 * each test ends.
 */
#include <algorithm>
#include <atomic>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "app/QVPSettingsController.h"
#include "engine/base/Director.h"
#include "engine/platform/UserDefault.h"
#include "model/QVModelController.h"
#include "model/components/QVModelComponentScript.h"
#include "script/QVScriptContext.h"
#include "script/ScriptTestSupport.h"

namespace {

class QVScriptContextTest : public ScriptTest {
protected:
    ~QVScriptContextTest() override { QVModelController::shared()->clean(); }

    // A registered script component model under an asset named "Rock".
    std::shared_ptr<QVModelComponentScript> component(const std::string& name, const std::string& script) {
        QVModelController* controller = QVModelController::shared();
        // The model is made and then attached under an owning asset named Rock, so its error
        // reports read "asset: Rock, component: <name>".
        auto model = std::static_pointer_cast<QVModelComponentScript>(controller->createModel("QVModelComponentScript"));
        model->setName(name);
        model->setScript(script);
        auto owner = controller->createModel("QVModelAssetActor");
        owner->setName("Rock");
        owner->appendChild(model);
        // Both the owner and the component are registered with the controller.
        controller->addModel(owner);
        controller->addModel(model);
        return model;
    }
};

// The head and the script share the first line, so a line number in the script is the same line
// number in the wrapped text. The newline after the script keeps a trailing line comment in it
// from swallowing the tail. The tail is 344 characters long, begins by copying init when the
// script defines it, and ends by returning the component from root.
TEST_F(QVScriptContextTest, TheWrapperPutsTheScriptOnItsFirstLineAndCopiesTheFiveCallbacks) {
    const std::string head = "function root() { var component = new ComponentScript();";
    const std::string wrapped = QVScriptContext::wrappedSource("var a = 1;");
    ASSERT_EQ(wrapped.rfind(head + "var a = 1;\n", 0), 0u);
    const std::string tail = wrapped.substr(head.size() + std::string("var a = 1;\n").size());
    EXPECT_EQ(tail.size(), 344u);
    EXPECT_EQ(tail.substr(0, 58), "if (typeof init === \"function\") { component.init = init; }");
    EXPECT_EQ(tail.substr(tail.size() - 27), "return component; } root();");
}

TEST_F(QVScriptContextTest, EachModelsScriptIsCompiledOnceUntilTheScriptsAreCleared) {
    startContext();
    auto first = component("Mover", "function update(dt) {}");
    auto second = component("Spinner", "var turns = 0;");
    JSScript* compiled = context->compiledScript(first);
    ASSERT_NE(compiled, nullptr);
    // A second request for the same model returns the same compiled script, so the cache is keyed
    // by model.
    EXPECT_EQ(context->compiledScript(first), compiled);
    EXPECT_NE(context->compiledScript(second), nullptr);
    EXPECT_EQ(context->compiledScriptCount(), 2u);

    context->clearScripts();
    EXPECT_EQ(context->compiledScriptCount(), 0u);
    // After clearing, a request compiles again and the count goes from 0 back to 1.
    EXPECT_NE(context->compiledScript(first), nullptr);
    EXPECT_EQ(context->compiledScriptCount(), 1u);
}

TEST_F(QVScriptContextTest, ASyntaxErrorNamesTheComponentAndLineAndNothingIsKept) {
    startContext();
    auto broken = component("Mover", "var = 1;");
    EXPECT_EQ(context->compiledScript(broken), nullptr);
    const std::string report = loggedStartingWith("JS Error [asset: Rock, component: Mover, line: 1] - SyntaxError: ");
    EXPECT_NE(report, "");
    const auto lines = log.lines();
    auto reported = std::find(lines.begin(), lines.end(), report);
    ASSERT_NE(reported, lines.end());
    ASSERT_NE(reported + 1, lines.end());
    EXPECT_EQ(*(reported + 1), "[JSAPI] ComponentScript compiling error");
    EXPECT_EQ(context->compiledScriptCount(), 0u);

    // A failed compile is not remembered, so a corrected script compiles on the next request.
    broken->setScript("var fixed = 1;");
    EXPECT_NE(context->compiledScript(broken), nullptr);
}

TEST_F(QVScriptContextTest, AScriptThatIsNotUtf8IsACompileError) {
    startContext();
    // The script text's bytes are not valid UTF-8, and such text is rejected as a syntax error
    // rather than being decoded loosely.
    EXPECT_EQ(context->compiledScript(component("Mover", "var s = '\xc3\x28';")), nullptr);
    EXPECT_NE(loggedStartingWith("JS Error [asset: Rock, component: Mover, line: 1] - SyntaxError: "), "");
    EXPECT_TRUE(logged("[JSAPI] ComponentScript compiling error"));
}

struct SettingsCase {
    const char* name;
    const char* eventJs;
    std::optional<std::string> json;
    const char* logged;  // nullptr: nothing
};

void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

class SettingsToJson : public QVScriptContextTest, public ::testing::WithParamInterface<SettingsCase> {};

// Only a string result becomes JSON; a number gives nothing. A missing SettingsToJSON logs a
// warning and one that throws logs the error, and both give nothing.
TEST_P(SettingsToJson, KeepsOnlyAString) {
    writeScript("Event.js", GetParam().eventJs);
    startContext();
    // Event.js must be written before startContext, as the context reads it when it starts.
    EXPECT_EQ(context->settingsToJson(), GetParam().json);
    if (GetParam().logged) {
        EXPECT_TRUE(logged(GetParam().logged)) << GetParam().logged;
    }
}

INSTANTIATE_TEST_SUITE_P(
    , SettingsToJson,
    ::testing::Values(
        SettingsCase{"AString", "function SettingsToJSON() { return '{\"a\":\"Zoë ✓\"}'; }", "{\"a\":\"Zoë ✓\"}",
                     nullptr},
        SettingsCase{"ANumber", "function SettingsToJSON() { return 5; }", std::nullopt, nullptr},
        SettingsCase{"Missing", "", std::nullopt, "W: [JSAPI]: method \"SettingsToJSON\" not found"},
        SettingsCase{"Throws", "function SettingsToJSON() { throw new Error('no'); }", std::nullopt,
                     "E: Error: no"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QVScriptContextTest, SettingsTextsReachTheScriptsAsUtf8AndResetCallsThem) {
    writeScript("Event.js", "var got = []; function JSONToSettings(t) { got.push(t); }"
                            "function ResetSettings() { got.push('reset'); }");
    startContext();
    context->jsonToSettings("{\"name\":\"Zoë ✓ 日本\"}");
    context->resetSettings();
    EXPECT_EQ(eval("got.join('|')"), "{\"name\":\"Zoë ✓ 日本\"}|reset");
    // A text that is not valid UTF-8 never reaches JSONToSettings, got stays at two entries, and
    // no exception is left pending in the context.
    context->jsonToSettings("\xff broken");
    EXPECT_EQ(eval("got.length"), "2");
    EXPECT_FALSE(JS_IsExceptionPending(cx()));
}

TEST_F(QVScriptContextTest, ScriptSettingsAreSavedWithTheProgressAndComeBackOnLoad) {
    writeScript("Event.js", "var Settings = {};"
                            "function SettingsToJSON() { return JSON.stringify(Settings); }"
                            "function JSONToSettings(t) { Settings = JSON.parse(t); }"
                            "function ResetSettings() { Settings = {}; }");
    startContext();
    std::atomic<bool> loaded{true};
    // The controller's loading-finished flag is pointed at a flag already set, and the context is
    // handed to it as its script.
    QVPSettingsController::setLoadingFinishedFlag(&loaded);
    QVPSettingsController::setScript(context.get());
    QVPSettingsController::getInstance();  // a new controller resets the scripts' block first

    eval("Settings.player = 'Zoë ✓'; Settings.count = 3;");
    QVPSettingsController::getInstance()->save();
    // save stores SettingsToJSON's result under the key SettingsJS in user defaults.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("SettingsJS", ""),
              "{\"player\":\"Zoë ✓\",\"count\":3}");

    QVPSettingsController::destroyInstance();
    // Destroying user defaults makes the next controller read back what was saved.
    engine::UserDefault::destroyInstance();
    QVPSettingsController::getInstance();
    EXPECT_EQ(eval("JSON.stringify(Settings)"), "{}");  // a new controller resets the scripts' block
    QVPSettingsController::getInstance()->load();
    // load hands the stored text to JSONToSettings and logs it first.
    EXPECT_TRUE(logged("loading JS Settings: {\"player\":\"Zoë ✓\",\"count\":3}"));
    EXPECT_EQ(eval("Settings.player + ' ' + Settings.count"), "Zoë ✓ 3");

    context.reset();  // the context leaves the settings controller as it goes
    // With the context gone, save can no longer ask the scripts, and it logs "save JS error"
    // instead.
    QVPSettingsController::getInstance()->save();
    EXPECT_TRUE(logged("save JS error"));

    QVPSettingsController::destroyInstance();
    // The singletons and the flag pointer set above are taken down, so the local atomic flag is
    // not left referenced after the test.
    QVPSettingsController::setLoadingFinishedFlag(nullptr);
    engine::UserDefault::destroyInstance();
    engine::Director::destroyInstance();
}

}  // namespace
