#pragma once

#include <map>
#include <string>

// The door to an ad or analytics network of a mobile store. The desktop has
// none, so the bridge only remembers that it was started.
class QVPlatformBridge {
public:
    using Settings = std::map<std::string, std::string>;

    void init(const Settings& settings, const std::string& unused = {});
    bool isInitialised() const { return initialised_; }
    bool isBannerShown(const std::string& network) const;
    void showBanner() {}
    void hideBanner() {}
    void showInterstitial() {}
    void showRewardedVideo() {}
    void revokeConsent() {}

private:
    bool initialised_ = false;
};

// The two process-wide bridges, created on first use.
QVPlatformBridge& adBridge();
QVPlatformBridge& analyticsBridge();
