/*
 * Drives the platform's static script classes (Ads, System, Input, PerlinNoise, BackgroundMusic)
 * and the sound component's script class from scripts. Each answer text, log line or engine state
 * is compared with what the script should have caused. The fixture owns every sound model,
 * component model and component a test makes, and its destructor tears the audio singletons down
 * after releasing the components. Table cases go through value, which answers a script's result as
 * text or the message of the error the call raised. The named tests set engine state first, run a
 * script, then read the engine or the log.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Mp3Writer.h"
#include "app/QVPSettingsController.h"
#include "app/QVPerlinNoise.h"
#include "app/QVSound.h"
#include "components/QVComponentSound.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/components/events/QVModelComponentSound.h"
#include "model/references/QVAttributeSound.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/MainThreadQueue.h"
#include "model/resources/media/QVModelSound.h"
#include "screens/QVInputHandler.h"
#include "script/QVScriptModelHandle.h"
#include "script/QVScriptRuntime.h"
#include "script/api/ScriptWorldTestSupport.h"

namespace {

// Static classes of the platform: ads, system, input, noise and music.
class PlatformScriptClassesTest : public ScriptWorldTest {
protected:
    // Releases the components the fixture made while the audio engines still exist, then stops
    // general sounds, destroys the input and settings singletons, ends both audio engines and
    // drains the main thread queue, so no player, handler or queued work carries into the next
    // test.
    ~PlatformScriptClassesTest() override {
        for (QVComponent* component : components) component->release();
        QVSound::stopSounds(QVSound::kOwnerGeneral, true);
        QVInputHandler::destroyInstance();
        QVPSettingsController::destroyInstance();
        engine::AudioEngine::end();
        engine::SimpleAudioEngine::end();
        engine::MainThreadQueue::drain();
    }

    // Parses the script's answer as a double; an error message in place of a number makes
    // std::stod throw std::invalid_argument, which fails the test.
    double number(const std::string& script) { return std::stod(value(script)); }

    // A playable sound model, exposed as a "SoundModel" handle.
    void exposeSound(const char* name) {
        // The model needs a real file at its sound path to be playable, so the folder is created
        // and a tone written there; the model is kept in sounds so it outlives the script's
        // handle.
        auto model = QVModel::makeModel<QVModelSound>("");
        std::filesystem::create_directories(std::filesystem::path(model->soundPath()).parent_path());
        Mp3Writer::writeTone(model->soundPath(), 0.2, 440.0);
        sounds.push_back(model);
        // The handle is built and set inside the global object's realm; on failure ASSERT_TRUE
        // returns from this void helper and fails the test.
        JS::RootedObject global(cx(), app().globalObject());
        JSAutoRealm realm(cx(), global);
        JS::RootedValue handle(cx(), JS::ObjectOrNullValue(modelHandleToJs(app(), QVScriptClassId::SoundModel, model)));
        ASSERT_TRUE(JS_SetProperty(cx(), global, name, handle));
    }

    // A sound component of a playable sound, exposed as the global.
    QVComponentSound* soundComponent(const char* name, bool looped, bool overlapping) {
        // Same file setup as exposeSound, then a component model named "Hum" points its Sound
        // attribute at it; Looped and Overlapping decide whether a script may read or set the
        // volume, as the last two tests show.
        auto sound = QVModel::makeModel<QVModelSound>("");
        std::filesystem::create_directories(std::filesystem::path(sound->soundPath()).parent_path());
        Mp3Writer::writeTone(sound->soundPath(), 2.0, 440.0);
        auto model = QVModel::makeModel<QVModelComponentSound>("Hum");
        model->attributeAs<QVAttributeSound>("Sound")->setModel(sound);
        model->attributeAs<QVAttributeBool>("Looped")->setValue(looped, true);
        model->attributeAs<QVAttributeBool>("Overlapping")->setValue(overlapping, true);
        // Both models stay alive in the fixture's vectors for as long as the component may read
        // them.
        models.push_back(model);
        sounds.push_back(sound);
        // Made with its one reference, which the fixture releases.
        auto* component = static_cast<QVComponentSound*>(QVComponent::create(model));
        components.push_back(component);
        expose(name, component);
        return component;
    }
    // Sends true to the model's Enable attribute with no sender; a looped, non-overlapping
    // component has a player only after this.
    static void enable(QVComponentSound& component) {
        component.receiveBool(nullptr, component.model()->attribute("Enable"), true);
    }
    // Substring search over every captured log line; true on the first hit, false for an empty
    // log.
    bool loggedContaining(const std::string& text) const {
        for (const std::string& line : log.lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // Shared owners of every sound model made, so each stays loaded for the whole test.
    std::vector<std::shared_ptr<QVModelSound>> sounds;
    std::vector<std::shared_ptr<QVModel>> models;
    // Each holds the one reference create gave it, dropped in the destructor.
    std::vector<QVComponent*> components;
};

class PlatformCases : public PlatformScriptClassesTest, public ::testing::WithParamInterface<ScriptCase> {};

// Runs the case's script and compares value's text with the expected answer, a result or an error
// message taken verbatim.
TEST_P(PlatformCases, AnswerTheirValueOrMessage) { EXPECT_EQ(value(GetParam().script), GetParam().expected); }

// Worked answers: a rewarded video completes at once with false, false; sendHapticFeedback(2.7)
// passes the number check while '2' fails it; noise1(3) is 0 at a whole number, noise1D with n 0
// is 0 and with n 1 equals noise1; with nothing playing, volume() and setVolume(-3) answer
// undefined; a SoundModel made by new has no model behind it, so play answers null reference.
INSTANTIATE_TEST_SUITE_P(
    Values, PlatformCases,
    ::testing::Values(
        ScriptCase{"var got = []; Ads.showRewardedVideo(function (r, c) { got.push(r, c); }); got.join()",
                   "false,false"},
        ScriptCase{"Ads.showRewardedVideo(true), Ads.showRewardedVideo(5)", "undefined"},
        ScriptCase{"Ads.showRewardedVideo(1, 2)", "expecting zero or one argumens (completion handler is optional)"},
        ScriptCase{"Ads.isRewardedVideoAvailable()", "false"}, ScriptCase{"Ads.showBanner(1)", "expecting zero argumens"},
        ScriptCase{"Ads.isRemoveAdsPurchased()", "false"},
        ScriptCase{"System.device()", "Windows"}, ScriptCase{"System.os(1, 2)", "undefined"},
        ScriptCase{"System.save(1)", "expecting zero"},
        ScriptCase{"System.restorePurchases(1)", "expecting zero arguments"},
        ScriptCase{"var n = 0; System.purchase('coins', function () { n += 1; }); n", "1"},
        ScriptCase{"var n = 0; System.purchase('coins', 5); n", "0"},
        ScriptCase{"System.purchase()", "expecting one or two argumens. purchase ID [and completion handler that is optional]"},
        ScriptCase{"System.sendHapticFeedback('2')", "expecting number argument"},
        ScriptCase{"System.sendHapticFeedback(2.7)", "undefined"},
        ScriptCase{"System.sendGlobalEvent('a')", "expecting 2 arguments. name and value of event"},
        ScriptCase{"System.setMuteEffectsSound(true), System.isMuteEffectsSound()", "true"},
        ScriptCase{"System.setMuteEffectsSound(1)", "expecting boolean arguments"},
        ScriptCase{"System.setMuteBackgroundSound(true), System.setMuteBackgroundSound(false),"
                   "System.isMuteBackgroundSound()",
                   "false"},
        ScriptCase{"System.setMuteBackgroundSound(1)", "expecting boolean argument"},
        ScriptCase{"typeof System.fps()", "number"}, ScriptCase{"System.fps(1)", "expecting 0 arguments"},
        ScriptCase{"Input.hasTouch()", "false"}, ScriptCase{"Input.hasTouch(1)", "expecting zero arguments"},
        ScriptCase{"Input.isMouseButtonPressed()", "expecting 1 argument - button"},
        ScriptCase{"PerlinNoise.noise1(3)", "0"}, ScriptCase{"PerlinNoise.noise1D(0.3, 2, 2, 0)", "0"},
        ScriptCase{"PerlinNoise.noise1D(0.3, 2, 2, 1) === PerlinNoise.noise1(0.3)", "true"},
        ScriptCase{"PerlinNoise.noise2D({x: 1.5, y: 2.5}, 3, 4, 1) === PerlinNoise.noise2({x: 1.5, y: 2.5})", "true"},
        ScriptCase{"PerlinNoise.noise1('a')", "expecting 1 argument - float"},
        ScriptCase{"PerlinNoise.noise2(1)", "expecting 1 argument - Vec2"},
        ScriptCase{"PerlinNoise.noise3()", "expecting 1 argument - Vec3"},
        ScriptCase{"PerlinNoise.noise3D({x: 1}, 1, 1)", "expecting 4 argument - Vec3, alpha, beta, n"},
        ScriptCase{"PerlinNoise.noise2D({x: 1}, 1, 1, 'a')", "expecting 4 argument - Vec2, alpha, beta, n"},
        ScriptCase{"BackgroundMusic.volume()", "undefined"},
        ScriptCase{"BackgroundMusic.setVolume(-3), BackgroundMusic.volume()", "undefined"},
        ScriptCase{"BackgroundMusic.stop(1)", "expecting zero"},
        ScriptCase{"BackgroundMusic.setVolume('a')", "expecting number argument"},
        ScriptCase{"BackgroundMusic.play()", "expecting 1 or 2 arguments - sound attribute and looped[optional]"},
        ScriptCase{"BackgroundMusic.play(null)", "expecting Sound argument"},
        ScriptCase{"BackgroundMusic.play(new SoundModel())", "null reference"}));

// Each script call is checked against the C++ noise function given the same inputs, so the
// binding's conversion of vector fields and parameters must not change the result.
TEST_F(PlatformScriptClassesTest, NoiseIsTheLandedNoise) {
    EXPECT_DOUBLE_EQ(number("PerlinNoise.noise1(0.37)"), perlinNoise1(0.37));
    EXPECT_DOUBLE_EQ(number("PerlinNoise.noise2({x: 0.25, y: 1.5})"), perlinNoise2(0.25f, 1.5f));
    EXPECT_DOUBLE_EQ(number("PerlinNoise.noise3({x: 0.25, y: 1.5, z: 7.75})"), perlinNoise3(0.25f, 1.5f, 7.75f));
    // An n of 3.9 matches 3: the fraction is dropped before the noise is computed.
    EXPECT_DOUBLE_EQ(number("PerlinNoise.noise3D({x: 0.25, y: 1.5, z: 7.75}, 2, 2, 3.9)"),
                     perlinNoise3D(0.25f, 1.5f, 7.75f, 2, 2, 3));
    // A NaN n answers 0, as n 0 does in the table.
    EXPECT_DOUBLE_EQ(number("PerlinNoise.noise1D(0.37, 2, 2, NaN)"), 0.0);
}

TEST_F(PlatformScriptClassesTest, InputReadsTheHandlersState) {
    // The handler's fields are written directly, so the script must read exactly these values
    // back.
    QVInputHandler* input = QVInputHandler::getInstance();
    input->touchActive = true;
    input->touchStart = engine::Vec2(1, 0);
    input->touchCurrent = engine::Vec2(5, 6);
    input->pressedButtons = {0, 2};
    input->mousePosition = engine::Vec2(7, 8);
    EXPECT_EQ(value("var s = Input.startTouchPosition(), c = Input.currentTouchPosition(), m = Input.mousePosition();"
                    "[Input.hasTouch(), s.x, s.y, c.x, c.y, m.x, m.y].join()"),
              "true,1,0,5,6,7,8");
    // Button 0.9 reads as 0 and is pressed, 1 is not in {0, 2}, 2 is; 'x' also answers pressed.
    EXPECT_EQ(value("[0.9, 1, 2, 'x'].map(function (b) { return Input.isMouseButtonPressed(b); }).join()"),
              "true,false,true,true");
}

TEST_F(PlatformScriptClassesTest, MusicPlaysThroughTheCurrentPlayer) {
    // The looped flag true given to play reaches the current background player.
    exposeSound("sound");
    run("BackgroundMusic.play(sound, true);");
    ASSERT_NE(QVSound::currentBackgroundMusic(), nullptr);
    EXPECT_TRUE(QVSound::currentBackgroundMusic()->isLoop());
    // Volume is clamped to at most 1: 7 reads back as 1, while 0.25 is kept.
    EXPECT_EQ(value("BackgroundMusic.setVolume(7), BackgroundMusic.volume()"), "1");
    EXPECT_EQ(value("BackgroundMusic.setVolume(0.25), BackgroundMusic.volume()"), "0.25");
    // A number in place of the boolean looped flag is refused with the usage message.
    EXPECT_EQ(value("BackgroundMusic.play(sound, 1)"),
              "expecting 1 or 2 arguments - sound attribute and looped[optional]");
    // Stopping clears the current player, so volume has nothing to read and answers undefined.
    EXPECT_EQ(value("BackgroundMusic.stop(), BackgroundMusic.volume()"), "undefined");
    EXPECT_EQ(QVSound::currentBackgroundMusic(), nullptr);
}

// Each purchase's completion runs once and lets go of its function at once;
// so does an ad's, which the controller completes at once without a network.
TEST_F(PlatformScriptClassesTest, CompletionsRunOnceAndLetGoOfTheirFunctions) {
    // The root owner count after each call must equal the one before, showing the completion
    // function's root was dropped once it ran.
    const std::size_t before = QVScriptRuntime::current()->rootOwnerCount();
    run("var runs = 0; System.purchase('coins', function () { runs += 1; });");
    EXPECT_EQ(value("runs"), "1");
    EXPECT_EQ(QVScriptRuntime::current()->rootOwnerCount(), before);
    run("Ads.showRewardedVideo(function () { runs += 1; });");
    EXPECT_EQ(value("runs"), "2");
    EXPECT_EQ(QVScriptRuntime::current()->rootOwnerCount(), before);
}

// What a completion throws goes through the runtime's guard: logged, cleared, the caller goes on.
TEST_F(PlatformScriptClassesTest, AThrowingCompletionIsLoggedAndCleared) {
    // The error thrown in the completion does not reach the script: the statement after purchase
    // still runs and answers its text, while the message shows up in the log.
    EXPECT_EQ(value("System.purchase('coins', function () { throw new Error('completion failed'); }); 'went on'"),
              "went on");
    EXPECT_TRUE(loggedContaining("completion failed"));
}

TEST_F(PlatformScriptClassesTest, ALoopedSoundsVolumeNeedsItsOwnPlayer) {
    // Before it is enabled the component has no player, so both volume calls answer the no playing
    // sound message.
    QVComponentSound* loop = soundComponent("loop", true, false);
    EXPECT_EQ(value("loop instanceof ComponentSound && loop.name()"), "Hum");
    EXPECT_EQ(value("loop.volume()"), "Sound Node has no actively playing Sound");
    EXPECT_EQ(value("loop.setVolume(0.5)"), "Sound Node has no actively playing Sound");
    enable(*loop);
    ASSERT_NE(loop->player(), nullptr);
    // Once enabled it has a player, and setVolume then volume answer a number; a non-number still
    // fails the argument check.
    EXPECT_EQ(value("loop.setVolume(0.5), typeof loop.volume()"), "number");
    EXPECT_EQ(value("loop.setVolume('a')"), "expecting number argument");
    // No notice is logged, since a looped sound may be adjusted.
    EXPECT_FALSE(loggedContaining("Sound nodes can only be adjusted"));
}

// The notice is logged and cleared: the call answers as if nothing was said.
TEST_F(PlatformScriptClassesTest, AnOverlappingOneShotIsToldItCannotBeAdjustedAndTheCallGoesOn) {
    // A one-shot that may overlap gets no adjustable player: isPlaying answers false and logs the
    // notice, and volume still answers the no playing sound message even after enable.
    QVComponentSound* shots = soundComponent("shots", false, true);
    enable(*shots);
    EXPECT_EQ(value("var playing = shots.isPlaying(); 'answered ' + playing"), "answered false");
    EXPECT_TRUE(loggedContaining("Sound nodes can only be adjusted in runtime if they are looped or non-overlapping."));
    EXPECT_EQ(value("shots.volume()"), "Sound Node has no actively playing Sound");
}

}  // namespace
