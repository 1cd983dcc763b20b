/*
 * Exposes platform services to scripts as static functions of the System class. Each native checks
 * its arguments through QVNativeCall and then calls a singleton. QVServices gives the device name,
 * haptics and global events, and the Director and its GL view give screen geometry and the frame
 * rate. QVPSettingsController holds saving and the mute flags, and QVPurchaseManager handles
 * purchases. Most natives take no arguments and share noArguments, while arguments meant as
 * strings are converted with JS::ToString rather than type-checked.
 */
#include "script/api/QVScriptApiClasses.h"

#include <memory>
#include <string>

#include <js/CallAndConstruct.h>
#include <js/Conversions.h>

#include "app/QVPSettingsController.h"
#include "app/QVPurchaseManager.h"
#include "app/QVServices.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptFunction.h"
#include "script/QVScriptNative.h"
#include "script/QVScriptStrings.h"
#include "world3d/QVScene.h"
#include "world3d/QVUiCameraProjection.h"

// The platform, through static functions: device and screen geometry, the
// frame rate, saving settings, the mute options, global events, haptics and
// purchases (which complete at once on the desktop).

namespace {

constexpr QVScriptClassId kSystem = QVScriptClassId::System;

// The shape of most functions: no arguments (the function's own text), then the work.
template <class Work>
bool noArguments(JSContext* cx, unsigned argc, JS::Value* vp, const char* countText, const Work& work) {
    QVNativeCall call(cx, argc, vp);
    // The work runs only after the count check passes; each caller supplies its own failure text.
    if (!call.expectCount(0, countText)) return false;
    return work(call);
}

bool returnSize(const QVNativeCall& call, const engine::Size& size) {
    // The Size's width and height become the Vec2's x and y.
    return call.returnObject(vec2ToJs(*call.context(), engine::Vec2(size.width, size.height)));
}

bool save(JSContext* cx, unsigned argc, JS::Value* vp) {
    return noArguments(cx, argc, vp, "expecting zero", [](const QVNativeCall& call) {
        QVPSettingsController::getInstance()->save();
        return call.returnNothing();
    });
}

bool device(JSContext* cx, unsigned argc, JS::Value* vp) {
    return noArguments(cx, argc, vp, "expecting zero arguments", [](const QVNativeCall& call) {
        return call.returnString(QVServices::getInstance()->getDeviceName());
    });
}

// No review can be asked for on the desktop.
bool requestReview(JSContext* cx, unsigned argc, JS::Value* vp) {
    return noArguments(cx, argc, vp, "expecting zero", [](const QVNativeCall& call) {
        QVServices::getInstance();
        return call.returnNothing();
    });
}

bool screenSize(JSContext* cx, unsigned argc, JS::Value* vp) {
    return noArguments(cx, argc, vp, "expecting zero arguments", [](const QVNativeCall& call) {
        return returnSize(call, engine::Director::getInstance()->getWinSize());
    });
}

bool frameSize(JSContext* cx, unsigned argc, JS::Value* vp) {
    return noArguments(cx, argc, vp, "expecting zero arguments", [](const QVNativeCall& call) {
        const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        // With no GL view a zero Size is answered and nothing is dereferenced.
        return returnSize(call, view ? view->getFrameSize() : engine::Size());
    });
}

bool screenOrigin(JSContext* cx, unsigned argc, JS::Value* vp) {
    return noArguments(cx, argc, vp, "expecting zero arguments", [](const QVNativeCall& call) {
        const engine::Size design = QVUiCameraProjection::gameDesignSize();
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        // Half the gap between the design size and the visible size on each axis. A 1280x720
        // design with a 1136x640 visible area gives (72, 40).
        return call.returnObject(vec2ToJs(*call.context(), engine::Vec2((design.width - visible.width) * 0.5f,
                                                                       (design.height - visible.height) * 0.5f)));
    });
}

bool sendHapticFeedback(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting one arguments- level of haptic feedback")) return false;
    if (!call.isNumber(0)) return call.fail("expecting number argument");
    // The number check comes first; the level is then read as an integer.
    QVServices::getInstance()->sendHapticFeedback(call.integer(0));
    return call.returnNothing();
}

// Names and values that are not strings cross as the engine's string form of them.
bool stringArgument(const QVNativeCall& call, unsigned index, std::string& text) {
    // JS::ToString can run a script's own toString and throw. A null result leaves that exception
    // pending and this returns false.
    JS::RootedString string(call.cx(), JS::ToString(call.cx(), call.arg(index)));
    if (!string) return false;
    text = stringFromJs(call.cx(), string);
    return true;
}

bool sendGlobalEvent(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(2, "expecting 2 arguments. name and value of event")) return false;
    std::string name, value;
    // The name is converted before the value, so a throwing name stops the call before the value's
    // toString runs.
    if (!stringArgument(call, 0, name) || !stringArgument(call, 1, value)) return false;
    QVServices::getInstance()->sendGlobalEvent(name, value);
    return call.returnNothing();
}

