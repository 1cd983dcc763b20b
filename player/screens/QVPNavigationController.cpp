/*
 * Keeps the 2D player's navigation state and turns it into an engine scene on demand. The
 * port-following calls (switchToWorld, switchToUi, back, leaveWorld, setWorld3D) change the world
 * name, the UI history or the history index, and most of them then drop the retained scene. The
 * next ensureScene builds a fresh scene, through the installed world-scene creator while a world
 * is current, or as a UI screen otherwise. Entering a world snapshots or restores score records.
 * While the instance lives, the constructor installs callbacks into QVRunningWorld, the label
 * class and the unlocker class that read its world name and destination, and the destructor
 * removes them.
 */
#include "screens/QVPNavigationController.h"

#include <algorithm>

#include "app/QVRunningWorld.h"
#include "app/QVScoreRecord.h"
#include "app/QVSound.h"
#include "base/debugLog.h"
#include "engine/scene/Scene.h"
#include "model/QVModelController.h"
#include "model/objects/QVBaseModelObjectLabel.h"
#include "model/objects/controls/QVBaseModelObjectUnlocker.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/objects/screens/QVNodeScene.h"
#include "model/objects/screens/QVNodeUI.h"
#include "objects/QVPObjectButtonSwitch.h"
#include "screens/QVPGameplaySettings.h"
#include "screens/QVPScreen.h"
#include "screens/QVPScreenScene.h"
#include "screens/QVPScreenUi.h"

namespace {

// The name of the world node's port that leads to its first UI screen.
constexpr const char* kUiPort = "UI";
// The tag of the scene's screen child, both for a world screen and for a UI screen.
constexpr int kScreenTag = 0;

// getInstance, destroyInstance and the callbacks installed by the constructor all share this one
// pointer, so those callbacks find no controller once it is reset to null.
QVPNavigationController*& instance() {
    static QVPNavigationController* controller = nullptr;
    return controller;
}

// A function-local static, so the creator stays installed across destroyInstance and later
// instances.
QVPNavigationController::WorldSceneCreator& worldSceneCreator() {
    static QVPNavigationController::WorldSceneCreator creator;
    return creator;
}

// A port leads to the owner of its first link, and only an output port leads anywhere.
std::shared_ptr<QVModel> targetOf(const QVBaseAttribute* port) {
    if (!port || port->connectionType() != QVBaseAttribute::kOutputPort) return nullptr;
    if (port->connectedAttributes().empty() || !port->connectedAttributes().front()) return nullptr;
    QVModel* owner = port->connectedAttributes().front()->owner();
    // Returns shared ownership of the model that owns the first connected attribute.
    return owner ? owner->sharedPtr() : nullptr;
}

// The screen key of the node of exactly class T the port leads to; none when
// it leads elsewhere or to a node without a screen model, which names no place.
template <class T>
std::optional<std::string> keyOfNodeBehind(const QVBaseAttribute* port) {
    auto node = modelCast<T>(targetOf(port));
    if (!node) return std::nullopt;
    std::shared_ptr<QVModelScreen> screen = node->screenModel();
    if (!screen) {
        debugLog("[QVPNavigationController] node \"%s\" has no screen to go to", node->name().c_str());
        return std::nullopt;
    }
    return screen->getKey();
}

bool hasScreenKeyed(const QVNode& node, const std::string& key) {
    std::shared_ptr<QVModelScreen> screen = node.screenModel();
    // False when the node has no screen model.
    return screen && screen->getKey() == key;
}

void stopWorldSounds() { QVSound::stopSounds(QVSound::kOwnerWorld, false); }

// Model ids are unsigned; one that does not fit the navigation's int is no section.
std::int32_t sectionIdOf(const QVModel& section) {
    const std::uint32_t id = section.id();
    // For example, id 42 gives 42, but id 2147483648 exceeds INT32_MAX and gives 0, the same as
    // "no section".
    return id > static_cast<std::uint32_t>(INT32_MAX) ? 0 : static_cast<std::int32_t>(id);
}

}  // namespace

QVPNavigationController* QVPNavigationController::getInstance() {
    // Created on the first call; the constructor then installs its sources.
    if (!instance()) instance() = new QVPNavigationController();
    return instance();
}

void QVPNavigationController::destroyInstance() {
    // The destructor removes the installed sources and drops the scene before the pointer is
    // cleared.
    delete instance();
    instance() = nullptr;
}

void QVPNavigationController::setWorldSceneCreator(WorldSceneCreator creator) {
    worldSceneCreator() = std::move(creator);
}

