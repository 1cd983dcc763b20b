// The 2D world's pause, requests, ending, exits through ports and keys.
#include <algorithm>
#include <vector>

#include "app/QVCheckpointRecord.h"
#include "app/QVKeyCodeTable.h"
#include "app/QVPSettingsController.h"
#include "app/QVScoreRecord.h"
#include "app/QVServices.h"
#include "app/QVSound.h"
#include "base/debugLog.h"
#include "engine/base/EventDispatcher.h"
#include "model/QVModelGeneralSettings.h"
#include "model/attributes/QVAttributeKey.h"
#include "model/components/gameplay/QVModelComponentScore.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "model/resources/QVModelComponentHealth.h"
#include "model/resources/QVModelObjectButton.h"
#include "objects/QVPAnimationObject.h"
#include "objects/QVPObject.h"
#include "objects/QVPObjectButton.h"
#include "objects/QVPObjectButtonPurchase.h"
#include "objects/QVPObjectButtonSwitch.h"
#include "screens/QVPGameFieldCamera.h"
#include "screens/QVPInputController.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenScene.h"
#include "screens/QVPScreenUi.h"

namespace {

// Port names given to the navigation: the default pause UI, the exit to another world, and the UI
// screen that replaces the HUD when the game ends.
constexpr const char* kPausePort = "Pause";
constexpr const char* kEndPort = "End";
constexpr const char* kGameOverPort = "Game Over";
constexpr const char* kPauseAction = "kPauseButton";

// Controller key codes of the D-pad and the face buttons, and the input action each drives.
struct KeyAction {
    int keyCode;
    int action;
    // When false, releasing the key drives nothing from this table, so only pressing it acts.
    bool releases;
};
const KeyAction kKeyActions[] = {
    {19, QVPInputController::kActionUp, true},    {20, QVPInputController::kActionDown, true},
    {21, QVPInputController::kActionLeft, true},  {22, QVPInputController::kActionRight, true},
    {23, QVPInputController::kActionJump, true},  {96, QVPInputController::kActionJump, false},
    {99, QVPInputController::kActionJump, false}, {100, QVPInputController::kActionJump, false},
};

// Linear search over the fixed table; answers the first entry with the code, or nullptr for a key
// the table does not name.
const KeyAction* keyActionFor(int keyCode) {
    for (const KeyAction& entry : kKeyActions)
        if (entry.keyCode == keyCode) return &entry;
    return nullptr;
}

// The general settings' keyboard bindings and the input action each drives. Box2D
// turns a positive motor speed counter-clockwise, and the forward action adds the
// linker's speed, so the counter-clockwise key drives the linkers forward.
struct BoundKey {
    const char* setting;
    int action;
};
const BoundKey kBoundKeys[] = {
    {"Move Up Key", QVPInputController::kActionUp},
    {"Move Down Key", QVPInputController::kActionDown},
    {"Move Right Key", QVPInputController::kActionRight},
    {"Move Left Key", QVPInputController::kActionLeft},
    {"Jump Key", QVPInputController::kActionJump},
    {"Rotate Left Key", QVPInputController::kActionLeanLeft},
    {"Rotate Right Key", QVPInputController::kActionLeanRight},
    {"Shoot Key", QVPInputController::kActionShoot},
    {"Motor CW Key", QVPInputController::kActionLinkersBackward},
    {"Motor CCW Key", QVPInputController::kActionLinkersForward},
};

// The actions a key's press (or release) drives, each once even when the fixed
// table and a binding, or two bindings, name it.
std::vector<int> actionsForKey(int keyCode, const QVModelGeneralSettings* settings, bool press) {
    std::vector<int> actions;
    const KeyAction* fixed = keyActionFor(keyCode);
    // A fixed entry always counts on a press, but on a release only when it releases: releasing
    // code 23 releases the jump, releasing 96 releases nothing from this table.
    if (fixed && (press || fixed->releases)) actions.push_back(fixed->action);
    // Bindings are compared with the settings' own key value, not the engine code; without
    // settings, or when the engine code has no such value, only the fixed table's action is
    // answered.
    std::optional<int> keyValue = keyValueForEngineCode(keyCode);
    if (!settings || !keyValue) return actions;
    for (const BoundKey& bound : kBoundKeys) {
        const auto* key = settings->attributeAs<QVAttributeKey>(bound.setting);
        // A binding whose action is already listed is skipped, so a key bound to Jump that is also
        // a fixed jump key presses Jump once.
        if (key && key->value() == *keyValue && std::ranges::find(actions, bound.action) == actions.end())
            actions.push_back(bound.action);
    }
    return actions;
}

void saveSettings() { QVPSettingsController::getInstance()->save(); }

void submitScoreWhenPossible() {
    QVServices* services = QVServices::getInstance();
    if (services->isGameServicesAvailable()) services->submitScore();
}

// The world's run leaves the global counters; the world's own start from 0.
template <class Counter>
void takeRunOutOfGlobal(Counter& global, Counter& world) {
    // The subtraction is clamped at zero: a global 500 and a world 120 leave 380, while a global
    // 100 and a world 120 leave 0 rather than a negative count.
    global.current = std::max(decltype(global.current){}, global.current - world.current);
    world.current = {};
    // The world's checkpoint counter is zeroed too, so a restore from a checkpoint brings back
    // nothing of this run.
    world.checkpointCounter().current = {};
}

// Compares with the screen the navigation is showing, so a world that is no longer shown is not
// reset.
bool isWorldRunning(const QVPScreenScene* world) { return QVPScreen::runningScreenScene() == world; }

}  // namespace

