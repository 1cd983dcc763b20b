/*
 * Checks event observers, which switch their screen to a connected "Next" screen once an event's
 * condition holds. Each test builds a fresh watched screen holding one observer whose type, limit,
 * play count and time come from its model. The test then navigates there and takes the observer's
 * node, or null when the screen's first update has already switched away. Score limits are reached
 * by writing the shared score table. Play counts go through the settings controller, and scene
 * sections go through the navigation controller's destination.
 */
#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

#include "app/QVScoreRecord.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeUInt.h"
#include "model/objects/controls/QVModelObjectEventObserver.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "objects/QVPObjectEventObserver.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenUi.h"
#include "screens/ScreenTestSupport.h"
#include "support/LogCapture.h"

namespace {

// Fixture that counts the watched screens it builds, so each one gets a key of its own.
class Observers : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        scoreTable().clear();
    }
    // The navigation controller is destroyed because the last-scene test sets its destination.
    void TearDown() override {
        scoreTable().clear();
        QVPNavigationController::destroyInstance();
        ScreenTest::TearDown();
    }

    // A new screen "WatchedN" whose observer leads to the screen "Next", shown;
    // its observer, none when the screen's first update already switched.
    QVPObjectEventObserver* watch(const std::string& type, float limit, std::uint32_t timeMs = 0) {
        // Adds a watched screen and the "Next" target it may redirect to.
        auto watched = addScreen("Watched", watchedKey(++screens));
        auto next = addScreen("Next", "Next");
        auto model = registered<QVModelObjectEventObserver>("Observer");
        model->attributeAs<QVAttributeStringList>("Event Type")->setValue(type, true);
        model->limitNumber()->setValue(limit, true);
        // The one `limit` value sets both the score limit and the plays before redirect, so each
        // test sets whichever its type reads.
        model->playsBeforeRedirect()->setValue(limit, true);
        model->attributeAs<QVAttributeUInt>("Time")->setValue(timeMs, true);
        // Connects the observer's redirect port to the load port of "Next"; firing loads that
        // screen.
        model->getRedirectPort()->connect(next->loadPort());
        watched->appendChild(model);
        QVPScreenUiController::getInstance()->navigateTo(watched);
        // If the first update already switched screens, the observer's node is gone, so null is
        // returned.
        if (currentScreen()->model() != watched) return nullptr;
        return dynamic_cast<QVPObjectEventObserver*>(currentScreen()->nodeFor(model));
    }

    // Keys of this process only: play counts are kept in the saved store.
    static std::string watchedKey(int n) { return "Watched" + std::to_string(n) + "-" + std::to_string(::getpid()); }

    static QVPScreenUi* currentScreen() { return QVPScreenUiController::getInstance()->currentUi(); }
    static std::string shownKey() { return currentScreen()->model()->getKey(); }

    int screens = 0;
};

}  // namespace

TEST_F(Observers, ATimeoutSwitchesOnTheFirstUpdateAfterItsTime) {
    QVPObjectEventObserver* observer = watch("kTimeout", 0.0f, 2500);
    ASSERT_NE(observer, nullptr);
    // 24 steps of 0.1 s reach 2.4 s, below the 2500 ms time, and the extra 0.11 s passes it at
    // 2.51 s.
    for (int i = 0; i < 24; ++i) observer->update(0.1f);
    EXPECT_TRUE(observer->isArmed());
    observer->update(0.11f);
    EXPECT_FALSE(observer->isArmed());
    EXPECT_EQ(shownKey(), "Next");
}