std::optional<std::string> QVPNavigationController::runningWorldName() {
    QVPNavigationController* controller = instance();
    // Null from currentScreenScene covers both "no scene yet" and "no world", so a UI-only scene
    // gives none.
    if (!controller || !controller->currentScreenScene()) return std::nullopt;
    return controller->worldName_;
}

// The history starts as one empty entry at position 0, the loading screen, which ensureScene
// builds with QVPScreenUi::create(true).
QVPNavigationController::QVPNavigationController() : uiHistory_(1) {
    QVRunningWorld::setWorldNameSource([] { return instance() ? instance()->worldName_ : std::string(); });
    QVBaseModelObjectLabel::setDestinationSource(
        [] { return instance() ? static_cast<std::uint32_t>(std::max(0, instance()->destinationId_)) : 0u; });
    QVBaseModelObjectUnlocker::setDestinations({
        [] { return instance() ? instance()->destinationId_ : 0; },
        [](std::int32_t id) { return instance() ? instance()->nextSectionId(id) : 0; },
    });
}

QVPNavigationController::~QVPNavigationController() {
    // Removes the constructor's sources before the scene goes.
    QVRunningWorld::setWorldNameSource(nullptr);
    QVBaseModelObjectLabel::setDestinationSource(nullptr);
    QVBaseModelObjectUnlocker::setDestinations({});
    dropScene();
}

// --- Where the player is ---

engine::Node* QVPNavigationController::currentScreenScene() const {
    // A UI-only scene also has a tag-0 child, so the world name is required as well.
    if (!currentScene_ || worldName_.empty()) return nullptr;
    return currentScene_->getChildByTag(kScreenTag);
}

// A world shows its UI screens inside its world screen, which names the one in front.
QVPScreen* QVPNavigationController::currentScreen() const {
    if (!currentScene_) return nullptr;
    if (!worldName_.empty()) {
        // Null when the tag-0 child is not a world screen.
        auto* world = dynamic_cast<QVPScreenScene*>(currentScene_->getChildByTag(kScreenTag));
        return world ? world->uiScreen() : nullptr;
    }
    if (!hasCurrentUi()) return nullptr;
    return dynamic_cast<QVPScreen*>(currentScene_->getChildByTag(kScreenTag));
}

std::string QVPNavigationController::currentUiKey() const {
    return hasCurrentUi() ? uiHistory_[historyPosition_] : std::string();
}

std::int32_t QVPNavigationController::nextSectionId(std::int32_t id) const {
    // The walk goes in registration order: first it finds the section with this id and takes its
    // first linked scene, then it returns the first later section whose parent is that scene. With
    // sections 5 (scene S), 7 (scene T) and 9 (scene S), nextSectionId(5) gives 9. Sections before
    // the match are never returned.
    if (id == 0) return 0;
    std::shared_ptr<QVModelScene> scene;
    for (const auto& section : QVModelController::shared()->getModels<QVModelLevelSection>()) {
        if (!scene) {
            if (sectionIdOf(*section) == id) scene = section->firstLinkedModel<QVModelScene>();
            continue;
        }
        if (section->hasParent(scene.get())) return std::max(0, sectionIdOf(*section));
    }
    return 0;
}

// --- Following ports ---

QVBaseAttribute* QVPNavigationController::worldNodePort(const std::string& name) const {
    if (worldName_.empty()) return nullptr;
    // Takes the first scene node whose screen key equals the world name; the attribute returned
    // may itself be null.
    for (const auto& node : QVModelController::shared()->getModels<QVNodeScene>())
        if (hasScreenKeyed(*node, worldName_)) return node->attribute(name);
    return nullptr;
}

QVBaseAttribute* QVPNavigationController::uiNodePort(const std::string& name) const {
    if (!hasCurrentUi()) return nullptr;
    const std::string& key = uiHistory_[historyPosition_];
    for (const auto& node : QVModelController::shared()->getModelsOfKind<QVNodeUI>())
        if (hasScreenKeyed(*node, key)) return node->attribute(name);
    return nullptr;
}

bool QVPNavigationController::switchToWorld(const std::string& port, bool fromUiNode, int kind) {
    std::optional<std::string> world =
        keyOfNodeBehind<QVNodeScene>(fromUiNode ? uiNodePort(port) : worldNodePort(port));
    // Nothing has changed yet, so a port that leads nowhere leaves the world and the history as
    // they are.
    if (!world) return false;
    enterWorld(*world, kind);
    return true;
}

