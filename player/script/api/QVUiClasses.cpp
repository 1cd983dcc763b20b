/*
 * Exposes ads, buttons, images and UI screens to scripts as native functions built on
 * QVNativeCall, gathered into the four class definitions at the end. Every function checks its
 * argument count first, then the argument kinds, then fetches the native object behind the script
 * object, and only then acts. Where selfIfAny is used, a missing native object is no error and the
 * call returns nothing; where self is used, the call fails instead. Button setters share
 * setButton, button getters share readButton, and the ad functions share adsCall. Button positions
 * are divided by kScale on the way out and multiplied by it on the way in.
 */
#include "script/api/QVScriptApiClasses.h"

#include <memory>
#include <vector>

#include <js/CallAndConstruct.h>

#include "app/QVAdController.h"
#include "app/QVPSettingsController.h"
#include "objects/QVPObjectButton.h"
#include "objects/QVPObjectImage.h"
#include "objects/QVPObjectText.h"
#include "screens/QVPScreenUi.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptFunction.h"
#include "script/QVScriptNative.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/entities/QVEntityCameraCc.h"

// The 2D user interface: ads (static functions), buttons, images and UI
// screens. Positions of buttons cross in scene units (÷ 50). A "silent
// failure" fails the call without a message, which ends the script.

namespace {

// Scene units to engine units for button positions: a script position of (2, 3) becomes (100, 150)
// on the button, and back again.
constexpr float kScale = 50.0f;

// Builds the script vector in the call's own context and hands it back as the call's result.
bool returnVec2(const QVNativeCall& call, const engine::Vec2& value) {
    return call.returnObject(vec2ToJs(*call.context(), value));
}

// --- Ads ---

constexpr QVScriptClassId kAds = QVScriptClassId::Ads;
// The count message shared by every ad function that goes through adsCall.
constexpr const char* kNoArguments = "expecting zero argumens";

// Without a network the controller completes at once with (false, false).
bool showRewardedVideo(JSContext* cx, unsigned argc, JS::Value* vp) {
    // The handler is optional: with no argument the ad is still shown, with an empty completion.
    QVNativeCall call(cx, argc, vp);
    if (call.count() > 1) return call.fail("expecting zero or one argumens (completion handler is optional)");
    QVAdController* ads = QVAdController::getInstance();
    if (call.count() == 0) {
        ads->showRewardedVideo({});
        return call.returnNothing();
    }
    // An argument that is not a callable object returns without showing any ad at all, unlike the
    // zero-argument form.
    if (!call.isObject(0) || !JS::IsCallable(&call.arg(0).toObject())) return call.returnNothing();
    auto function = QVScriptFunction::forCaller(call.cx(), call.args(), call.arg(0));
    // The handler receives (rewarded, completed) as two booleans in that order, and callOnce is
    // used for it.
    ads->showRewardedVideo([function](bool rewarded, bool completed) {
        JS::Value values[] = {JS::BooleanValue(rewarded), JS::BooleanValue(completed)};
        function->callOnce(JS::HandleValueArray::fromMarkedLocation(2, values));
    });
    return call.returnNothing();
}

// Requires zero arguments and then runs the work with the ad controller singleton, so each ad
// function only says what to ask or show.
template <class Work>
bool adsCall(JSContext* cx, unsigned argc, JS::Value* vp, const Work& work) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, kNoArguments)) return false;
    return work(call, *QVAdController::getInstance());
}

// The answer comes straight from the ad controller at the moment of the call.
bool isRewardedVideoAvailable(JSContext* cx, unsigned argc, JS::Value* vp) {
    return adsCall(cx, argc, vp, [](const QVNativeCall& call, QVAdController& ads) {
        return call.returnBool(ads.isRewardedVideoAvailable());
    });
}

bool showInterstitial(JSContext* cx, unsigned argc, JS::Value* vp) {
    return adsCall(cx, argc, vp, [](const QVNativeCall& call, QVAdController& ads) {
        ads.showInterstitial({});
        return call.returnNothing();
    });
}

bool showBanner(JSContext* cx, unsigned argc, JS::Value* vp) {
    return adsCall(cx, argc, vp, [](const QVNativeCall& call, QVAdController& ads) {
        ads.showBanner();
        return call.returnNothing();
    });
}

