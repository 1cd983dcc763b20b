/*
 * Tests how a running UI screen behaves: its open, idle and close animations, the ad counters it
 * keeps on its model, the background music it picks, the menus it builds for buttons, overlays,
 * and object removal. The RunningScreen fixture shows a screen through the UI screen controller.
 * It writes real tone files for sounds inside a temporary working directory, and it stops all
 * sounds and audio engines after each test. Some tests drive a screen directly through init and
 * update with fixed time steps, while others step the director's scheduler, so each expected state
 * follows from the frame counts set on the model.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Mp3Writer.h"
#include "app/QVSound.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/buttons/QVModelObjectButtonPurchase.h"
#include "model/objects/screens/QVModelScreenStart.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/media/QVModelSound.h"
#include "objects/QVPObjectButton.h"
#include "screens/QVPScreenUi.h"
#include "screens/ScreenTestSupport.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace {

class RunningScreen : public ScreenTest {
protected:
    // A screen of the model, built and running as the UI screen controller shows it.
    QVPScreenUi* show(const std::shared_ptr<QVModelScreen>& model) {
        QVPScreenUiController::getInstance()->navigateTo(model);
        // One frame after navigating lets the scene change run before the current UI is read.
        frames(1);
        return QVPScreenUiController::getInstance()->currentUi();
    }

    // A registered sound with a file of its own, in a temporary working directory.
    std::shared_ptr<QVModelSound> soundWithFile(const std::string& name) {
        // The tone file goes under this relative directory inside the temporary folder the fixture
        // has entered, so the directory has to exist before writing.
        std::filesystem::create_directories("data/sounds");
        auto sound = registered<QVModelSound>(name);
        // A one-second 440 Hz tone gives the registered sound a real file to play.
        Mp3Writer::writeTone(sound->soundPath(), 1.0, 440.0);
        return sound;
    }

    void TearDown() override {
        // Every general sound is stopped before both audio engines are ended, and only then does
        // the base fixture tear down the rest.
        QVSound::stopSounds(QVSound::kOwnerGeneral, true);
        engine::SimpleAudioEngine::end();
        engine::AudioEngine::end();
        ScreenTest::TearDown();
    }

    // The directory is entered as the fixture is built, so relative paths such as data/sounds land
    // in a fresh directory for each test.
    TempDirectory folder{{.enter = true}};

    // Sets one frame-count attribute of the screen model by name, for example "Open Animation
    // Frames".
    static void setFrames(QVModelScreen& model, const char* attribute, int frames) {
        model.attributeAs<QVAttributeInt>(attribute)->setValue(frames, true);
    }
};

}  // namespace

TEST_F(RunningScreen, TheOpenAnimationEndsAtTheFirstUpdateAtOrPastItsLength) {
    auto model = addScreen("Menu", "Menu");
    setFrames(*model, "Open Animation Frames", 30);
    QVPScreenUi* screen = QVPScreenUi::createForModel(model);
    screen->init();
    EXPECT_EQ(screen->animationState(), QVPScreen::kOpening);
    // The test expects 30 frames to last 1 s. Nine steps of 0.1 s reach 0.9 s and the screen is
    // still opening; the tenth step reaches 1.0 s, so the screen turns idle and its time is reset
    // to zero.
    for (int i = 0; i < 9; ++i) screen->update(0.1f);
    EXPECT_EQ(screen->animationState(), QVPScreen::kOpening);
    screen->update(0.1f);
    EXPECT_EQ(screen->animationState(), QVPScreen::kIdle);
    EXPECT_EQ(screen->animationTime(), 0.0f);
}

TEST_F(RunningScreen, AnIdleLoopStartsOverEachTimeItsFramesHaveElapsed) {
    auto model = addScreen("Menu", "Menu");
    // With no open animation, the first update already makes the screen idle.
    setFrames(*model, "Open Animation Frames", 0);
    setFrames(*model, "Idle Animation Frames", 3);
    model->idleAnimationLoopAttribute()->setValue(true, true);
    QVPScreenUi* screen = QVPScreenUi::createForModel(model);
    screen->init();
    screen->update(0.01f);
    ASSERT_EQ(screen->animationState(), QVPScreen::kIdle);
    // The 0.01 s step that ended the opening is not carried into the idle time, so exactly 0.05 s
    // is read back.
    screen->update(0.05f);
    EXPECT_FLOAT_EQ(screen->animationTime(), 0.05f);
    screen->update(0.05f);
    EXPECT_EQ(screen->animationTime(), 0.0f) << "0.1 s is three frames: the idle animation restarts";
}

TEST_F(RunningScreen, WithoutACloseAnimationAButtonActsAtOnce) {
    auto model = addScreen("Menu", "Menu");
    auto next = addScreen("Next", "Next");
    addButton(*model, "Go", "")->getPort()->connect(next->loadPort());
    QVPScreenUi* screen = show(model);
    const int stateBefore = screen->animationState();
    // No close frames are set, so the button's port loads Next during activate itself and the old
    // screen's animation state is left as it was.
    screen->findButton("")->activate();
    EXPECT_EQ(QVPScreenUiController::getInstance()->currentUi()->model(), next);
    EXPECT_EQ(screen->animationState(), stateBefore);
}

TEST_F(RunningScreen, TheCloseContinuationRunsOnceAfterTheAnimationAndASecondPressDoesNothing) {
    auto model = addScreen("Menu", "Menu");
    auto next = addScreen("Next", "Next");
    setFrames(*model, "Close Animation Frames", 6);
    addButton(*model, "Go", "")->getPort()->connect(next->loadPort());
    QVPScreenUi* screen = show(model);
    QVPObjectButton* button = screen->findButton("");
    // Six close frames last 0.2 s, so pressing starts the closing animation and defers the load.
    button->activate();
    EXPECT_EQ(screen->animationState(), QVPScreen::kClosing);
    // A second press while closing must not queue another load.
    button->activate();
    EXPECT_EQ(QVPScreenUiController::getInstance()->history().size(), 1u) << "nothing before the animation ends";
    engine::Director::getInstance()->getScheduler()->update(0.1f);
    EXPECT_EQ(QVPScreenUiController::getInstance()->history().size(), 1u);
    // 0.1 + 0.11 = 0.21 s passes the 0.2 s length, so the deferred load runs and the history grows
    // to two.
    engine::Director::getInstance()->getScheduler()->update(0.11f);
    EXPECT_EQ(QVPScreenUiController::getInstance()->history().size(), 2u) << "once, after 0.2 s";
    // More time and an explicit call to run pending work both find nothing left, which shows the
    // continuation ran only once.
    engine::Director::getInstance()->getScheduler()->update(0.5f);
    screen->runPendingAfterAnimation();
    EXPECT_EQ(QVPScreenUiController::getInstance()->history().size(), 2u);
}

TEST_F(RunningScreen, TheBannerShowsEveryFrequencyEntriesAndAnInterstitialCanBeSkippedOnce) {
    auto model = addScreen("Menu", "Menu");
    model->enableBannerAdAttribute()->setValue(true, true);
    // With a frequency of 3 the banner counter goes 1, 2 and then back to 0 on the entry that
    // shows it.
    model->bannerAdFrequencyAttribute()->setValue(3.0f, true);
    QVPScreenUi* screen = QVPScreenUi::createForModel(model);
    screen->updateAds();
    screen->updateAds();
    EXPECT_EQ(model->bannerCounter, 2);
    screen->updateAds();
    EXPECT_EQ(model->bannerCounter, 0) << "shown on the third entry";
    const std::int32_t interstitials = model->interstitialCounter;
    // The skip is used up by a single updateAds call, and that call still advances the banner
    // counter.
    screen->skipNextInterstitial();
    screen->updateAds();
    EXPECT_EQ(model->bannerCounter, 1);
    EXPECT_EQ(model->interstitialCounter, interstitials) << "skipped: not counted";
    screen->updateAds();
    EXPECT_EQ(model->interstitialCounter, interstitials + 1) << "counted again, not shown while disabled";
}

TEST_F(RunningScreen, AdsAreNotDecidedOnceTheyWereRemoved) {
    auto model = addScreen("Menu", "Menu");
    QVPSettingsController::getInstance()->setAdsRemoved(true);
    LogCapture log;
    // With ads removed, updateAds neither counts the entry nor writes this screen's ad decision
    // line to the log.
    QVPScreenUi::createForModel(model)->updateAds();
    EXPECT_EQ(model->bannerCounter, 0);
    EXPECT_FALSE(log.contains("[Menu] banner:  interstitial: "));
}

TEST_F(RunningScreen, MusicComesFromTheScreenThenFromTheMainMenu) {
    auto tune = soundWithFile("Tune");
    auto mainMenu = addScreen("Main", "QVPScreenMainMenu");
    // Only the screen keyed QVPScreenMainMenu and Own have music, so Quiet, which has none of its
    // own, has to fall back to the main menu's tune.
    mainMenu->setMusic(tune);
    auto quiet = addScreen("Quiet", "Quiet");
    auto own = addScreen("Own", "Own");
    auto ownTune = soundWithFile("Own Tune");
    own->setMusic(ownTune);
    struct Case {
        std::shared_ptr<QVModelScreen> screen;
        std::shared_ptr<QVModelSound> expected;
    };
    // Own is checked first. All sounds are stopped before each case so the music read back is the
    // one that case started.
    for (const Case& c : {Case{own, ownTune}, Case{quiet, tune}}) {
        QVSound::stopSounds(0, true);
        QVPScreenUi::createForModel(c.screen)->playBackgroundMusic();
        ASSERT_NE(QVSound::currentBackgroundMusic(), nullptr) << c.screen->name();
        EXPECT_EQ(QVSound::currentBackgroundMusic()->model(), c.expected) << c.screen->name();
    }
}

TEST_F(RunningScreen, TheLoadingScreenPlaysTheMusicOfThePlainScreenKeyedLikeIt) {
    auto start = registered<QVModelScreenStart>("Start");
    // The loading screen and the plain screen share this key. The test expects the plain screen's
    // tune to replace the loading screen's own Start Tune, both in its music attribute and in what
    // plays.
    start->keyAttribute()->setValue("QVPScreenStart", true);
    start->setMusic(soundWithFile("Start Tune"));
    auto plain = addScreen("Plain Start", "QVPScreenStart");
    auto tune = soundWithFile("Plain Tune");
    plain->setMusic(tune);
    QVPScreenUi::createForModel(start)->playStartMusic();
    EXPECT_EQ(start->musicAttribute()->model(), tune);
    ASSERT_NE(QVSound::currentBackgroundMusic(), nullptr);
    EXPECT_EQ(QVSound::currentBackgroundMusic()->model(), tune);
}

TEST_F(RunningScreen, ButtonsAreMadeShallowestFirstEachInAMenuAtItsDepth) {
    auto model = addScreen("Menu", "Menu");
    // The last argument is the depth. Buttons are added deepest first, so the order checked below
    // has to come from the screen and not from the order of adding.
    addButton(*model, "Deep", "kDeep", {200, 200}, 5);
    addButton(*model, "Shallow", "kShallow", {400, 200}, 1);
    auto hidden = addButton(*model, "Invisible", "kInvisible", {600, 200}, 2);
    hidden->hiddenAttribute()->setValue(true, true);
    QVPScreenUi* screen = QVPScreenUi::createForModel(model);
    screen->init();
    std::vector<std::string> order;
    // Each direct child of the UI layer is expected to be a menu tagged kMenuTag. Each menu holds
    // its button as its first child and has the button's depth as its z order.
    for (engine::Node* child : screen->uiLayer()->getChildren()) {
        ASSERT_EQ(child->getTag(), QVPScreen::kMenuTag);
        auto* button = static_cast<QVPObjectButton*>(child->getChildren().front());
        order.push_back(button->model()->name() + "@" + std::to_string(child->getLocalZOrder()));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Shallow@1", "Deep@5"}));
    // A hidden button gets no node at all, not merely an invisible one.
    EXPECT_EQ(screen->nodeFor(hidden), nullptr);
    EXPECT_EQ(screen->findButtons("kDeep").size(), 1u);
}

TEST_F(RunningScreen, AnOverlayHidesTheScreenBelowUntilItCloses) {
    QVPScreenUi* below = show(addScreen("Game", "Game"));
    QVPScreenUi* overlay = QVPScreenUi::createForModel(addScreen("Pause", "Pause"));
    overlay->init();
    // The overlay becomes a child of the screen below it, and that screen's UI layer is hidden
    // while the overlay shows.
    below->showOverlay(overlay);
    EXPECT_EQ(overlay->getParent(), below);
    EXPECT_FALSE(below->uiLayer()->isVisible());
    // The counter is read before closing so that the extra entry made by closing can be seen.
    const std::int32_t entries = below->model()->bannerCounter;
    overlay->closeOverlay();
    EXPECT_EQ(overlay->getParent(), nullptr);
    EXPECT_TRUE(below->uiLayer()->isVisible());
    EXPECT_EQ(below->model()->bannerCounter, entries + 1) << "the ads are decided again";
}

TEST_F(RunningScreen, BuyingTheRemovalOfAdsHidesTheButtonsThatSellIt) {
    auto model = addScreen("Shop", "Shop");
    auto removeAds = registered<QVModelObjectButtonPurchase>("Remove Ads");
    // Only a purchase button of this type is hidden; the Coins button, of another type, keeps
    // wanting to be visible.
    removeAds->attributeAs<QVAttributeStringList>("Type")->setValue("kPurchaseRemoveAds", true);
    model->appendChild(removeAds);
    auto other = registered<QVModelObjectButtonPurchase>("Coins");
    other->setPosition({200, 200});
    model->appendChild(other);
    QVPScreenUi* screen = show(model);
    screen->hideRemoveAdsButtons();
    EXPECT_FALSE(static_cast<QVPObjectButton*>(screen->nodeFor(removeAds))->isWantedVisible());
    EXPECT_TRUE(static_cast<QVPObjectButton*>(screen->nodeFor(other))->isWantedVisible());
}

TEST_F(RunningScreen, RemovingAnObjectTakesItsNodeOutOfTheScreen) {
    auto model = addScreen("Menu", "Menu");
    auto button = addButton(*model, "Gone", "kGone");
    QVPScreenUi* screen = show(model);
    engine::Node* node = screen->nodeFor(button);
    ASSERT_NE(node, nullptr);
    // Removal has to clear every place the node can be reached from: the model-to-node lookup, the
    // update list and the button search by action.
    screen->removeObject(button);
    EXPECT_EQ(screen->nodeFor(button), nullptr);
    EXPECT_EQ(std::count(screen->updateList().begin(), screen->updateList().end(), node), 0);
    EXPECT_EQ(screen->findButton("kGone"), nullptr);
}

TEST_F(RunningScreen, AModellessUiScreenSceneHoldsItsScreenUnderTagZero) {
    // The scene is created without a model. Its screen is expected under tag 0, not marked as
    // loading, and still given a model.
    engine::Scene* scene = QVPScreenUi::create(false);
    ASSERT_NE(scene, nullptr);
    auto* screen = dynamic_cast<QVPScreenUi*>(scene->getChildByTag(0));
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isLoadingScreen());
    ASSERT_NE(screen->model(), nullptr) << "the screen model of the empty key";
    EXPECT_EQ(screen->model()->getKey(), "");
    // Replacing the scene and letting one frame pass makes this scene the running one, so the
    // static lookup finds the screen in it.
    screen->replaceScene(scene);
    frames(1);
    EXPECT_EQ(QVPScreen::runningScreenScene(), screen);
}