void QVPNavigationController::enterWorld(const std::string& key, int kind) {
    // Runs before worldName_ changes, so the current record is still that of the world being left.
    // kKeepScores snapshots it and the global ("") record; any other kind returns the global
    // record to its last snapshot.
    if (kind == kKeepScores) {
        currentScoreRecord().snapshot();
        scoreRecord("").snapshot();
    } else {
        scoreRecord("").restoreSnapshot();
    }
    worldName_ = key;
    rebuildHistoryFromWorld();
    // Kept until createWorldScene reads it and resets it.
    pendingKind_ = kind;
    leaveScene();
}

void QVPNavigationController::leaveWorld() {
    worldName_.clear();
    uiHistory_.clear();
    // An empty history with position 0 means no UI screen is current.
    historyPosition_ = 0;
    leaveScene();
}

bool QVPNavigationController::switchToUi(const std::string& port, bool fromWorldNode) {
    std::optional<std::string> screen =
        keyOfNodeBehind<QVNodeUI>(fromWorldNode ? worldNodePort(port) : uiNodePort(port));
    if (!screen) return false;
    // The empty entry stands for the loading screen, which no later screen goes back to.
    if (hasCurrentUi() && uiHistory_[historyPosition_].empty()) uiHistory_.clear();
    else if (hasCurrentUi()) uiHistory_.resize(historyPosition_ + 1);
    uiHistory_.push_back(*screen);
    historyPosition_ = uiHistory_.size() - 1;
    // A world stays and shows the new UI screen over itself.
    if (worldName_.empty()) leaveScene();
    return true;
}

bool QVPNavigationController::back() {
    // The history is not shortened, so entries after the new position stay until switchToUi cuts
    // them.
    if (historyPosition_ == 0) return false;
    // From the end, where no UI screen is current, one back is the last entry.
    --historyPosition_;
    if (worldName_.empty()) leaveScene();
    return true;
}

bool QVPNavigationController::restartUiHistory() {
    std::optional<std::string> first = keyOfNodeBehind<QVNodeUI>(worldNodePort(kUiPort));
    // Unlike rebuildHistoryFromWorld, a missing port leaves the history untouched.
    if (!first) return false;
    uiHistory_ = {*first};
    historyPosition_ = 0;
    return true;
}

void QVPNavigationController::setWorld3D(const std::string& name) {
    // Neither the scores nor pendingKind_ change here.
    worldName_ = name;
    rebuildHistoryFromWorld();
    leaveScene();
}

void QVPNavigationController::rebuildHistoryFromWorld() {
    uiHistory_.clear();
    historyPosition_ = 0;
    // Without a "UI" port the history stays empty, so no UI screen is current.
    if (std::optional<std::string> first = keyOfNodeBehind<QVNodeUI>(worldNodePort(kUiPort)))
        uiHistory_.push_back(*first);
}

void QVPNavigationController::leaveScene() {
    stopWorldSounds();
    dropScene();
}

// --- The scene ---

engine::Scene* QVPNavigationController::ensureScene() {
    // An existing scene is returned without rerunning the resets below.
    if (currentScene_) return currentScene_;
    if (!worldName_.empty()) {
        createWorldScene();
    } else if (hasCurrentUi()) {
        currentScene_ = QVPScreenUi::create(uiHistory_[historyPosition_].empty());
        // This reference is held until dropScene releases it.
        if (currentScene_) currentScene_->retain();
    }
    // These resets run whenever no scene was held, even if none could be made.
    QVPGameplaySettings::getInstance()->resetSaveDepth();
    switchStates().clear();
    if (currentScene_) updateScreenInFront();
    return currentScene_;
}

void QVPNavigationController::createWorldScene() {
    if (worldSceneCreator()) {
        // True only when the pending kind is kResetScores.
        currentScene_ = worldSceneCreator()(pendingKind_ == kResetScores);
        if (currentScene_) currentScene_->retain();
    } else {
        debugLog("[QVPNavigationController] no 2D world can be shown for \"%s\"", worldName_.c_str());
    }
    // The kind is used up even when no creator exists.
    pendingKind_ = 0;
    // Each world starts with the coins of its own play at 0 and the counters at their last snapshot.
    QVScoreRecord& world = scoreRecord(worldName_);
    world.coins.current = 0;
    world.coins.checkpointCounter().current = 0;
    world.restoreSnapshot();
    scoreRecord("").restoreSnapshot();
}

// Lays the screen in front out before its first frame.
void QVPNavigationController::updateScreenInFront() {
    // A zero time step only lays the screen out, without advancing it.
    if (QVPScreen* screen = currentScreen()) screen->update(0.0f);
}

void QVPNavigationController::dropScene() {
    if (!currentScene_) return;
    engine::Scene* scene = currentScene_;
    // The member is cleared before the release, so anything the release sets off that reaches the
    // controller finds no scene to release again.
    currentScene_ = nullptr;
    scene->release();
}