bool hideBanner(JSContext* cx, unsigned argc, JS::Value* vp) {
    return adsCall(cx, argc, vp, [](const QVNativeCall& call, QVAdController& ads) {
        ads.hideBanner();
        return call.returnNothing();
    });
}

// Takes adsCall's zero-argument check but ignores the controller: the answer comes from the
// settings singleton.
bool isRemoveAdsPurchased(JSContext* cx, unsigned argc, JS::Value* vp) {
    return adsCall(cx, argc, vp, [](const QVNativeCall& call, QVAdController&) {
        return call.returnBool(QVPSettingsController::getInstance()->isAdsRemoved());
    });
}

const JSFunctionSpec kAdsStaticMethods[] = {
    scriptFunction<showRewardedVideo>("showRewardedVideo", 0),
    scriptFunction<isRewardedVideoAvailable>("isRewardedVideoAvailable", 0),
    scriptFunction<showInterstitial>("showInterstitial", 0),
    scriptFunction<showBanner>("showBanner", 0),
    scriptFunction<hideBanner>("hideBanner", 0),
    scriptFunction<isRemoveAdsPurchased>("isRemoveAdsPurchased", 0),
    JS_FS_END,
};

// --- Button ---

constexpr QVScriptClassId kButton = QVScriptClassId::Button;
constexpr QVScriptClassId kImage = QVScriptClassId::Image;

// Uses self rather than selfIfAny, so a script object without its button makes the callers below
// fail.
QVPObjectButton* selfButton(const QVNativeCall& call) { return call.self<QVPObjectButton>(kButton); }

// A missing native button is not an error here: the call still returns nothing.
bool activate(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    // Only a live button is activated.
    if (QVPObjectButton* button = call.selfIfAny<QVPObjectButton>(kButton)) button->activate();
    return call.returnNothing();
}

// A missing button is a silent failure, because `button && ...` yields false without calling the
// answer.
template <class Answer>
bool readButton(JSContext* cx, unsigned argc, JS::Value* vp, const Answer& answer) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    QVPObjectButton* button = selfButton(call);
    return button && answer(call, *button);
}

bool position(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    // Without a native button the script gets a zero vector rather than a failure.
    QVPObjectButton* button = call.selfIfAny<QVPObjectButton>(kButton);
    return returnVec2(call, button ? button->getPosition() / kScale : engine::Vec2());
}

// The steps run in order: count, argument kind, button, apply. A wrong argument therefore fails
// with its message even when there is no button, and apply runs only after both checks pass.
template <class Read, class Apply>
bool setButton(JSContext* cx, unsigned argc, JS::Value* vp, const char* countText, const Read& read,
               const Apply& apply) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, countText)) return false;
    if (!read(call)) return false;
    QVPObjectButton* button = selfButton(call);
    if (!button) return false;
    apply(call, *button);
    return call.returnNothing();
}

// Both readers rely on fail's result, so a wrong kind yields the failure rather than true.
// readVec2 checks only that the argument is an object.
bool readVec2(const QVNativeCall& call) { return call.isObject(0) || call.fail("expecting Vec2 argument"); }
bool readNumber(const QVNativeCall& call) { return call.isNumber(0) || call.fail("expecting number argument"); }

// Read only after readVec2 has passed. The value starts default-constructed before the conversion
// fills it.
engine::Vec2 vec2Arg(const QVNativeCall& call) {
    engine::Vec2 value;
    jsToVec2(*call.context(), call.arg(0), value);
    return value;
}

bool setPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setButton(cx, argc, vp, "expecting 1 argument - pos", readVec2,
                     [](const QVNativeCall& call, QVPObjectButton& button) {
                         // Scene to engine: an argument of (1, 0.5) places the button at (50, 25).
                         button.setPosition(vec2Arg(call) * kScale);
                     });
}

bool rotation(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readButton(cx, argc, vp, [](const QVNativeCall& call, QVPObjectButton& button) {
        // Rotation passes through unscaled in both directions.
        return call.returnNumber(button.getRotation());
    });
}

bool setRotation(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setButton(cx, argc, vp, "expecting 1 argument - rotation", readNumber,
                     [](const QVNativeCall& call, QVPObjectButton& button) {
                         button.setRotation(call.floatNumber(0));
                     });
}

