/*
 * Implements the base 2D screen layer that each screen type builds on, for one screen model. The
 * constructor retains the UI layer and makes the sound controller; init then binds the screen's
 * buttons. update drives an animation clock from opening to idle, optionally loops idle, and then
 * updates every node in the update list. runAfterOutAnimation holds one continuation until the
 * close animation ends. Music falls back to the main menu's, and each entry into the screen
 * advances the model's ad counters. Overlays hide the UI of the screen below them, and
 * closeOverlay shows that UI again and reruns its ad decision.
 */
#include "screens/QVPScreen.h"

#include <algorithm>
#include <limits>

#include "app/QVAdController.h"
#include "app/QVPSettingsController.h"
#include "app/QVSound.h"
#include "app/QVSoundController.h"
#include "base/debugLog.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Director.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Scene.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/buttons/QVModelObjectButtonCharacterUnlock.h"
#include "model/objects/buttons/QVModelObjectButtonControl.h"
#include "model/objects/buttons/QVModelObjectButtonPowerup.h"
#include "model/objects/buttons/QVModelObjectButtonPurchase.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/controls/QVModelObjectCharacterSelector.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/media/QVModelSound.h"
#include "objects/QVPObjectButton.h"
#include "objects/QVPObjectCharacterSelector.h"
#include "objects/QVPObjectImage.h"
#include "objects/QVPObjectText.h"

namespace {

// At 30 frames per second, framesInSeconds(45) gives 1.5 seconds.
constexpr double kSecondsPerAnimationFrame = 1.0 / 30.0;
constexpr const char* kStartScreenKey = "QVPScreenStart";
constexpr const char* kMainMenuKey = "QVPScreenMainMenu";
constexpr const char* kAfterAnimationKey = "QVPScreen::runPendingAfterAnimation";

// Compares exact type ids: only these four keep their own targets, and init binds every other
// button to buttonActivated.
bool hasTargetOfItsOwn(const QVModelObjectButton& model) {
    const QVTypeId type = model.typeId();
    return type == QVModelObjectButtonPowerup::staticTypeId() || type == QVModelObjectButtonPurchase::staticTypeId() ||
           type == QVModelObjectButtonCharacterUnlock::staticTypeId() ||
           type == QVModelObjectButtonControl::staticTypeId();
}

double framesInSeconds(int frames) { return frames * kSecondsPerAnimationFrame; }

// Counters of ad requests count on for ever without wrapping.
void countUp(std::int32_t& counter) {
    // Saturates at the int32 maximum, so once a counter reaches it, it stays at or above any
    // frequency instead of going negative.
    if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}

// Plays the screen model's music as new self-releasing background music; false without music.
bool playMusicOf(const QVModelScreen& screen) {
    std::shared_ptr<QVModelSound> music = screen.musicAttribute()->model();
    if (!music) return false;
    // The sound releases itself once it is done, so nothing here keeps or frees it. Its loop flag
    // comes from the screen model.
    auto* player = new QVSound(music, QVSound::kOwnerGeneral);
    player->setAutoRelease(true);
    player->play(screen.loopMusicAttribute()->value(), true);
    return true;
}

}  // namespace

QVPScreen::QVPScreen(std::shared_ptr<QVModelScreen> model)
    : model_(std::move(model)), uiLayer_(engine::Node::create()), soundController_(new QVSoundController(this)) {
    // Retained until the destructor, so the UI layer outlives any removal from the node tree.
    uiLayer_->retain();
}

QVPScreen::~QVPScreen() {
    // Balances the retain taken in highlightButton.
    if (highlighted_) highlighted_->release();
    soundController_->release();
    uiLayer_->release();
}

bool QVPScreen::init() {
    if (!engine::Layer::init()) return false;
    // Power-up, purchase, character-unlock and control buttons have targets of their own.
    forEachButton([this](QVPObjectButton* button, const QVModelObjectButton& model) {
        if (!hasTargetOfItsOwn(model)) button->setTarget(this, &QVPScreen::buttonActivated);
    });
    bindButtonsByAction("kRestorePurchasesButton", this, &QVPScreen::restorePurchasesActivated);
    bindButtonsByAction("kGameServices", this, &QVPScreen::showGameServices);
    soundController_->bindButtons();
    return true;
}

