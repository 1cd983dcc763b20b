/*
 * Keeps one lazily made controller that decides what runs on screen: a 3D world built by a
 * registered creator, a 2D world handed to the navigation controller, or a UI screen kept in
 * history. `navigateTo` dispatches a model by its kind. Entering a world remembers the screen and
 * clear colour it was entered from, clears the history and retires the current UI. Retired screens
 * wait in a list that a per-frame callback releases on the next frame, followed by a script
 * garbage collection. `back` pops the history or, at the first screen over a world, leaves the
 * world and rebuilds the remembered screen.
 */
#include "screens/QVPScreenUiController.h"

#include "app/QVPSettingsController.h"
#include "app/QVRunningWorld.h"
#include "base/debugLog.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/renderer/Renderer.h"
#include "model/QVModelController.h"
#include "model/components/QVModelNode.h"
#include "model/objects/screens/QVModelRandomNode.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "model/objects/screens/QVModelScreenStart.h"
#include "model/objects/screens/QVNodeScene.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenUi.h"
#include "script/QVScriptRuntime.h"
#include "world3d/QVScene.h"
#include "world3d/QVScreenScene3D.h"

namespace {

// A function-local static, so the pointer starts null before any use; `destroyInstance` resets it.
QVPScreenUiController*& instance() {
    static QVPScreenUiController* controller = nullptr;
    return controller;
}

// Empty until `setWorldCreator` runs; without it, `runScene3D` refuses every scene.
QVPScreenUiController::WorldCreator& worldCreator() {
    static QVPScreenUiController::WorldCreator creator;
    return creator;
}

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

}  // namespace

QVPScreenUiController* QVPScreenUiController::getInstance() {
    if (!instance()) instance() = new QVPScreenUiController();
    return instance();
}

void QVPScreenUiController::destroyInstance() {
    delete instance();
    instance() = nullptr;
}

void QVPScreenUiController::setWorldCreator(WorldCreator creator) { worldCreator() = std::move(creator); }

QVPScreenUiController::QVPScreenUiController() {
    // Keyed by this controller; the destructor unschedules it.
    scheduler()->schedulePerFrame([this](float) { releaseRetired(); }, this, 0, false);
    QVModelRandomNode::setNavigator(
        [](const std::shared_ptr<QVModel>& model) { return QVPScreenUiController::getInstance()->navigateTo(model); });
    // The running 2D world's record comes first, then the 3D world's.
    QVRunningWorld::setSceneNameSource([]() -> std::optional<std::string> {
        if (std::optional<std::string> world = QVPNavigationController::runningWorldName()) return world;
        QVPScreenUiController* controller = instance();
        // With no controller or no 3D model, no name is given.
        if (!controller || !controller->current3DModel_) return std::nullopt;
        return controller->current3DModel_->name();
    });
}

QVPScreenUiController::~QVPScreenUiController() {
    // Callbacks that reach this controller are removed before its members go.
    scheduler()->unscheduleUpdate(this);
    QVModelRandomNode::setNavigator(nullptr);
    QVRunningWorld::setSceneNameSource(nullptr);
    // Pending retired screens are released now, since no later frame will do it.
    releaseRetired();
    if (currentUi_) currentUi_->release();
    if (current3D_) current3D_->release();
}

void QVPScreenUiController::releaseRetired() {
    // Taken out first: a release may destroy a screen whose destruction reaches back here.
    std::vector<engine::Ref*> retired;
    // The swap empties `retired_` before any release, so a screen retired during a release waits
    // for the next frame.
    retired.swap(retired_);
    for (engine::Ref* screen : retired) screen->release();
    // What the screens left of the script heap goes with them.
    if (retired.empty()) return;
    // Garbage is collected only on frames that released something.
    if (QVScriptRuntime* scripts = QVScriptRuntime::current()) scripts->collectGarbage();
}