bool scale(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readButton(cx, argc, vp, [](const QVNativeCall& call, QVPObjectButton& button) {
        // Scale is unscaled as well: the two axes are read separately and returned as one vector.
        return returnVec2(call, engine::Vec2(button.getScaleX(), button.getScaleY()));
    });
}

bool setScale(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setButton(cx, argc, vp, "expecting 1 argument - scale", readVec2,
                     [](const QVNativeCall& call, QVPObjectButton& button) {
                         const engine::Vec2 value = vec2Arg(call);
                         button.setScale(value.x, value.y);
                     });
}

bool opacity(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readButton(cx, argc, vp, [](const QVNativeCall& call, QVPObjectButton& button) {
        return call.returnNumber(button.getOpacity());
    });
}

// Whole opacities wrap into a byte: 300 gives 44.
bool setOpacity(JSContext* cx, unsigned argc, JS::Value* vp) {
    // A wrong count here fails silently, while a non-number fails with its message.
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 1) return false;
    if (!call.isNumber(0)) return call.fail("expecting number argument");
    if (QVPObjectButton* button = call.selfIfAny<QVPObjectButton>(kButton))
        button->setOpacity(static_cast<std::uint8_t>(call.integer(0) & 0xFF));
    return call.returnNothing();
}

bool isVisible(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readButton(cx, argc, vp, [](const QVNativeCall& call, QVPObjectButton& button) {
        return call.returnBool(button.isVisible());
    });
}

// Buttons and images share it; an object without its node does nothing.
bool setVisible(JSContext* cx, unsigned argc, JS::Value* vp) {
    // The value must be a real boolean: numbers such as 0 or 1 fail with the message.
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 1) return false;
    if (!call.isBool(0)) return call.fail("expecting boolean argument");
    // The button is tried first and the image second; an object of neither kind does nothing and
    // still returns nothing.
    if (auto* button = call.selfIfAny<QVPObjectButton>(kButton)) button->setVisible(call.boolean(0));
    else if (auto* image = call.selfIfAny<QVPObjectImage>(kImage)) image->setVisible(call.boolean(0));
    return call.returnNothing();
}

// Any value is kept; the button calls it on activation, and a value that is
// not a function fails there, through the runtime's guard.
bool setOnClick(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 1) return false;
    // Without a native button the value is dropped and the call still succeeds.
    QVPObjectButton* button = call.selfIfAny<QVPObjectButton>(kButton);
    if (!button) return call.returnNothing();
    auto function = QVScriptFunction::forCaller(call.cx(), call.args(), call.arg(0));
    // The stored function is invoked with no arguments, using call rather than callOnce, each time
    // the button fires it.
    button->setClickFunction([function]() { function->call(JS::HandleValueArray::empty()); });
    return call.returnNothing();
}

const JSFunctionSpec kButtonMethods[] = {
    scriptFunction<activate>("activate", 1),
    scriptFunction<position>("position", 0),
    scriptFunction<setPosition>("setPosition", 1),
    scriptFunction<rotation>("rotation", 0),
    scriptFunction<setRotation>("setRotation", 1),
    scriptFunction<scale>("scale", 0),
    scriptFunction<setScale>("setScale", 1),
    scriptFunction<opacity>("opacity", 0),
    scriptFunction<setOpacity>("setOpacity", 1),
    scriptFunction<isVisible>("isVisible", 0),
    scriptFunction<setVisible>("setVisible", 1),
    JS_FS_END,
};

// The getter is noOpNative, so onClick can be assigned from a script but the button's function is
// never read back.
const JSPropertySpec kButtonProperties[] = {
    scriptAccessor<noOpNative, setOnClick>("onClick"),
    JS_PS_END,
};

// --- Image ---

bool setImageOpacity(JSContext* cx, unsigned argc, JS::Value* vp) {
    // Unlike the button's setOpacity, the number goes to setAlphaFactor as a float with no byte
    // wrap.
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 1) return false;
    if (!call.isNumber(0)) return call.fail("expecting number argument");
    if (QVPObjectImage* image = call.selfIfAny<QVPObjectImage>(kImage)) image->setAlphaFactor(call.floatNumber(0));
    return call.returnNothing();
}