// --- Frame ---

void QVPScreen::update(float dt) {
    animationTime_ += dt;
    // Opening turns to idle once the open animation's length has passed, e.g. 15 frames after 0.5
    // s. With idle looping on, re-entering kIdle resets the clock through restartObjectAnimations.
    // Closing never ends here; the callback scheduled by runAfterOutAnimation ends it.
    if (model_ && animationState_ == kOpening && animationTime_ >= framesInSeconds(model_->getOpenAnimationFrames()))
        setAnimationState(kIdle);
    else if (model_ && animationState_ == kIdle && model_->idleAnimationLoopAttribute()->value() &&
             animationTime_ >= framesInSeconds(model_->getIdleAnimationFrames()))
        setAnimationState(kIdle);
    if (!model_) return;
    // A node's update may remove objects: the list is walked as it was, each
    // node kept alive until the walk is over.
    const std::vector<engine::Node*> nodes = updateList_;
    // Retaining every node first keeps nodes that an earlier update removes valid for the rest of
    // this walk.
    for (engine::Node* node : nodes) node->retain();
    for (engine::Node* node : nodes) node->update(dt);
    for (engine::Node* node : nodes) node->release();
}

void QVPScreen::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    // Only this screen's subtree is drawn in 2D-only mode; the flag is cleared afterwards for
    // whatever is drawn next.
    renderer->set2DOnly(true);
    engine::Layer::visit(renderer, parentTransform, parentFlags);
    renderer->set2DOnly(false);
}

void QVPScreen::onEnter() {
    engine::Layer::onEnter();
    // The ad decision runs on every entry, so each entry advances the banner and interstitial
    // counters.
    updateAds();
}

void QVPScreen::removeFromParent() {
    hideUiObjects();
    engine::Layer::removeFromParent();
}

engine::Node* QVPScreen::nodeFor(const std::shared_ptr<QVModel>& model) const {
    auto found = objectNodes_.find(model);
    return found == objectNodes_.end() ? nullptr : found->second;
}

void QVPScreen::removeObject(const std::shared_ptr<QVModel>& model) {
    auto found = objectNodes_.find(model);
    if (found == objectNodes_.end()) return;
    engine::Node* node = found->second;
    // The node leaves the update list, the map and its parent, so later updates and lookups no
    // longer reach it.
    auto listed = std::find(updateList_.begin(), updateList_.end(), node);
    if (listed != updateList_.end()) updateList_.erase(listed);
    objectNodes_.erase(found);
    node->removeFromParent();
    // The highlight goes with its button.
    if (node == highlighted_) {
        highlighted_->release();
        highlighted_ = nullptr;
    }
}

void QVPScreen::hideUiObjects() {
    // Children are hidden, not removed, so nodeFor and the update list still hold them.
    for (engine::Node* child : uiLayer_->getChildren()) child->setVisible(false);
}

void QVPScreen::setUiVisible(bool visible) { uiLayer_->setVisible(visible); }

// --- Animation clock ---

namespace {

// How an object node takes the screen's animation state, by its model's exact class.
struct StateHandOver {
    QVTypeId (*modelType)();
    void (*hand)(engine::Node* node, int state);
};

// Matches the model's exact type id and then checks the node's class. A node whose class does not
// match is skipped without error.
const StateHandOver kStateHandOvers[] = {
    {&QVModelObjectImage::staticTypeId,
     [](engine::Node* node, int state) {
         if (auto* image = dynamic_cast<QVPObjectImage*>(node)) image->setAnimationState(state);
     }},
    {&QVModelObjectLabel::staticTypeId,
     [](engine::Node* node, int state) {
         auto* text = dynamic_cast<QVPObjectText*>(node);
         if (!text) return;
         text->setAnimationState(state);
         // Text and buttons update at once with a zero step, so the new state shows before the
         // next frame.
         text->update(0.0f);
     }},
    {&QVModelObjectCharacterSelector::staticTypeId,
     [](engine::Node* node, int state) {
         if (auto* selector = dynamic_cast<QVPObjectCharacterSelector*>(node)) selector->setAnimationState(state);
     }},
};

void handAnimationState(const QVModel& model, engine::Node* node, int state) {
    // Buttons are handled first, whatever their model's type.
    if (auto* button = dynamic_cast<QVPObjectButton*>(node)) {
        button->setAnimationState(state);
        button->update(0.0f);
        return;
    }
    for (const StateHandOver& row : kStateHandOvers)
        if (model.typeId() == row.modelType()) row.hand(node, state);
}

}  // namespace