void QVPScreenUiController::retire(engine::Node* screen) {
    if (!screen) return;
    // Its updates stop at once, but it stays alive until the next frame's release.
    screen->unscheduleUpdate();
    retired_.push_back(screen);
}

// --- Going places ---

std::shared_ptr<QVModel> QVPScreenUiController::navigateTo(const std::shared_ptr<QVModel>& model) {
    // Checked from the most specific kind: 3D scene, 2D world, plain screen, then any other node,
    // which yields its next model without navigating.
    if (!model) return nullptr;
    if (auto scene = modelCast<QVModelScene>(model)) return runScene3D(scene) ? model : nullptr;
    if (modelCast<QVNodeScene>(model) || modelCast<QVModelScreenScene>(model))
        return runWorld2D(model) ? model : nullptr;
    if (auto screen = modelCast<QVModelScreen>(model)) {
        // Every screen shown is pushed, repeats included, so `back` returns through them in order.
        history_.push_back(screen);
        pushScreen(screen);
        return model;
    }
    if (auto node = modelKindCast<QVModelNode>(model)) return node->nextModel();
    return nullptr;
}

void QVPScreenUiController::pushScreen(const std::shared_ptr<QVModelScreen>& model) {
    // The old screen is retired before the new one is built.
    retire(currentUi_);
    QVPScreenUi* screen = QVPScreenUi::createForModel(model);
    screen->retain();
    currentUi_ = screen;
    screen->init();
    // Over a 3D world the screen goes inside it; with no world, any 2D world is left and a new
    // root scene is made.
    if (auto* world = dynamic_cast<QVScreenScene3D*>(current3D_)) world->showUi(screen);
    else if (current3D_) current3D_->addChild(screen);
    else {
        leaveWorld2D();
        runUiInNewScene(screen, false);
    }
    // Saves only when a 3D world is current.
    saveProgressOfWorld3D();
    // Lays the objects out before the first frame.
    screen->update(0.0f);
}

void QVPScreenUiController::saveProgressOfWorld3D() {
    if (current3D_) QVPSettingsController::getInstance()->save();
}

void QVPScreenUiController::leaveWorld3D() {
    saveProgressOfWorld3D();
    retire(current3D_);
    current3D_ = nullptr;
    current3DModel_.reset();
}

bool QVPScreenUiController::runScene3D(const std::shared_ptr<QVModelScene>& scene) {
    if (!worldCreator()) {
        debugLog("[QVPScreenUiController] no 3D world can be shown for \"%s\"", scene ? scene->name().c_str() : "");
        return false;
    }
    engine::Node* world = worldCreator()(scene);
    if (!world) return false;
    // Remembered only when entering from plain screens, so a world entered from another world
    // keeps the first screen.
    if (!current3D_ && !world2DRunning_) rememberScreenBeforeWorld();
    leaveWorld2D();
    retire(currentUi_);
    currentUi_ = nullptr;
    // History restarts inside the world; a back with fewer than two entries then leaves the world.
    history_.clear();
    leaveWorld3D();
    world->retain();
    current3D_ = world;
    current3DModel_ = scene;
    QVScene* root = QVScene::create();
    root->scheduleUpdate();
    root->addChild(world);
    // `init` runs after the world joins the root, before the root replaces the running scene.
    world->init();
    replaceRunningScene(root);
    return true;
}

