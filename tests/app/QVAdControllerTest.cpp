/*
 * Tests the ad and analytics controllers in a build whose store configures no platform. Nothing
 * initialises and platform names are empty. Rewarded videos answer at once without a reward, and
 * interstitials never call their completion. Once ads are removed, each banner or interstitial
 * request logs a refusal. TearDown destroys the settings and director singletons, so the
 * removed-ads flag from one test does not reach the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/QVAdController.h"
#include "app/QVAnalyticsController.h"
#include "app/QVPSettingsController.h"
#include "engine/base/Director.h"
#include "support/LogCapture.h"

namespace {

class AdController : public ::testing::Test {
protected:
    void TearDown() override {
        QVPSettingsController::destroyInstance();
        engine::Director::destroyInstance();
    }
};

}  // namespace

TEST_F(AdController, TheDesktopStoreConfiguresNothing) {
    QVAdController* ads = QVAdController::getInstance();
    ads->init();
    EXPECT_FALSE(ads->isInitialised());
    // An empty platform name means no ad platform was chosen for this store.
    EXPECT_EQ(ads->platformName(), "");
    EXPECT_FALSE(ads->isBannerShown());
    EXPECT_FALSE(ads->isRewardedVideoAvailable());
    QVAnalyticsController* analytics = QVAnalyticsController::getInstance();
    analytics->init();
    EXPECT_EQ(analytics->platformName(), "");
    EXPECT_TRUE(analytics->providers().empty());
}

TEST_F(AdController, StoresNameTheirPlatforms) {
    // Store names must match exactly: a trailing space, as in the last case, gives no platform.
    EXPECT_EQ(platformOfStore("Apple iOS App Store"), "iOS");
    EXPECT_EQ(platformOfStore("Google Play Store"), "Android");
    EXPECT_EQ(platformOfStore("default"), "");
    EXPECT_EQ(platformOfStore("Google Play Store "), "");
}

TEST_F(AdController, RewardedVideosAnswerAtOnceWithoutReward) {
    std::vector<std::pair<bool, bool>> answers;
    // The callback runs inside showRewardedVideo, so one answer is already recorded when the call
    // returns.
    QVAdController::getInstance()->showRewardedVideo([&](bool rewarded, bool completed) {
        answers.push_back({rewarded, completed});
    });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::make_pair(false, false));
    // A null callback must be accepted without being called.
    QVAdController::getInstance()->showRewardedVideo(nullptr);
}

TEST_F(AdController, InterstitialsShowNothingAndNeverComplete) {
    // A fresh settings singleton, since TearDown destroyed the last one, so ads are not removed
    // here.
    QVPSettingsController::getInstance();
    LogCapture log;
    bool completed = false;
    QVAdController::getInstance()->showInterstitial([&] { completed = true; });
    QVAdController::getInstance()->showBanner();
    QVAdController::getInstance()->hideBanner();
    EXPECT_FALSE(completed);
    // Without removed ads, these calls log nothing, unlike the next test.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AdController, RemovedAdsAreRefusedWithALogLineEveryTime) {
    QVPSettingsController::getInstance()->setAdsRemoved(true);
    LogCapture log;
    bool completed = false;
    for (int i = 0; i < 2; ++i) {
        QVAdController::getInstance()->showBanner();
        QVAdController::getInstance()->showInterstitial([&] { completed = true; });
    }
    // Two rounds give four lines: the refusal is logged on every call, not only the first.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "[Ad Controller] Call for showBanner(), but ads have been removed",
                               "[Ad Controller] Call for showInterstitial(), but ads have been removed",
                               "[Ad Controller] Call for showBanner(), but ads have been removed",
                               "[Ad Controller] Call for showInterstitial(), but ads have been removed"}));
    EXPECT_FALSE(completed);
    int answers = 0;
    // Rewarded videos still answer exactly once even after ads are removed.
    QVAdController::getInstance()->showRewardedVideo([&](bool, bool) { ++answers; });
    EXPECT_EQ(answers, 1);
}