const JSFunctionSpec kImageMethods[] = {
    scriptFunction<setImageOpacity>("setOpacity", 1),
    scriptFunction<setVisible>("setVisible", 1),
    JS_FS_END,
};

// --- Ui ---

constexpr QVScriptClassId kUi = QVScriptClassId::Ui;

// A node of the four kinds scripts see on a screen.
const QVJsObject* screenObject(engine::Node* node) {
    if (auto* button = dynamic_cast<QVPObjectButton*>(node)) return button;
    if (auto* image = dynamic_cast<QVPObjectImage*>(node)) return image;
    if (auto* text = dynamic_cast<QVPObjectText*>(node)) return text;
    if (auto* entity = dynamic_cast<QVEntityAssetCc*>(node)) return entity;
    return nullptr;
}

// Matches of other kinds count in the length and leave holes at the end.
bool find(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - name")) return false;
    if (!call.isString(0)) return call.fail("expecting string argument");
    QVPScreenUi* screen = call.selfIfAny<QVPScreenUi>(kUi);
    if (!screen) return call.returnNothing();
    // Kept objects stay in match order.
    const std::vector<engine::Node*> matches = screen->findObjects(call.string(0));
    std::vector<const QVJsObject*> objects;
    for (engine::Node* node : matches)
        if (const QVJsObject* object = screenObject(node); twinOf(object)) objects.push_back(object);
    return call.returnObject(newTwinArray(cx, matches.size(), objects));
}

bool create(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // The count and kinds are all checked before the screen is fetched, so bad arguments fail with
    // a message even on an object with no screen.
    if (call.count() < 1 || call.count() > 2)
        return call.fail("expecting 1 or 2 arguments - Name of asset that can be created and optional parent");
    if (!call.isString(0)) return call.fail("expecting string argument");
    if (call.count() == 2 && !call.isInstance(1, QVScriptClassId::Entity))
        return call.fail("expecting Entity parent argument");
    QVPScreenUi* screen = call.selfIfAny<QVPScreenUi>(kUi);
    if (!screen) return call.returnNothing();
    QVEntityAssetCc* parent = nullptr;
    // A parent that passed the Entity check but has no native entity is a silent failure.
    if (call.count() == 2 && !(parent = call.nativeArg<QVEntityAssetCc>(1, QVScriptClassId::Entity))) return false;
    QVEntityAssetCc* entity = screen->createAssetEntity(call.string(0), parent);
    // Returns the new entity's own script object.
    if (!entity) return call.fail("Asset not found");
    return call.returnObject(entity->jsObject());
}

// One wrapper serves both music calls through a pointer to a QVPScreen member; a missing screen
// does nothing.
template <void (QVPScreen::*Music)()>
bool music(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    if (QVPScreenUi* screen = call.selfIfAny<QVPScreenUi>(kUi)) (screen->*Music)();
    return call.returnNothing();
}

// The camera entity's own twin, the same object on every call.
bool camera(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    // Uses self, so a missing screen fails the call instead of returning nothing.
    QVPScreenUi* screen = call.self<QVPScreenUi>(kUi);
    if (!screen) return false;
    auto* entity = dynamic_cast<QVEntityCameraCc*>(screen->uiCamera());
    // A UI camera that is not a QVEntityCameraCc gives the script null.
    return call.returnObject(entity ? entity->jsObject() : nullptr);
}

const JSFunctionSpec kUiMethods[] = {
    scriptFunction<find>("find", 1),
    scriptFunction<create>("create", 2),
    scriptFunction<music<&QVPScreen::playBackgroundMusic>>("playBackgroundMusic", 0),
    scriptFunction<music<&QVPScreen::stopBackgroundMusic>>("stopBackgroundMusic", 0),
    scriptFunction<camera>("camera", 0),
    JS_FS_END,
};

}  // namespace

// Ads passes its table in the fourth place and has no instance methods; only Button supplies a
// property table.
const QVScriptClassDefinition kAdsClass{kAds, nullptr, nullptr, kAdsStaticMethods};
const QVScriptClassDefinition kButtonClass{kButton, nullptr, kButtonMethods, nullptr, kButtonProperties};
const QVScriptClassDefinition kImageClass{kImage, nullptr, kImageMethods};
const QVScriptClassDefinition kUiClass{kUi, nullptr, kUiMethods};
