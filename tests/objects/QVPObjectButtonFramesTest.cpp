/*
 * Tests how a plain button behaves from frame to frame: touch emulation driven by a model number,
 * the one-time autohide fade, and the order in which activation runs the click function and the
 * callback. A fixture helper makes each button append a fixed word to a shared list on press,
 * release and activation. Each test then compares that list with the order it expects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "objects/ButtonTestSupport.h"

namespace {

// Fixture whose calls list is written by lambdas that capture this. The list must outlive every
// button made here, and a test clears it between cases.
class ButtonFrames : public ButtonKindTest {
protected:
    QVPObjectButton* recordingButton(const std::shared_ptr<QVModelObjectButton>& model) {
        QVPObjectButton* button = made<QVPObjectButton>(model);
        button->setPressHandlers([this](QVPObjectButton*) { calls.push_back("press"); },
                                 [this](QVPObjectButton*) { calls.push_back("release"); });
        button->setCallback([this](engine::Ref*) { calls.push_back("activate"); });
        return button;
    }
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(ButtonFrames, TouchEmulationPressesReleasesAndActivatesOnceWhileEnabled) {
    // Runs the same value sequence twice. With the button disabled the expected list is empty, so
    // the handlers and the callback are all withheld.
    for (bool enabled : {true, false}) {
        calls.clear();
        auto model = buttonModel<QVModelObjectButton>("Emulated");
        QVPObjectButton* button = recordingButton(model);
        button->setEnabled(enabled);
        // One update per value, 0 then 0.6, 0.7, 0.2 and 0.1. The test expects exactly one press,
        // one release and one activation, so rising and falling back counts as a single touch.
        for (float value : {0.0f, 0.6f, 0.7f, 0.2f, 0.1f}) {
            setNumber(*model, "Touch Emulation", value);
            button->update(0.1f);
        }
        const std::vector<std::string> expected =
            enabled ? std::vector<std::string>{"press", "release", "activate"} : std::vector<std::string>{};
        EXPECT_EQ(calls, expected) << (enabled ? "enabled" : "disabled");
    }
}

TEST_F(ButtonFrames, AutohideFadesTheLooksOnceAndThenDisablesTheButton) {
    auto model = buttonModel<QVModelObjectButton>("Fading");
    setNumber(*model, "Autohide", 3.0f);
    QVPObjectButton* button = made<QVPObjectButton>(model);
    ASSERT_FLOAT_EQ(button->autohideTime(), 3.0f);
    // The fade runs only on a button in the running scene.
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    frames(1);
    scene->addChild(button);
    // Autohide is 3. After 2.9 seconds no action has started, and the next 0.1 reaches 3.0 and
    // starts exactly one fade on the normal image.
    button->update(2.9f);
    EXPECT_EQ(button->getNormalImage()->getNumberOfRunningActions(), 0u);
    button->update(0.1f);
    EXPECT_EQ(button->getNormalImage()->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(button->isEnabled());
    // Steps the scheduler at 60 frames per second for at most 150 frames, about 2.5 seconds,
    // stopping as soon as the fade action is gone.
    for (int i = 0; i < 150 && button->getNormalImage()->getNumberOfRunningActions() > 0; ++i) {
        engine::Director::getInstance()->getScheduler()->update(1.0f / 60.0f);
    }
    // The disabled state is checked only after a zero-time update that follows the finished fade.
    button->update(0.0f);
    EXPECT_FALSE(button->isEnabled()) << "a faded button stops reacting";
    button->update(5.0f);
    EXPECT_EQ(button->getNormalImage()->getNumberOfRunningActions(), 0u) << "the fade runs once";
}

TEST_F(ButtonFrames, ActivationRunsTheClickFunctionAfterTheIntervalAndBeforeTheTarget) {
    auto model = buttonModel<QVModelObjectButton>("Clicked");
    setNumber(*model, "Interval", 1.0f);
    model->resetIntervalCounter();
    QVPObjectButton* button = recordingButton(model);
    // The script records whether the button still wants to be visible. Both runs expect the hidden
    // answer, so the interval hiding comes before the script.
    button->setClickFunction([&] {
        calls.push_back(button->isWantedVisible() ? "script while shown" : "script once hidden");
    });
    button->setEnabled(false);
    button->activate();
    EXPECT_EQ(calls, (std::vector<std::string>{"script once hidden"})) << "the script runs while disabled too";
    button->setEnabled(true);
    calls.clear();
    // Once enabled, activation runs the script first and the callback after it. While disabled,
    // only the script runs.
    button->activate();
    EXPECT_EQ(calls, (std::vector<std::string>{"script once hidden", "activate"}));
}
