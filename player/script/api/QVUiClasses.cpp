#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// The 2D user interface: ads (static functions), buttons, images and UI screens.
// Every native is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kAds = QVScriptClassId::Ads;

const JSFunctionSpec kAdsStaticMethods[] = {
    scriptStub<kAds>("showRewardedVideo", 0),
    scriptStub<kAds>("isRewardedVideoAvailable", 0),
    scriptStub<kAds>("showInterstitial", 0),
    scriptStub<kAds>("showBanner", 0),
    scriptStub<kAds>("hideBanner", 0),
    scriptStub<kAds>("isRemoveAdsPurchased", 0),
    JS_FS_END,
};

constexpr QVScriptClassId kButton = QVScriptClassId::Button;

const JSFunctionSpec kButtonMethods[] = {
    scriptStub<kButton>("activate", 1),
    scriptStub<kButton>("position", 0),
    scriptStub<kButton>("setPosition", 1),
    scriptStub<kButton>("rotation", 0),
    scriptStub<kButton>("setRotation", 1),
    scriptStub<kButton>("scale", 0),
    scriptStub<kButton>("setScale", 1),
    scriptStub<kButton>("opacity", 0),
    scriptStub<kButton>("setOpacity", 1),
    scriptStub<kButton>("isVisible", 0),
    scriptStub<kButton>("setVisible", 1),
    JS_FS_END,
};

const JSPropertySpec kButtonProperties[] = {
    scriptAccessor<noOpNative, notImplementedNative<kButton>>("onClick"),
    JS_PS_END,
};

constexpr QVScriptClassId kImage = QVScriptClassId::Image;

const JSFunctionSpec kImageMethods[] = {
    scriptStub<kImage>("setOpacity", 1),
    scriptStub<kImage>("setVisible", 1),
    JS_FS_END,
};

constexpr QVScriptClassId kUi = QVScriptClassId::Ui;

const JSFunctionSpec kUiMethods[] = {
    scriptStub<kUi>("find", 1),
    scriptStub<kUi>("create", 2),
    scriptStub<kUi>("playBackgroundMusic", 0),
    scriptStub<kUi>("stopBackgroundMusic", 0),
    scriptStub<kUi>("camera", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kAdsClass{kAds, nullptr, nullptr, kAdsStaticMethods};
const QVScriptClassDefinition kButtonClass{kButton, nullptr, kButtonMethods, nullptr, kButtonProperties};
const QVScriptClassDefinition kImageClass{kImage, nullptr, kImageMethods};
const QVScriptClassDefinition kUiClass{kUi, nullptr, kUiMethods};
