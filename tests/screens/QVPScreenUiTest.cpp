/*
 * Tests what a shown UI screen does with its buttons: standard actions, the fullscreen and
 * windowed pair, registration with the input controller, interactivity, unlocking a random
 * character, finishing the loading, and the loading screen's backdrop. The UiScreen fixture
 * answers every question with no and collects each service broadcast as key=value. This lets
 * effects turn what one press did into a single line to compare. Screens are shown after a First
 * screen so that back buttons have somewhere to go.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <optional>

#include "QVMediaImage.h"
#include "app/QVPAppDelegate.h"
#include "app/QVScoreRecord.h"
#include "app/QVServices.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/screens/QVModelScreenStart.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "objects/QVPObjectButton.h"
#include "screens/QVPInputController.h"
#include "screens/QVPScreenUi.h"
#include "screens/ScreenTestSupport.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace {

class UiScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // A test skipped by the base fixture installs no question asker or listener.
        if (IsSkipped()) return;
        // Every question is recorded and answered no, so a confirming button such as reset stays
        // on its screen.
        QVServices::getInstance()->setQuestionAsker([this](const std::string& question) {
            questions.push_back(question);
            return false;
        });
        // The services keep their listeners for good: one for every test of the process.
        static std::vector<std::string>* heard = nullptr;
        // The listener is added only once in the process. The static pointer is then aimed at the
        // running test's broadcasts, so each test collects into its own vector.
        if (!heard)
            QVServices::getInstance()->addListener([](const std::string& key, const std::string& value) {
                if (heard) heard->push_back(key + "=" + value);
            });
        heard = &broadcasts;
    }
    void TearDown() override {
        QVServices::getInstance()->setQuestionAsker(nullptr);
        ScreenTest::TearDown();
    }

    // The screen shown after a first one, so that going back has somewhere to go.
    QVPScreenUi* showAfterFirst(const std::shared_ptr<QVModelScreen>& model) {
        // First is pushed before the model so that back actions lead to First.
        QVPScreenUiController::getInstance()->navigateTo(addScreen("First", "First"));
        QVPScreenUiController::getInstance()->navigateTo(model);
        frames(1);
        return QVPScreenUiController::getInstance()->currentUi();
    }

    std::vector<std::string> questions;
    std::vector<std::string> broadcasts;
};

// What pressing a button did, as one line.
std::string effects(const LogCapture& log, const std::vector<std::string>& questions,
                    const std::vector<std::string>& broadcasts) {
    QVPScreenUiController* ui = QVPScreenUiController::getInstance();
    std::string text = "on " + ui->currentUi()->model()->name();
    QVPSettingsController* settings = QVPSettingsController::getInstance();
    // Either mute flag counts as muted; for example, kMuteAllSound adds ", muted".
    if (settings->muteEffects || settings->muteBackground) text += ", muted";
    for (const auto& question : questions) text += ", asked \"" + question + "\"";
    for (const auto& broadcast : broadcasts) text += ", " + broadcast;
    // Only these two log lines are reported, in this order, and each appears once however often it
    // was logged.
    for (const char* line : {"Exit", "Share Button Action"})
        if (log.contains(line)) text += std::string(", logged ") + line;
    return text;
}

}  // namespace

TEST_F(UiScreen, StandardButtonsDoWhatTheirActionSays) {
    struct Case {
        const char* action;
        const char* effect;
    };
    // Each case shows Shown after First, with its button also wired to Next. Only the empty action
    // follows the port, back returns to First, and the other actions stay on Shown with their side
    // effect.
    const Case cases[] = {
        {"", "on Next"},
        {"kBackButton", "on First"},
        {"kBackToButton", "on Shown"},
        {"kPauseButton", "on Shown"},
        {"kRestartButton", "on Shown"},
        {"kRestartCheckpointButton", "on Shown"},
        {"kResetButton", "on Shown, asked \"Start again?\""},
        {"kReviewButton", "on Shown"},
        {"kShareButton", "on Shown, logged Share Button Action"},
        {"kExitButton", "on Shown, logged Exit"},
        {"kCustom", "on Shown"},
        {"kFullscreen", "on Shown, QV_Fullscreen=true"},
        {"kMuteAllSound", "on Shown, muted"},
    };
    QVModelGeneralSettings::shared()->attributeAsString("Reset text")->setValue("Start again?", true);
    for (const Case& c : cases) {
        // The controllers are destroyed so that history, mute and fullscreen start fresh in each
        // case.
        QVPScreenUiController::destroyInstance();
        QVPSettingsController::destroyInstance();
        questions.clear();
        broadcasts.clear();
        auto shown = addScreen("Shown", "Shown");
        auto next = addScreen("Next", "Next");
        addButton(*shown, "Button", c.action)->getPort()->connect(next->loadPort());
        QVPScreenUi* screen = showAfterFirst(shown);
        QVPObjectButton* button = screen->findButton(c.action);
        ASSERT_NE(button, nullptr) << c.action;
        LogCapture log;
        button->activate();
        EXPECT_EQ(effects(log, questions, broadcasts), c.effect) << c.action;
        // Drops any quit event left in the SDL queue so it cannot reach later cases or tests.
        SDL_FlushEvent(SDL_QUIT);
    }
}

TEST_F(UiScreen, OnlyTheButtonForTheOtherScreenModeShows) {
    auto model = addScreen("Options", "Options");
    addButton(*model, "Full", "kFullscreen", {300, 300});
    addButton(*model, "Window", "kWindowed", {600, 300});
    // With fullscreen on, only the windowed button should show.
    QVPSettingsController::getInstance()->setFullscreen(true);
    QVPScreenUi* screen = showAfterFirst(model);
    QVPObjectButton* full = screen->findButton("kFullscreen");
    QVPObjectButton* windowed = screen->findButton("kWindowed");
    EXPECT_FALSE(full->isVisible());
    EXPECT_TRUE(windowed->isVisible());
    windowed->activate();
    // Visibility follows the new mode on the next update, which swaps the pair; the mode is
    // broadcast once.
    screen->update(0.0f);
    EXPECT_TRUE(full->isVisible());
    EXPECT_FALSE(windowed->isVisible());
    EXPECT_FALSE(QVPSettingsController::getInstance()->isFullscreen());
    EXPECT_EQ(broadcasts, (std::vector<std::string>{"QV_Fullscreen=false"}));
}

TEST_F(UiScreen, ActionButtonsAreRegisteredWithTheInputController) {
    auto model = addScreen("Controls", "Controls");
    auto button = addButton(*model, "Jump", "kInputControllerActionButton");
    LogCapture log;
    showAfterFirst(model);
    // Registration is checked only through its log line, which carries the button's id.
    EXPECT_TRUE(log.contains("---------- register button with ID: " + std::to_string(button->id())));
}

TEST_F(UiScreen, BeingInteractiveSwitchesTheInputAndEveryButton) {
    auto model = addScreen("Menu", "Menu");
    addButton(*model, "A", "kA", {300, 300});
    addButton(*model, "B", "kB", {600, 300});
    QVPScreenUi* screen = showAfterFirst(model);
    EXPECT_TRUE(QVPInputController::getInstance()->isEnabled());
    // Turning interactivity off disables the input controller and each button, and turning it back
    // on enables them again.
    screen->setInteractive(false);
    EXPECT_FALSE(QVPInputController::getInstance()->isEnabled());
    EXPECT_FALSE(screen->findButton("kA")->isEnabled());
    EXPECT_FALSE(screen->findButton("kB")->isEnabled());
    screen->setInteractive(true);
    EXPECT_TRUE(screen->findButton("kB")->isEnabled());
}

TEST_F(UiScreen, UnlockingARandomCharacterTakesOneThePlayerCanPayFor) {
    struct Case {
        std::vector<float> lockedPrices;
        bool unlocks;
        std::int32_t coinsLeft;
    };
    // Each case starts with 100 coins. Prices of 150 and 200 are both out of reach, so nothing
    // unlocks and 100 remain. A price of 80 unlocks character 1 and leaves 100 − 80 = 20.
    const Case cases[] = {
        {{150.0f, 200.0f}, false, 100},
        {{80.0f}, true, 20},
    };
    for (const Case& c : cases) {
        // State left by the previous case is cleared before its characters, coins and settings are
        // built again.
        controller->clean();
        QVPSettingsController::destroyInstance();
        scoreTable().clear();
        scoreRecord("").coins.total = 100;
        registered<QVModelAssetCharacter>("Free");  // the first character is always playable
        for (float price : c.lockedPrices)
            registered<QVModelAssetCharacter>("Locked")->attributeAs<QVAttributeFloat>("Price")->setValue(price, true);
        auto model = addScreen("Shop", "Shop");
        addButton(*model, "Unlock", "kUnlockCharacter");
        QVPScreenUi* screen = showAfterFirst(model);
        QVPObjectButton* unlock = screen->findButton("kUnlockCharacter");
        // The button's visibility is set on update, from whether some locked character can be paid
        // for.
        screen->update(0.0f);
        EXPECT_EQ(unlock->isVisible(), c.unlocks);
        unlock->activate();
        EXPECT_EQ(QVPSettingsController::getInstance()->isCharacterUnlocked(1), c.unlocks);
        EXPECT_EQ(scoreRecord("").coins.total, c.coinsLeft);
        if (c.unlocks) {
            // Character 1 is the first locked one after Free, and buying it also selects it.
            EXPECT_EQ(QVPSettingsController::getInstance()->getSelectedCharacter(), 1);
        }
        screen->update(0.0f);
        EXPECT_FALSE(unlock->isVisible()) << "nothing left to buy";
    }
}

TEST_F(UiScreen, OnlyTheLoadingScreenFinishesTheLoading) {
    // The temporary folder serves as the data home and holds no game, so loading ends soon,
    // whether in success or in failure.
    TempDirectory folder({.enter = true, .asDataHome = true});
    QVPAppDelegate delegate;
    delegate.applicationDidFinishLaunching();  // no game here: the thread ends soon
    auto start = registered<QVModelScreenStart>("Start");
    QVPScreenUi* plain = QVPScreenUi::createForModel(addScreen("Menu", "Menu"));
    plain->init();
    QVPScreenUi* loading = QVPScreenUi::createForModel(start);
    loading->setLoadingScreen(true);
    loading->init();
    LogCapture log;
    // Either the success line or a line starting with the failure prefix counts as handing over.
    const auto handedOver = [&log] {
        for (const auto& line : log.lines())
            if (line == "End loading data" || line.rfind("[QVPAppDelegate] game loading failed", 0) == 0) return true;
        return false;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // For up to 20 s, the plain screen is updated first and must never hand over; only the loading
    // screen's update may. The short sleep gives the loading thread time to run.
    while (!handedOver() && std::chrono::steady_clock::now() < deadline) {
        plain->update(0.01f);
        ASSERT_FALSE(handedOver()) << "a screen that is not the loading screen";
        loading->update(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(handedOver());
}

TEST_F(UiScreen, TheLoadingScreenShowsDefaultPngCoveringTheWindow) {
    TempDirectory folder({.enter = true});
    QVPScreenUi* without = QVPScreenUi::createForModel(registered<QVModelScreenStart>("Start"));
    // Without Default.png in the folder, marking the screen as loading adds no child.
    const std::size_t plain = without->getChildrenCount();
    without->setLoadingScreen(true);
    EXPECT_EQ(without->getChildrenCount(), plain) << "no picture, no backdrop";

    // Writes a 568 by 640 solid blue picture into the working directory.
    QVMediaImage::solid(568, 640, {0, 0, 255, 255}).writePng("Default.png");
    QVPScreenUi* screen = QVPScreenUi::createForModel(registered<QVModelScreenStart>("Start"));
    const std::size_t before = screen->getChildrenCount();
    screen->setLoadingScreen(true);
    ASSERT_EQ(screen->getChildrenCount(), before + 1);
    engine::Node* backdrop = screen->getChildren().back();
    // The expected position is the centre of a 1136 by 640 area, and 1136 / 568 = 2 is the
    // expected scale, so the picture's width fills that area.
    EXPECT_FLOAT_EQ(backdrop->getScale(), 2.0f) << "a window twice as wide as the picture's shape";
    EXPECT_EQ(backdrop->getPosition(), engine::Vec2(568, 320));
}