// The completion runs once; its roots go when it has run.
bool purchase(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 1 && call.count() != 2)
        return call.fail("expecting one or two argumens. purchase ID [and completion handler that is optional]");
    std::string product;
    if (!stringArgument(call, 0, product)) return false;
    std::function<void()> completion;
    if (call.count() == 2) {
        if (!call.isObject(1) || !JS::IsCallable(&call.arg(1).toObject())) return call.returnNothing();
        auto function = QVScriptFunction::forCaller(cx, call.args(), call.arg(1));
        // The lambda holds the shared function, so the callback stays alive while the purchase
        // manager keeps the completion. A one-argument call passes an empty completion.
        completion = [function]() { function->callOnce(JS::HandleValueArray::empty()); };
    }
    QVPurchaseManager::getInstance()->purchase(product, std::move(completion));
    return call.returnNothing();
}

bool restorePurchases(JSContext* cx, unsigned argc, JS::Value* vp) {
    return noArguments(cx, argc, vp, "expecting zero arguments", [](const QVNativeCall& call) {
        QVPurchaseManager::getInstance();
        return call.returnNothing();
    });
}

// Template over a bool member of the settings controller, so one body serves both mute reads.
template <bool QVPSettingsController::*Option>
bool isMuted(JSContext* cx, unsigned argc, JS::Value* vp) {
    return noArguments(cx, argc, vp, "expecting 0 arguments", [](const QVNativeCall& call) {
        return call.returnBool(QVPSettingsController::getInstance()->*Option);
    });
}

bool setMuteEffectsSound(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument")) return false;
    if (!call.isBool(0)) return call.fail("expecting boolean arguments");
    QVPSettingsController::getInstance()->muteEffects = call.boolean(0);
    return call.returnNothing();
}

bool setMuteBackgroundSound(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument")) return false;
    if (!call.isBool(0)) return call.fail("expecting boolean argument");
    QVPSettingsController::getInstance()->muteBackground = call.boolean(0);
    // Muting stops the background music at once; unmuting only clears the flag and starts nothing.
    if (call.boolean(0)) engine::SimpleAudioEngine::getInstance()->stopBackgroundMusic(false);
    return call.returnNothing();
}

bool fps(JSContext* cx, unsigned argc, JS::Value* vp) {
    return noArguments(cx, argc, vp, "expecting 0 arguments", [](const QVNativeCall& call) {
        auto* scene = dynamic_cast<QVScene*>(engine::Director::getInstance()->getRunningScene());
        // Inside a QVScene the answer is its own frame rate. Otherwise it is the reciprocal of the
        // smoothed frame time: 0.02 seconds gives 50.
        return call.returnNumber(scene ? scene->frameRate() : 1.0f / QVScene::smoothedFrameTime());
    });
}

bool screenAdjustment(JSContext* cx, unsigned argc, JS::Value* vp) {
    return noArguments(cx, argc, vp, "expecting 0 arguments", [](const QVNativeCall& call) {
        const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        // No GL view counts as NO_BORDER.
        const auto policy = view ? view->getResolutionPolicy() : engine::ResolutionPolicy::NO_BORDER;
        if (policy == engine::ResolutionPolicy::FIXED_HEIGHT) return call.returnString("kVertical");
        if (policy == engine::ResolutionPolicy::FIXED_WIDTH) return call.returnString("kHorizontal");
        // Every policy other than fixed height or fixed width, including a missing view, answers
        // kNoBorder.
        return call.returnString("kNoBorder");
    });
}

const JSFunctionSpec kSystemStaticMethods[] = {
    scriptFunction<noOpNative>("os", 0),
    scriptFunction<save>("save", 0),
    scriptFunction<device>("device", 0),
    scriptFunction<requestReview>("requestReview", 0),
    scriptFunction<screenSize>("screenSize", 0),
    scriptFunction<frameSize>("frameSize", 0),
    scriptFunction<screenOrigin>("screenOrigin", 0),
    scriptFunction<sendHapticFeedback>("sendHapticFeedback", 1),
    scriptFunction<sendGlobalEvent>("sendGlobalEvent", 2),
    scriptFunction<purchase>("purchase", 1),
    scriptFunction<restorePurchases>("restorePurchases", 1),
    scriptFunction<setMuteEffectsSound>("setMuteEffectsSound", 1),
    scriptFunction<isMuted<&QVPSettingsController::muteEffects>>("isMuteEffectsSound", 0),
    scriptFunction<setMuteBackgroundSound>("setMuteBackgroundSound", 1),
    scriptFunction<isMuted<&QVPSettingsController::muteBackground>>("isMuteBackgroundSound", 0),
    scriptFunction<fps>("fps", 0),
    scriptFunction<screenAdjustment>("screenAdjustment", 0),
    JS_FS_END,
};

}  // namespace

// Only the static table is given, so scripts call System's functions on the class itself.
const QVScriptClassDefinition kSystemClass{kSystem, nullptr, nullptr, kSystemStaticMethods};
