#pragma once

#include <functional>
#include <string>
#include <vector>

// Banner, interstitial and rewarded-video ads for the screens, buttons and
// scripts. Only the two mobile stores configure ad networks; the desktop store
// is "default", so every state stays "no network" and requests end at once.
// One instance, created on first use, main thread only.
class QVAdController {
public:
    enum State { kNoNetwork = 0, kCanLoad = 1, kLoading = 2, kReady = 4 };
    using RewardCompletion = std::function<void(bool rewarded, bool completed)>;
    using Completion = std::function<void()>;

    static QVAdController* getInstance();

    // Picks the platform from the store name; any other store leaves everything unset.
    void init();
    void showBanner();
    void hideBanner();
    bool isBannerShown() const;
    // The completion is kept only while an ad shows; without one nothing is called.
    void showInterstitial(Completion completion);
    void showRewardedVideo(RewardCompletion completion);
    bool isRewardedVideoAvailable() const { return rewardedVideoState_ == kReady; }
    void revokeConsent();

    const std::string& platformName() const { return platform_; }
    bool isInitialised() const { return initialised_; }

private:
    struct NetworkList {
        std::vector<std::string> names;
        std::size_t current = 0;
    };

    QVAdController() = default;
    void pauseMusicForAd();

    std::string platform_;
    NetworkList allNetworks_, bannerNetworks_, interstitialNetworks_, rewardedNetworks_;
    int bannerState_ = kNoNetwork;
    int interstitialState_ = kNoNetwork;
    int rewardedVideoState_ = kNoNetwork;
    bool rewarded_ = false;
    bool musicPaused_ = false;
    bool initialised_ = false;
    RewardCompletion rewardedCompletion_;
    Completion interstitialCompletion_;
};

// The platform name ("iOS" or "Android") of an application store, empty for
// any other store.
std::string platformOfStore(const std::string& storeName);
