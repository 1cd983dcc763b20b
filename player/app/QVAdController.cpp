/*
 * Routes ad requests to the platform ad bridge according to one state per ad format, and pauses
 * background music when a full-screen ad starts. init records a platform only for the two mobile
 * stores; otherwise every state stays kNoNetwork. showBanner and showInterstitial return early
 * when the settings say ads are removed, but showRewardedVideo does not check this. A request made
 * in kCanLoad with a non-empty network list only moves that format to kLoading; no code in this
 * file moves a state to kReady.
 */
#include "app/QVAdController.h"

#include "app/QVPSettingsController.h"
#include "app/QVPlatformBridge.h"
#include "app/QVServices.h"
#include "base/debugLog.h"
#include "engine/audio/SimpleAudioEngine.h"

// Compares exact, case-sensitive store names; any other name, the desktop store's included, gives
// the empty string, which init takes to mean no ad networks.
std::string platformOfStore(const std::string& storeName) {
    if (storeName == "Apple iOS App Store") return "iOS";
    if (storeName == "Google Play Store") return "Android";
    return {};
}

QVAdController* QVAdController::getInstance() {
    // Created on the first call and never deleted; initialisation of a function-local static runs
    // once, even when first calls race.
    static QVAdController* controller = new QVAdController();
    return controller;
}

void QVAdController::init() {
    std::string platform = platformOfStore(QVServices::getInstance()->getStoreName());
    if (platform.empty()) return;
    // The mobile builds read "adNetworkOrder" and the SDK models here to fill
    // the network lists; a desktop store never reaches this point.
    platform_ = platform;
    initialised_ = true;
}

void QVAdController::showBanner() {
    if (QVPSettingsController::getInstance()->isAdsRemoved()) {
        debugLog("[Ad Controller] Call for showBanner(), but ads have been removed");
        return;
    }
    if (bannerState_ == kReady) adBridge().showBanner();
}

void QVAdController::hideBanner() {
    if (bannerState_ == kReady) adBridge().hideBanner();
}

bool QVAdController::isBannerShown() const {
    if (bannerState_ != kReady || bannerNetworks_.names.empty()) return false;
    // current starts at 0 and nothing in this file changes it, so the empty check above keeps
    // names[current] in range.
    return adBridge().isBannerShown(bannerNetworks_.names[bannerNetworks_.current]);
}

void QVAdController::showInterstitial(Completion completion) {
    if (QVPSettingsController::getInstance()->isAdsRemoved()) {
        debugLog("[Ad Controller] Call for showInterstitial(), but ads have been removed");
        return;
    }
    if (interstitialState_ == kReady) {
        // Replaces any completion stored by an earlier interstitial.
        interstitialCompletion_ = std::move(completion);
        pauseMusicForAd();
        adBridge().showInterstitial();
    } else if (interstitialState_ == kCanLoad && !interstitialNetworks_.names.empty()) {
        // Only marks the load as started: the completion is dropped and no ad shows from this
        // call.
        interstitialState_ = kLoading;
    }
}

void QVAdController::showRewardedVideo(RewardCompletion completion) {
    // Cleared on every call, even when no ad can show.
    rewarded_ = false;
    if (rewardedVideoState_ == kReady) {
        rewardedCompletion_ = std::move(completion);
        pauseMusicForAd();
        adBridge().showRewardedVideo();
    } else if (rewardedVideoState_ == kCanLoad && !rewardedNetworks_.names.empty()) {
        rewardedVideoState_ = kLoading;
    } else if (rewardedVideoState_ == kNoNetwork && completion) {
        // Only kNoNetwork answers at once, with (false, false); in kLoading, or in kCanLoad with
        // an empty list, the completion is dropped without being called.
        completion(false, false);
    }
}

void QVAdController::revokeConsent() { adBridge().revokeConsent(); }

void QVAdController::pauseMusicForAd() {
    // The flag turns repeated calls into no-ops until it is cleared.
    if (musicPaused_) return;
    musicPaused_ = true;
    engine::SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
}