// --- Pause ---

void QVPScreenScene::setPaused(bool paused) {
    // Asking for the state already in force does nothing, so the sound and animation pause calls
    // are never doubled.
    if (paused == paused_) return;
    if (paused) pauseField();
    else resumeField();
}

void QVPScreenScene::pauseField() {
    paused_ = pauseWish_ = true;
    takePresses(false);
    setAnimationsPaused(camera_, true);
    QVSound::pauseSounds(QVSound::kOwnerWorld);
}

void QVPScreenScene::resumeField() {
    paused_ = pauseWish_ = false;
    takePresses(true);
    // Ads are updated only on resume, not on pause.
    updateAds();
    setAnimationsPaused(camera_, false);
    QVSound::resumeSounds(QVSound::kOwnerWorld);
}

// The listeners below the world's children wait: the field's, its buttons'
// and its own objects'. The world's own listener keeps the keys, and a UI
// screen shown later is a new child that takes presses from the start.
void QVPScreenScene::takePresses(bool take) {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    for (engine::Node* child : getChildren()) {
        // Resuming covers every child, the UI screen included; pausing skips the UI screen, which
        // must keep taking the presses that end the pause.
        if (take) dispatcher->resumeEventListenersForTarget(child, true);
        else if (child != uiScreen_) dispatcher->pauseEventListenersForTarget(child, true);
    }
}

void QVPScreenScene::setAnimationsPaused(engine::Node* node, bool pause) {
    if (!node) return;
    // Recurses before testing the node itself, so every animation below the camera is reached,
    // even beneath nodes that are not animations.
    for (engine::Node* child : node->getChildren()) setAnimationsPaused(child, pause);
    auto* animation = dynamic_cast<QVPAnimationObject*>(node);
    if (!animation) return;
    if (pause) animation->pause();
    else animation->resume();
}

void QVPScreenScene::onPauseButton(engine::Ref* button) {
    auto* pressed = dynamic_cast<QVPObjectButton*>(button);
    // A null or non-button sender, as from the back key, gives no model, and the port falls back
    // to "Pause".
    pauseThrough(pressed ? pressed->model() : nullptr);
}

void QVPScreenScene::pauseThrough(const std::shared_ptr<QVModelObjectButton>& button) {
    if (paused_ || ending_) return;
    std::string port = kPausePort;
    if (button && !button->name().empty()) port = button->name();
    // When the navigation has no UI screen for the port, the world stays running and its UI screen
    // stays as it is.
    if (!QVPNavigationController::getInstance()->switchToUi(port, false)) return;
    if (!paused_) pauseField();
    refreshUiScreen();
}

void QVPScreenScene::resume() {
    QVPScreen::resume();
    if (paused_) resumeField();
    setUiVisible(true);
    restartObjectAnimations();
    playBackgroundMusic();
}