void QVPScreen::setAnimationState(int state) {
    animationState_ = state;
    if (model_) {
        // Only the screen model's direct children are visited, and only those that have a node.
        for (const auto& child : model_->children())
            if (engine::Node* node = nodeFor(child)) handAnimationState(*child, node, state);
    }
    restartObjectAnimations();
}

void QVPScreen::restartObjectAnimations() {
    // Resetting the clock makes update measure each state's length from the moment it was entered.
    animationTime_ = 0.0f;
    if (!model_) return;
    for (const auto& child : model_->children())
        if (auto* button = dynamic_cast<QVPObjectButton*>(nodeFor(child))) button->restartAnimation();
}

int QVPScreen::closeAnimationFrames() const { return model_ ? model_->getCloseAnimationFrames() : 0; }

void QVPScreen::runAfterOutAnimation(Continuation continuation) {
    const int frames = closeAnimationFrames();
    // With no close animation (0 frames, or no model), the continuation runs at once and the state
    // stays as it was.
    if (frames < 1) {
        if (continuation) continuation();
        return;
    }
    // A second call before the callback fires replaces the pending continuation, so only the
    // latest one runs.
    afterAnimation_ = std::move(continuation);
    // Fires once after the close length, e.g. 20 frames gives about 0.667 s.
    schedule([this](float) { runPendingAfterAnimation(); }, static_cast<float>(framesInSeconds(frames)), 0, 0.0f,
             kAfterAnimationKey);
    setAnimationState(kClosing);
}

void QVPScreen::runPendingAfterAnimation() {
    if (!afterAnimation_) return;
    // Taken out first: the continuation may replace this screen or close it again.
    Continuation continuation = std::move(afterAnimation_);
    afterAnimation_ = nullptr;
    continuation();
}

// --- Buttons' actions ---

void QVPScreen::buttonActivated(engine::Ref* sender) {
    // While the close animation runs, presses are ignored, so one press yields at most one pending
    // action.
    if (animationState_ == kClosing) return;
    auto* button = dynamic_cast<QVPObjectButton*>(sender);
    std::shared_ptr<QVModelObjectButton> model = button ? button->model() : nullptr;
    if (!model) return;
    // The lambda copies the model's shared pointer, which keeps the button model alive until the
    // action runs.
    runAfterOutAnimation([this, model] { followModelPort(model); });
}

void QVPScreen::followModelPort(const std::shared_ptr<QVModelObjectButton>&) {}

// The desktop has no game-services view.
void QVPScreen::showGameServices(engine::Ref*) {}

// Purchases complete at once on the desktop, so there is nothing to restore.
void QVPScreen::restorePurchasesActivated(engine::Ref*) {}

std::shared_ptr<QVModelScreen> QVPScreen::screenModelForName(const std::string& name) {
    return QVBaseModelScreen::screenForKey(name);
}

// --- Music ---

void QVPScreen::stopBackgroundMusic() { engine::SimpleAudioEngine::getInstance()->stopBackgroundMusic(false); }

void QVPScreen::playBackgroundMusic() {
    if (!model_) return;
    // The start screen takes its music from the registered start screen model, found through the
    // virtual lookup.
    if (model_->getKey() == kStartScreenKey)
        model_->setMusic(screenModelForName(kStartScreenKey)->musicAttribute()->model());
    if (playMusicOf(*model_)) return;
    // Falls back to the first screen model keyed as the main menu. If that model has no music
    // either, nothing plays.
    for (const auto& screen : QVModelController::shared()->getModels<QVModelScreen>()) {
        if (screen->getKey() != kMainMenuKey) continue;
        playMusicOf(*screen);
        return;
    }
}