bool QVPScreenUiController::runWorld2D(const std::shared_ptr<QVModel>& world) {
    std::shared_ptr<QVModelScreen> screen = modelCast<QVModelScreenScene>(world);
    // A node scene supplies its screen model; otherwise the model must itself be a screen scene.
    if (auto node = modelCast<QVNodeScene>(world)) screen = node->screenModel();
    if (!screen) {
        debugLog("[QVPScreenUiController] \"%s\" has no 2D world to show", world ? world->name().c_str() : "");
        return false;
    }
    QVPNavigationController* navigation = QVPNavigationController::getInstance();
    navigation->enterWorld(screen->getKey(), QVPNavigationController::kRestoreScores);
    engine::Scene* scene = navigation->ensureScene();
    // When the navigation yields no scene it is left again and nothing else changes.
    if (!scene) {
        navigation->leaveWorld();
        return false;
    }
    if (!current3D_ && !world2DRunning_) rememberScreenBeforeWorld();
    retire(currentUi_);
    currentUi_ = nullptr;
    history_.clear();
    leaveWorld3D();
    world2DRunning_ = true;
    // The navigation keeps the scene it made: it is the one that runs.
    engine::Director::getInstance()->replaceScene(scene);
    return true;
}

void QVPScreenUiController::leaveWorld2D() {
    // Returns early unless a 2D world runs, so callers may call it at any time.
    if (!world2DRunning_) return;
    world2DRunning_ = false;
    QVPNavigationController::getInstance()->leaveWorld();
}

void QVPScreenUiController::runFirstScreen() {
    // Runs only when nothing is shown yet.
    if (currentUi_ || current3D_) return;
    QVPScreenUi* screen = QVPScreenUi::createForModel(QVModelController::shared()->getFirstModel<QVModelScreenStart>());
    // The first screen is the loading screen, so it gets the backdrop and the per-frame finish
    // call.
    screen->setLoadingScreen(true);
    screen->retain();
    currentUi_ = screen;
    screen->init();
    runUiInNewScene(screen, true);
}

void QVPScreenUiController::runUiInNewScene(QVPScreenUi* screen, bool firstScene) {
    QVScene* root = QVScene::create();
    root->scheduleUpdate();
    // The UI camera goes in before the screen.
    root->addChild(screen->uiCamera());
    root->addChild(screen);
    screen->setGlobalZOrder(1.0f);
    if (firstScene) engine::Director::getInstance()->runWithScene(root);
    else replaceRunningScene(root);
}

// The navigation's scene is no longer the one shown, so it lets go of it.
void QVPScreenUiController::replaceRunningScene(engine::Scene* scene) {
    QVPNavigationController::getInstance()->dropScene();
    engine::Director::getInstance()->replaceScene(scene);
}

void QVPScreenUiController::back() {
    // For example, with a world entered from menu M and only a pause screen in history, back
    // leaves the world and rebuilds M. With no remembered screen, a single-entry history does
    // nothing.
    if (history_.size() < 2 && (current3D_ || world2DRunning_) && screenBeforeWorld_) {
        leaveWorld();
        return;
    }
    if (history_.size() < 2) return;
    history_.pop_back();
    // `pushScreen` rebuilds the previous screen without adding it to history again.
    pushScreen(history_.back());
}

void QVPScreenUiController::rememberScreenBeforeWorld() {
    // Null when no screen was in history.
    screenBeforeWorld_ = history_.empty() ? nullptr : history_.back();
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    if (renderer) clearColorBeforeWorld_ = renderer->getClearColor();
}

// Back from the first screen over a world ends the world and shows the screen it was entered from.
void QVPScreenUiController::leaveWorld() {
    // Moved out, so the member is empty for the next world entry.
    std::shared_ptr<QVModelScreen> screen = std::move(screenBeforeWorld_);
    // A 3D world made itself the navigation's current world when it started.
    if (current3D_) QVPNavigationController::getInstance()->leaveWorld();
    leaveWorld2D();
    leaveWorld3D();
    retire(currentUi_);
    currentUi_ = nullptr;
    // History restarts with just the remembered screen.
    history_.assign(1, screen);
    engine::Director::getInstance()->setClearColor(clearColorBeforeWorld_);
    auto* ui = QVPScreenUi::createForModel(screen);
    ui->retain();
    currentUi_ = ui;
    ui->init();
    runUiInNewScene(ui, false);
    // Lays the objects out before the first frame, as `pushScreen` does.
    ui->update(0.0f);
}
