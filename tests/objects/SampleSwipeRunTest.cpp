/*
 * Runs the sample game's Meadow world with its HUD and drives its swipe control by injecting mouse
 * events through the window. It checks which key actions a listener hears. The swipe control's
 * clock is replaced by `now`, which advances 100 ms per frame, so swipe timing does not depend on
 * wall time. A listener registered for actions 13 to 16 records every action it hears, in order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "components/QVComponent.h"
#include "engine/base/Director.h"
#include "engine/platform/InputScript.h"
#include "model/objects/screens/QVNodeScene.h"
#include "objects/QVPObjectSwipeControl.h"
#include "screens/QVPInputController.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenScene.h"
#include "screens/ScreenTestSupport.h"
#include "support/SampleGameModels.h"
#include "support/TempDirectory.h"

namespace {

// The sample game's Meadow world running in this process with its HUD; the
// mouse goes in through the window's own event path, as a player's would.
class SampleSwipe : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped()) return;
        QVPScreenScene::installWorldSceneCreator();
        // Swipe timing reads this field instead of the real clock until TearDown restores it.
        QVPObjectSwipeControl::setClock([this] { return now; });
        // A bare component serves as the listener's owner; TearDown releases it.
        listener = new QVComponent();
        for (int action : {13, 14, 15, 16})
            QVPInputController::getInstance()->addKeyListener(
                action, listener, [this, action](engine::Node*) { heard.push_back(action); }, 0);
    }
    void TearDown() override {
        if (listener) listener->release();
        QVPObjectSwipeControl::setClock(nullptr);
        QVPNavigationController::setWorldSceneCreator(nullptr);
        ScreenTest::TearDown();
        // The singletons are destroyed after the screen teardown so the next test starts from new
        // instances.
        QVPNavigationController::destroyInstance();
        QVPInputController::destroyInstance();
    }

    // Plays the script's frames, a tenth of a second apart.
    void play(const std::string& script) {
        engine::InputScript input = engine::InputScript::parse(script);
        engine::Director* director = engine::Director::getInstance();
        // Frames 1 to 4 match the frame numbers in the scripts, so every scripted event is
        // injected once.
        for (unsigned frame = 1; frame <= 4; ++frame) {
            input.injectInput(frame, *window->view(), *director->getEventDispatcher());
            frames(1);
            // The fake clock moves on after each frame, so a four-frame drag spans 0.4 seconds of
            // swipe time.
            now += std::chrono::milliseconds(100);
        }
    }

    TempDirectory folder_{TempDirectory::Options{.enter = true}};
    std::chrono::steady_clock::time_point now{};
    QVComponent* listener = nullptr;
    std::vector<int> heard;
};

}  // namespace

TEST_F(SampleSwipe, DraggingTheMouseAcrossTheMeadowsSwipeControlIsHeardByAKeyListener) {
    loadSampleGame(folder_.path());
    auto meadow = sampleModel<QVNodeScene>("Meadow");
    ASSERT_NE(meadow, nullptr);
    ASSERT_TRUE(QVPScreenUiController::getInstance()->runWorld2D(meadow));
    frames(2);
    // A drag from x 450 to 640 at a fixed y must give exactly one action, 14.
    play("1 mouse down 0 450 380\n2 mouse move 520 380\n3 mouse move 640 380\n4 mouse up 0 640 380\n");
    EXPECT_EQ(heard, std::vector<int>{14}) << "one swipe to the right";
    heard.clear();
    // A drag from y 300 to 420 at a fixed x gives action 15, which the message calls a swipe
    // upwards.
    play("1 mouse down 0 500 300\n2 mouse move 500 340\n3 mouse move 500 420\n4 mouse up 0 500 420\n");
    EXPECT_EQ(heard, std::vector<int>{15}) << "one swipe upwards";
}