void QVPScreen::stopMusicAndHideBanner() {
    stopBackgroundMusic();
    hideBanner();
}

// --- Ads ---

void QVPScreen::updateAds() {
    // With ads removed, neither counter advances.
    if (!model_ || QVPSettingsController::getInstance()->isAdsRemoved()) return;
    debugLog("[%s] banner: %s interstitial: %s", model_->getKey().c_str(), model_->getBannerAd().c_str(),
             model_->interstitialAdAttribute()->value().c_str());
    countUp(model_->bannerCounter);
    // With frequency 3, the first two entries show nothing and the third shows the banner and
    // resets the counter to 0. If the banner is enabled but below its frequency, the banner is
    // left as it was.
    if (model_->getEnableBannerAd() && model_->bannerCounter >= model_->getBannerAdFrequency()) {
        model_->bannerCounter = 0;
        QVAdController::getInstance()->showBanner();
    } else if (!model_->getEnableBannerAd()) {
        QVAdController::getInstance()->hideBanner();
    }
    // The skip flag is consumed, and the interstitial counter does not advance on this entry.
    if (skipInterstitial_) {
        skipInterstitial_ = false;
        return;
    }
    countUp(model_->interstitialCounter);
    // The interstitial shows on every N-th counted entry, where N is the frequency. The counter
    // advances even when interstitials are disabled.
    if (!model_->getEnableInterstitialAd() || model_->interstitialCounter < model_->getInterstitialAdFrequency())
        return;
    model_->interstitialCounter = 0;
    QVAdController::getInstance()->showInterstitial(nullptr);
}

bool QVPScreen::shouldShowBanner() {
    return model_ && model_->shouldShowBanner(QVPSettingsController::getInstance()->isAdsRemoved());
}

void QVPScreen::hideBanner() {
    debugLog("[%s] hide ads", model_ ? model_->getKey().c_str() : "");
    QVAdController::getInstance()->hideBanner();
}

void QVPScreen::hideRemoveAdsButtons() {
    hideBanner();
    for (engine::Node* child : uiLayer_->getChildren()) {
        // Menus hold this screen's own buttons, which forEachButton handles. Other children that
        // are screens repeat the whole step themselves.
        if (child->getTag() == kMenuTag) continue;
        if (auto* nested = dynamic_cast<QVPScreen*>(child)) nested->hideRemoveAdsButtons();
    }
    forEachButton([](QVPObjectButton* button, const QVModelObjectButton&) {
        auto purchase = modelCast<QVModelObjectButtonPurchase>(button->model());
        if (purchase && purchase->getType() == "kPurchaseRemoveAds") button->setVisible(false);
    });
}

// --- Screens over screens ---

void QVPScreen::showOverlay(QVPScreen* screen) {
    if (!screen) return;
    // If the overlay wants a banner, the current banner is left showing.
    if (!screen->shouldShowBanner()) hideBanner();
    uiLayer_->setVisible(false);
    addChild(screen, 0);
}

void QVPScreen::closeOverlay() {
    // The screen below gets its UI back, and its ad decision runs again as on an entry, advancing
    // its counters.
    stopMusicAndHideBanner();
    if (auto* below = dynamic_cast<QVPScreen*>(getParent())) {
        below->setUiVisible(true);
        below->updateAds();
    }
    removeFromParent();
}

void QVPScreen::replaceScene(engine::Scene* scene) {
    if (!scene) return;
    // This stops callbacks scheduled on this screen, including a pending after-animation one,
    // before the scene changes.
    unscheduleAllCallbacks();
    hideUiObjects();
    // The next screen is the new scene's child with tag 0, as in runningScreenScene.
    auto* next = dynamic_cast<QVPScreen*>(scene->getChildByTag(0));
    if (next && !next->shouldShowBanner()) hideBanner();
    engine::Director::getInstance()->replaceScene(scene);
}

engine::Node* QVPScreen::runningScreenScene() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running ? running->getChildByTag(0) : nullptr;
}