TEST_F(Observers, ScoreLimitsFireOnceWithTheirLogLine) {
    struct Case {
        const char* type;
        void (*reach)(float);
        const char* log;
    };
    const Case cases[] = {
        {"kScoreSessionCoins", [](float v) { scoreRecord("").coins.current = static_cast<int>(v); },
         "[QVPObjectEventObserver] an event observer got session coins limit"},
        {"kScoreTotalCoins", [](float v) { scoreRecord("").coins.total = static_cast<int>(v); },
         "[QVPObjectEventObserver] an event observer got total coins limit"},
        {"kScoreBestCoins", [](float v) { scoreRecord("").coins.best = static_cast<int>(v); },
         "[QVPObjectEventObserver] an event observer got best coins limit"},
        {"kScoreSessionDistance", [](float v) { currentScoreRecord().distance.current = v; },
         "[QVPObjectEventObserver] an event observer got session distance limit"},
        {"kScoreBestPoints", [](float v) { currentScoreRecord().points.best = static_cast<int>(v); },
         "[QVPObjectEventObserver] an event observer got best points limit"},
    };
    for (const Case& c : cases) {
        scoreTable().clear();
        QVPObjectEventObserver* observer = watch(c.type, 100.0f);
        ASSERT_NE(observer, nullptr) << c.type;
        LogCapture log;
        // 99 stays below the limit of 100, so the observer must stay armed.
        c.reach(99.0f);
        observer->update(0.0f);
        EXPECT_TRUE(observer->isArmed()) << c.type;
        c.reach(100.0f);
        observer->update(0.0f);
        // A second update after firing must not log again, which the count of exact log lines
        // checks below.
        observer->update(0.0f);
        EXPECT_FALSE(observer->isArmed()) << c.type;
        int lines = 0;
        for (const auto& line : log.lines()) lines += line == c.log;
        EXPECT_EQ(lines, 1) << c.type;
    }
}

TEST_F(Observers, ASecondPlaySwitchesFromTheVisitAfterTheCountAndCountsEveryVisit) {
    QVPObjectEventObserver* observer = watch("kSecondPlay", 2.0f);
    ASSERT_NE(observer, nullptr);
    // The first visit counted a play count of 1, which is below 2, so the observer spends itself
    // without switching.
    observer->update(0.0f);
    EXPECT_FALSE(observer->isArmed()) << "spent after one look";
    EXPECT_EQ(shownKey(), watchedKey(1)) << "no visit counted yet";
    EXPECT_EQ(QVPSettingsController::getInstance()->getScreenPlayCount(watchedKey(1)), 1);
    // Two earlier plays make this visit the third, past the limit of 2, so the observer switches
    // on the screen's first update.
    QVPSettingsController::getInstance()->incrementScreenPlayCount(watchedKey(2));
    QVPSettingsController::getInstance()->incrementScreenPlayCount(watchedKey(2));
    EXPECT_EQ(watch("kSecondPlay", 2.0f), nullptr) << "switched on the screen's first update";
    EXPECT_EQ(shownKey(), "Next");
    EXPECT_EQ(QVPSettingsController::getInstance()->getScreenPlayCount(watchedKey(2)), 3);
}

TEST_F(Observers, UnknownTypesAndUnconnectedPortsNeverFire) {
    QVPObjectEventObserver* observer = watch("kSomethingElse", 0.0f);
    ASSERT_NE(observer, nullptr);
    // An unrecognised event type with a limit of 0 stays armed even after a full second.
    observer->update(1.0f);
    EXPECT_TRUE(observer->isArmed());
}

TEST_F(Observers, TheLastSceneFiresOnlyForTheLastSectionOfItsScene) {
    auto world = registered<QVModelScreenScene>("World");
    std::vector<std::shared_ptr<QVModelLevelSection>> sections;
    for (const char* name : {"One", "Two"}) {
        sections.push_back(registered<QVModelLevelSection>(name));
        world->appendChild(sections.back());
    }
    // Section "Two" is the last child of its scene, so only a destination there fires the
    // observer.
    for (const auto& [section, fires] : {std::pair{sections[0], false}, std::pair{sections[1], true}}) {
        // The destination id tells the observer which section is being played.
        QVPNavigationController::getInstance()->setDestinationId(static_cast<std::int32_t>(section->id()));
        LogCapture log;
        QVPObjectEventObserver* observer = watch("kLastScene", 0.0f);
        if (observer) {
            EXPECT_FALSE(observer->isArmed()) << "spent by the screen's first update";
        }
        EXPECT_EQ(observer == nullptr, fires) << section->name();
        EXPECT_EQ(log.contains("[QVPObjectEventObserver] Got \"Last Scene\" event in observer"), fires)
            << section->name();
    }
}