void QVPScreenScene::refreshUiScreen() {
    if (QVPScreenUi* shown = uiScreen_) {
        // It may be the screen whose button led here: it lives until the frame ends.
        uiScreen_ = nullptr;
        // Retained before removal and autoreleased after, so the screen outlives its removal until
        // the end of the frame, while a button handler on it may still be running.
        shown->retain();
        shown->removeFromParentAndCleanup(true);
        // The UI screen's camera is a separate node and is removed on its own.
        if (engine::Node* camera = shown->uiCamera()) camera->removeFromParentAndCleanup(true);
        shown->autorelease();
    }
    uiScreen_ = addUiScreen();
    const std::string name = QVPNavigationController::getInstance()->currentUiKey();
    if (paused_) {
        // While paused, returning to a UI key that was already shown over the running world, such
        // as the HUD, means the pause menu was left, so the field resumes; the pause UI itself was
        // never recorded, because it is shown while paused.
        if (shownUiNames_.count(name)) resumeField();
    } else {
        shownUiNames_.insert(name);
    }
    // Updated once with zero time so the new screen is laid out before its first frame is drawn.
    if (uiScreen_) uiScreen_->update(0.0f);
}

void QVPScreenScene::onUiBack() {
    // Nothing changes when the navigation has no UI screen to go back to.
    if (QVPNavigationController::getInstance()->back()) refreshUiScreen();
}

// --- Requests and the ending ---

void QVPScreenScene::requestAfterTransition(int request) {
    // With no UI screen there is no close animation to wait for, so the request is stored at once.
    if (!uiScreen_) {
        request_ = request;
        return;
    }
    uiScreen_->runAfterOutAnimation([this, request] { request_ = request; });
}

void QVPScreenScene::handleRequest(int bits) {
    if (bits == 0) return;
    // Clears the mark set when a life was lost, so the next death can take another life.
    lifeLossPending_ = false;
    const std::shared_ptr<QVModelComponentHealth> health = input_->getCharacterHealthModel();
    if ((bits & kRequestResetScores) && model()) {
        unlockPerGamePurchases();
        const std::string key = model()->getKey();
        // The checkpoint record is emptied, so the rebuild starts from the first section.
        checkpointRecord(key) = QVCheckpointRecord{};
        QVScoreRecord& global = scoreRecord("");
        QVScoreRecord& world = scoreRecord(key);
        // Both records are first brought back to their snapshots, then this run is taken out of
        // the global counts, and the global record is snapshot again so that a later restore
        // starts from the reduced value.
        global.restoreSnapshot();
        world.restoreSnapshot();
        takeRunOutOfGlobal(global.distance, world.distance);
        takeRunOutOfGlobal(global.points, world.points);
        takeRunOutOfGlobal(global.coins, world.coins);
        global.snapshot();
        if (health) health->setRemainingLives(health->getLives());
    }
    // Any request refills lives that have run out, even without the reset bit, so a restart after
    // game over never begins with no lives.
    if (health && health->getRemainingLives() == 0) health->setRemainingLives(health->getLives());
    // A world that is no longer shown only has its records changed; its field is left as it is.
    if (isWorldRunning(this)) {
        switchStates().clear();
        ending_ = false;
        resetWorld();
        updateAds();
        // The UI history goes back to the first screen only when the navigation allows it; then
        // the names shown so far are forgotten and any pause ends before the new UI screen is
        // made.
        if ((bits & kRequestFirstUi) && QVPNavigationController::getInstance()->restartUiHistory()) {
            shownUiNames_.clear();
            if (paused_) resumeField();
            refreshUiScreen();
        }
    }
    setUiVisible(true);
    saveSettings();
}

// The count-down calls this every frame until the restart comes; while a
// lost life's restart waits for the UI screen's close animation, no further life goes.
void QVPScreenScene::setEnding(bool ending) {
    // Ending again while already ending, or while a lost life's restart is still waiting, does
    // nothing; ending false always gets through and restarts the world.
    if ((ending_ || lifeLossPending_) && ending) return;
    if (ending) {
        if (const auto health = input_->getCharacterHealthModel()) {
            const std::int32_t lives = health->getRemainingLives();
            // With 3 lives, 2 remain: the pending mark is set and a restart to the first UI is
            // requested, and the game does not end. With 1 life, 0 remain and the game ends. With
            // 0 or fewer, the count is set to 0 and the game ends.
            if (lives < 1) {
                health->setRemainingLives(0);
            } else {
                health->setRemainingLives(lives - 1);
                if (lives - 1 > 0) {
                    lifeLossPending_ = true;
                    requestAfterTransition(kRequestFirstUi);
                    return;
                }
            }
        }
    }
    ending_ = ending;
    if (!ending) {
        resetWorld();
        updateAds();
        return;
    }
    // The field's animations stop and power-ups start dying while the ending runs; physics and
    // updates are not stopped here.
    setAnimationsPaused(camera_, true);
    submitScoreWhenPossible();
    markPowerupsDying(camera_);
    saveSettings();
    switchStates().clear();
    // The HUD stops taking input but stays shown until the game-over UI screen, if there is one,
    // replaces it.
    if (uiScreen_) uiScreen_->setInteractive(false);
    // The game-over screen says so and offers the restart that Escape gives too.
    if (QVPNavigationController::getInstance()->switchToUi(kGameOverPort, true)) refreshUiScreen();
}

