/*
 * Checks the desktop services singleton: its fixed platform answers and the log lines for scene,
 * screen and haptic notifications. Global events must reach listeners in order, and yes/no
 * questions go through a replaceable asker or a dialog. Score type names map to values from the
 * score table. Exit must print, log and post an SDL quit event.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/QVScoreRecord.h"
#include "app/QVServices.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"

namespace {

class Services : public ::testing::Test {
protected:
    void SetUp() override {
        scoreTable().clear();
        // Clearing the asker before and after each case means later cases start with the default
        // way of asking.
        QVServices::getInstance()->setQuestionAsker(nullptr);
    }
    void TearDown() override { SetUp(); }
};

}  // namespace

TEST_F(Services, DesktopAnswers) {
    QVServices* services = QVServices::getInstance();
    EXPECT_EQ(services, QVServices::getInstance());
    EXPECT_EQ(services->getLanguage(), "EN");
    EXPECT_EQ(services->getDeviceName(), "Windows");
    EXPECT_EQ(services->getStoreName(), "default");
    EXPECT_FALSE(services->isGameServicesAvailable());
    EXPECT_TRUE(services->isCustomButtonAvailable("Custom"));
}

TEST_F(Services, NotificationsLogTheirLines) {
    LogCapture log;
    QVServices* services = QVServices::getInstance();
    services->onSceneEnter("Forest");
    services->onSceneExit("Forest");
    services->onScreenEnter("Menu");
    services->onScreenExit("Menu");
    services->sendHapticFeedback(3);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "[QVServices] Scene On Enter: Forest", "[QVServices] Scene On Exit: Forest",
                               "[QVServices] Screen On Enter: Menu", "[QVServices] Screen On Exit: Menu",
                               "Perform haptic feedback"}));
}

TEST_F(Services, GlobalEventsReachEveryListenerInOrder) {
    std::vector<std::pair<std::string, std::string>> heard;
    QVServices* services = QVServices::getInstance();
    services->addListener([&](const std::string& key, const std::string& value) { heard.push_back({key, value}); });
    services->addListener([&](const std::string& key, const std::string&) { heard.push_back({key, "second"}); });
    // setFullscreen is heard by every listener as a QV_Fullscreen event with the text false,
    // before the explicit event.
    services->setFullscreen(false);
    services->sendGlobalEvent("Other", "x");
    using Event = std::pair<std::string, std::string>;
    EXPECT_EQ(heard, (std::vector<Event>{{"QV_Fullscreen", "false"},
                                         {"QV_Fullscreen", "second"},
                                         {"Other", "x"},
                                         {"Other", "second"}}));
}

TEST_F(Services, TheResponderHearsThePlayersAnswerOnce) {
    QVServices* services = QVServices::getInstance();
    for (bool answer : {true, false}) {
        std::string asked;
        // The asker stands in for the player: it records the question, and its answer must reach
        // the responder exactly once.
        services->setQuestionAsker([&](const std::string& message) {
            asked = message;
            return answer;
        });
        std::vector<bool> answers;
        services->setResponder("Reset all progress?", [&](bool yes) { answers.push_back(yes); });
        EXPECT_EQ(asked, "Reset all progress?");
        EXPECT_EQ(answers, std::vector<bool>{answer});
    }
}

TEST_F(Services, WithoutACallbackNothingIsAsked) {
    bool asked = false;
    QVServices::getInstance()->setQuestionAsker([&](const std::string&) { return asked = true; });
    // With a null callback the question is never put to the asker.
    QVServices::getInstance()->setResponder("Reset?", nullptr);
    EXPECT_FALSE(asked);
}

TEST_F(Services, NoDialogMeansNo) {
    // Without a display SDL cannot show its message box.
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    std::vector<bool> answers;
    QVServices::getInstance()->setResponder("Reset?", [&](bool yes) { answers.push_back(yes); });
    if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) ::setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

// A run that answers its dialogs itself, or that ends itself with nobody to
// close one, shows none: not even an attempt is logged.
TEST_F(Services, ARunThatAnswersOrEndsItselfShowsNoDialog) {
    struct Case {
        const char* answer;  // QV_DIALOG_ANSWER
        const char* frames;  // QV_EXIT_AFTER_FRAMES
        bool yes;
    };
    // QV_DIALOG_ANSWER gives the answer when set, even with QV_EXIT_AFTER_FRAMES also set.
    // QV_EXIT_AFTER_FRAMES alone gives no.
    const Case cases[] = {{"yes", nullptr, true}, {"no", nullptr, false}, {nullptr, "600", false}, {"yes", "600", true}};
    for (const Case& c : cases) {
        ScopedEnvironment run{{"QV_DIALOG_ANSWER", c.answer}, {"QV_EXIT_AFTER_FRAMES", c.frames}};
        LogCapture log;
        EXPECT_EQ(QVServices::askWithDialog("Reset?"), c.yes) << c.answer << " " << c.frames;
        QVServices::showMessageBox("The game will close.");
        EXPECT_EQ(log.lines(), std::vector<std::string>{}) << c.answer << " " << c.frames;
    }
}

TEST_F(Services, ScoreTypesTakeTheirScores) {
    scoreRecord("A").distance.current = 10.4f;
    scoreRecord("B").distance.current = 5.3f;
    scoreRecord("A").coins.current = 3;
    scoreRecord("B").points.current = 8;
    scoreRecord("").distance.best = 99.6f;
    scoreRecord("").coins.best = 12;
    scoreRecord("").points.best = 40;
    // Collected types sum world currents, and Global types read the global record's best. So 10.4
    // + 5.3 = 15.7 comes out as 16 and 99.6 as 100, while an unknown type gives nullopt.
    EXPECT_EQ(QVServices::scoreOfType("Distance"), 16);
    EXPECT_EQ(QVServices::scoreOfType("Coins Collected"), 3);
    EXPECT_EQ(QVServices::scoreOfType("Points Collected"), 8);
    EXPECT_EQ(QVServices::scoreOfType("Global Distance"), 100);
    EXPECT_EQ(QVServices::scoreOfType("Global Coins"), 12);
    EXPECT_EQ(QVServices::scoreOfType("Global Points"), 40);
    EXPECT_EQ(QVServices::scoreOfType("Something"), std::nullopt);
}

TEST_F(Services, SubmittingAndSharingNeitherLogNorStore) {
    LogCapture log;
    QVServices::getInstance()->submitScore();
    QVServices::getInstance()->shareScreenshot();
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Services, ExitLogsAndPostsAClose) {
    // The events subsystem must be up and its queue empty, so any quit event found afterwards
    // comes from exitGame.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    LogCapture log;
    testing::internal::CaptureStdout();
    QVServices::getInstance()->exitGame();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Doing exit...\n");
    EXPECT_TRUE(log.contains("Exit"));
    SDL_Event event;
    bool closed = false;
    // The whole queue is drained, and any SDL_QUIT among the events counts.
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT) closed = true;
    EXPECT_TRUE(closed);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