void QVPScreenScene::markPowerupsDying(engine::Node* node) {
    if (!node) return;
    for (engine::Node* child : node->getChildren()) {
        auto* object = dynamic_cast<QVPObject*>(child);
        // The flags must equal the power-up flag exactly, so an object that is a power-up and
        // something else as well is left alive.
        if (object && object->typeFlags() == QVPObject::kPowerup) object->setState(QVPObject::kDying);
        markPowerupsDying(child);
    }
}

// --- Ports ---

void QVPScreenScene::requestPortFollow(const std::string& port, bool pause, int kind, bool resetScores) {
    // A request made while the UI screen is closing is dropped, so a second press during the
    // animation follows no further port.
    if (uiScreen_ && uiScreen_->animationState() == kClosing) return;
    PortRequest request{port, this, pause, kind, resetScores};
    if (!uiScreen_) {
        followPortRequest(request);
        return;
    }
    uiScreen_->runAfterOutAnimation([this, request] { followPortRequest(request); });
}

void QVPScreenScene::followPortRequest(const PortRequest& request) {
    QVPNavigationController* navigation = QVPNavigationController::getInstance();
    QVPScreenScene* world = request.world ? request.world : this;
    // A port names a UI screen first; only when none exists is it tried as a world.
    if (navigation->switchToUi(request.port, true)) {
        world->setPaused(request.pause);
        world->refreshUiScreen();
        return;
    }
    if (!navigation->switchToWorld(request.port, false, request.kind)) return;
    engine::Scene* scene = navigation->ensureScene();
    if (!scene) return;
    if (request.resetScores)
        if (auto* next = dynamic_cast<QVPScreenScene*>(navigation->currentScreenScene()))
            next->handleRequest(kRequestResetScores);
    world->replaceScene(scene);
}

void QVPScreenScene::followModelPort(const std::shared_ptr<QVModelObjectButton>& button) {
    if (!button) return;
    QVPNavigationController* navigation = QVPNavigationController::getInstance();
    // The button's name serves as the port, and the new world brings back the scores' snapshots.
    if (navigation->switchToWorld(button->name(), false, QVPNavigationController::kRestoreScores))
        replaceScene(navigation->ensureScene());
}

void QVPScreenScene::exitThroughEndPort() {
    submitScoreWhenPossible();
    QVPNavigationController* navigation = QVPNavigationController::getInstance();
    if (navigation->switchToWorld(kEndPort, true, QVPNavigationController::kRestoreScores))
        replaceScene(navigation->ensureScene());
}

void QVPScreenScene::resetScoresFromComponent() {
    auto world = model();
    if (!world) return;
    // Only the first score component among the world's children is used.
    for (const auto& child : world->children()) {
        auto score = modelCast<QVModelComponentScore>(child);
        if (!score) continue;
        resetGlobalScores(score->resetDistance(), score->resetPoints(), score->resetCoins(), false);
        return;
    }
}

// --- Keys ---

void QVPScreenScene::onKeyBack() {
    debugLog("[QVPScreenScene] - key back clicked");
    // Looked up before the ending test, but used only outside the ending.
    QVPObjectButton* pauseButton = uiScreen_ ? uiScreen_->findButton(kPauseAction) : nullptr;
    if (ending_) {
        if (uiScreen_) uiScreen_->restartWorld(nullptr);
        return;
    }
    // Pausing is offered only when the HUD has a pause button; otherwise, and while already
    // paused, Back goes back one UI screen, which may end the pause through refreshUiScreen.
    if (pauseButton && !paused_) {
        onPauseButton(nullptr);
        return;
    }
    onUiBack();
}

void QVPScreenScene::onKeyDown(int keyCode) {
    // Each action a key drives is pressed once, with no button as its source.
    for (int action : actionsForKey(keyCode, generalSettings_.get(), true)) input_->pressAction(action, nullptr);
}

// Releasing a face button leaves the jump it started to run its course.
void QVPScreenScene::onKeyUp(int keyCode) {
    for (int action : actionsForKey(keyCode, generalSettings_.get(), false)) input_->releaseAction(action, nullptr);
}
