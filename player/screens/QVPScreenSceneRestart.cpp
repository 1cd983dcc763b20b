// The 2D world's restart, its checkpoints and the power-up services it offers.
#include <box2d/box2d.h>

#include <cfloat>
#include <cmath>
#include <map>

#include "app/QVCheckpointRecord.h"
#include "app/QVPSettingsController.h"
#include "app/QVScoreRecord.h"
#include "app/QVSound.h"
#include "base/debugLog.h"
#include "engine/2d/Sprite.h"
#include "model/QVModelController.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/buttons/QVModelObjectButtonPowerup.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "model/resources/assets/QVBaseModelAssetCharacter.h"
#include "model/resources/assets/QVModelAssetPowerup.h"
#include "objects/QVPObjectAssetPowerup.h"
#include "objects/QVPObjectAssetUnit.h"
#include "objects/QVPObjectBackgroundLayer.h"
#include "objects/QVPObjectButtonPurchase.h"
#include "objects/QVPObjectButtonSwitch.h"
#include "screens/QVPGameFieldCamera.h"
#include "screens/QVPGameplaySettings.h"
#include "screens/QVPInputController.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenScene.h"

namespace {

// The power-up type string that marks a checkpoint; both placed objects (isCheckpointPowerup) and
// section models (activateNextCheckpoint) are compared against it.
constexpr const char* kCheckpointKind = "kPowerupCheckpoint";
constexpr const char* kQueueLogLine = "updaing object creation queue";
// A section picked this often without holding a checkpoint power-up ends the search.
constexpr int kCheckpointPicksPerSection = 11;
// When a pick yields no section or an empty one, the search distance moves on by the step and
// stops past the limit: starting from 0, that allows 10,000 such steps.
constexpr float kCheckpointSearchStep = 100.0f;
constexpr float kCheckpointSearchLimit = 1000000.0f;
// The section before a checkpoint is picked a little before the checkpoint's distance.
constexpr float kSectionBeforeCheckpoint = 100.0f;

std::shared_ptr<QVModelLevelSection> registeredSection(std::int32_t id) {
    // Negative ids mean no section and return null before the unsigned cast, which would turn -1
    // into 4294967295.
    if (id < 0) return nullptr;
    return QVModelController::shared()->getModelById<QVModelLevelSection>(static_cast<std::uint32_t>(id));
}

bool isCheckpointPowerup(const QVPObject* object) {
    // dynamic_cast of a null pointer gives null, so a null object is simply not a checkpoint.
    const auto* powerup = dynamic_cast<const QVPObjectAssetPowerup*>(object);
    return powerup && powerup->typeFlags() == QVPObject::kPowerup && powerup->powerupType() == kCheckpointKind;
}

// The foot of the perpendicular from q onto the gameplay line, in the line's slope form.
engine::Vec2 footOnGameplayLine(const engine::Vec2& q, const engine::Vec2& direction) {
    // The line runs from a point just off the origin to a far point along the direction, so x2 -
    // x1 is never zero: a vertical direction (0,1) gives a slope of about -1e13 instead of a
    // division by zero.
    const double x1 = 1e-5, y1 = 0.0;
    const double x2 = direction.x * 100000000.0, y2 = direction.y * 100000000.0;
    const double m = (y2 - y1) / (x2 - x1);
    const double b = y1 - m * x1;
    const double d = 1.0 + m * m;
    // The usual projection onto y = m x + b. For direction (1,0), m and b are 0 and d is 1, so q
    // (500,30) maps to (500,0).
    return {static_cast<float>((q.x + m * (q.y - b)) / d), static_cast<float>((m * m * q.y + m * q.x + b) / d)};
}

}  // namespace

// --- Restart ---

void QVPScreenScene::resetWorld() {
    input_->reset();
    // The camera returns to the origin with smoothing 1 while the level is rebuilt; the world's
    // own smoothing comes back only at the end.
    camera_->resetFrame();
    camera_->setPosition(engine::Vec2::ZERO);
    camera_->setSmoothing(1.0f);
    gameOverSlowdown_ = 0.0f;
    // -FLT_MAX makes the next scoreDistance only record its starting distance instead of scoring
    // the jump from the old run's position.
    lastDistance_ = -FLT_MAX;
    gameOverCountdown_ = QVBaseModelAssetCharacter::selectedCharacterGameOverDelay(
        QVPSettingsController::getInstance()->getSelectedCharacter());
    flash(0.0f);
    shake(0.0f);
    // Zeroed after the calls, so playFlash and playShake find nothing left to play whatever flash
    // and shake set.
    flashRemaining_ = flashDuration_ = shakeRemaining_ = 0.0f;
    removeFieldObjects();
    input_->clearLinkers();
    input_->clearUnits();
    coolDownLevelSections();
    QVSound::stopSounds(QVSound::kOwnerWorld, false);
    // The wish goes too: a restart from the pause screen would otherwise pause again next frame.
    paused_ = pauseWish_ = false;
    takePresses(true);
    ending_ = false;
    // The level restarts empty at distance 0 with a fixed horizon; preRun later adds sections
    // until createdDistance_ reaches it.
    creationHorizon_ = kRestartCreationHorizon;
    createdDistance_ = 0.0f;

    const std::int32_t destination = QVPNavigationController::getInstance()->getDestinationId();
    bool queued = false;
    // A nonzero destination id places each section with that id first and builds its objects at
    // once; start() runs only when none matched.
    if (destination != 0) {
        for (const auto& section : levelSections_) {
            if (static_cast<std::int32_t>(section->id()) != destination) continue;
            createdDistance_ += addLevelSection(section, createdDistance_);
            finishCreationQueue("[destinetion] updaing object creation queue");
            queued = true;
        }
    }
    if (!queued) start();
    restoreCheckpoint();
    // Both score records return to the snapshots saveCheckpoint took, so counts match the restored
    // checkpoint.
    currentScoreRecord().restoreSnapshot();
    scoreRecord("").restoreSnapshot();
    // Each run starts at the minimum speed; updateGameSpeed then adds the increase every fixed
    // step up to the maximum.
    gameplay_->setGameSpeed(gameplay_->getGameSpeedMin());
    magnetActive_ = false;
    refillPowerups();
    preRun();
    finishCreationQueue(kQueueLogLine);
    // Characters come only after the creation queue is empty, once the level ahead is built.
    createInitialCharacters(destination);
    if (auto world = model()) camera_->setSmoothing(world->getCameraSmooth());
    QVPSettingsController::getInstance()->save();
}

// Objects of the old run neither stay queued nor come back: the queue is
// emptied first, and the linker records go before the bodies holding their joints.
void QVPScreenScene::removeFieldObjects() {
    clearCreationQueue();
    mirrors_.clear();
    input_->clearLinkers();
    // Children are gathered first and removed in a second loop, since removing while walking
    // getChildren would change the container being walked.
    std::vector<engine::Node*> removed;
    for (engine::Node* child : camera_->getChildren()) {
        auto* object = dynamic_cast<QVPObject*>(child);
        // Background objects stay on the field and are reset to their initial state instead.
        if (object && object->typeFlags() == QVPObject::kBackground) {
            object->restoreInitialState();
            continue;
        }
        removed.push_back(child);
    }
    for (engine::Node* node : removed) {
        // The state goes first: the removal may free the object.
        if (auto* object = dynamic_cast<QVPObject*>(node)) object->setState(QVPObject::kRemoved);
        node->removeFromParentAndCleanup(true);
    }
}

void QVPScreenScene::clearCreationQueue() {
    // Swapping into a local empties creationQueue_ before any node is released; release is called
    // once for each node a pending section created.
    std::vector<SectionInCreation> queue;
    queue.swap(creationQueue_);
    for (SectionInCreation& entry : queue)
        for (engine::Node* node : entry.created) node->release();
}

// A large section takes many calls: the first is logged, then how many there were.
void QVPScreenScene::finishCreationQueue(const char* logLine) {
    int calls = 0;
    // Each updateObjectCreationQueue call handles part of the queue; a section needing 3 calls
    // logs the line once, then "…: 3 calls".
    while (!creationQueue_.empty()) {
        if (calls++ == 0) debugLog("%s", logLine);
        updateObjectCreationQueue();
    }
    if (calls > 1) debugLog("%s: %d calls", logLine, calls);
}

void QVPScreenScene::restoreCheckpoint() {
    const QVCheckpointRecord* record = currentCheckpointRecord();
    // No record, or one at position zero, means no checkpoint to restore.
    if (!record || record->position == engine::Vec2::ZERO) return;
    const float saved = createdDistance_;
    createdDistance_ = record->value;
    // The section before is chosen for 100 short of the checkpoint distance and placed one width
    // back: value 5000 and width 800 place it from 4200.
    std::shared_ptr<QVModelLevelSection> before = chooseNextLevelSection(record->value - kSectionBeforeCheckpoint);
    if (before && !before->getInitSection()) {
        createdDistance_ -= before->getWidth();
        createdDistance_ += addLevelSection(before, createdDistance_);
    }
    finishCreationQueue(kQueueLogLine);
    std::shared_ptr<QVModelLevelSection> section = registeredSection(record->objectId);
    // If the checkpoint's section is unknown or an init section, createdDistance_ goes back to its
    // value from before this restore, dropping the section placed before as well.
    if (section && !section->getInitSection()) createdDistance_ += addLevelSection(section, createdDistance_);
    else createdDistance_ = saved;
    finishCreationQueue(kQueueLogLine);

    // Characters go to the saved position and the camera to secondPoint, which saveCheckpoint
    // derived from that position.
    input_->placeCharacters(record->position);
    const engine::Vec2 cameraAt = record->secondPoint;
    debugLog("Restore Camera Positon: %f %f", static_cast<double>(cameraAt.x), static_cast<double>(cameraAt.y));
    camera_->setPosition(cameraAt);
    // The horizon grows by the camera's distance from the origin whatever its direction, and the
    // background layers move by minus the camera's position so they stay in view.
    creationHorizon_ += cameraAt.length();
    for (QVPObjectBackgroundLayer* layer : backgroundLayers_) layer->setPosition(layer->getPosition() - cameraAt);
    camera_->setFocusPoint(input_->getFocusPoint());
    camera_->setFocusBounds(input_->getCharactersBounds());
}

void QVPScreenScene::refillPowerups() {
    QVModelController* models = QVModelController::shared();
    QVPSettingsController* settings = QVPSettingsController::getInstance();
    // Only buttons set to refill at start and found on some screen count; a count below the
    // button's maximum is raised to it (max 3, count 1 gives 3), a higher count is kept.
    for (const auto& button : models->getModels<QVModelObjectButtonPowerup>()) {
        if (!button->getRefillAtStart() || !QVBaseModelScreen::findScreenContaining(button.get())) continue;
        auto asset = models->getModelById<QVModelAssetPowerup>(button->getPowerupId());
        if (!asset) continue;
        const float maxRefill = button->getMaxRefill();
        if (static_cast<float>(settings->getInventoryCount(asset)) < maxRefill)
            settings->setInventoryCount(asset, static_cast<std::int32_t>(maxRefill));
    }
}

// Frames without elapsed time until the level reaches the horizon, or a frame adds nothing.
void QVPScreenScene::preRun() {
    // update(0) still runs one full fixed step, since stepOnce ignores dt; only the flash, shake
    // and game-over timers stand still.
    while (createdDistance_ < creationHorizon_) {
        const float before = createdDistance_;
        update(0.0f);
        if (createdDistance_ == before) return;
    }
}

void QVPScreenScene::onRestartButton(engine::Ref*) {
    // Unlike a plain resetWorld, the checkpoint record is cleared and the world's current
    // distance, points and coins and their checkpoint counters are zeroed, so the run starts over
    // from the beginning.
    unlockPerGamePurchases();
    switchStates().clear();
    if (QVCheckpointRecord* record = currentCheckpointRecord()) *record = QVCheckpointRecord{};
    QVScoreRecord& world = currentScoreRecord();
    world.distance.current = world.distance.checkpointCounter().current = 0.0f;
    world.points.current = world.points.checkpointCounter().current = 0;
    world.coins.current = world.coins.checkpointCounter().current = 0;
    scoreRecord("").restoreSnapshot();
    resetWorld();
}

// --- Checkpoints ---

void QVPScreenScene::saveCheckpoint(const engine::Vec2& position, std::int32_t sectionId) {
    QVCheckpointRecord* record = currentCheckpointRecord();
    if (!record) return;
    // value changes only for a registered section id; otherwise the earlier distance stays while
    // position and objectId change.
    if (auto section = registeredSection(sectionId)) record->value = section->placedDistance;
    record->position = position;
    record->objectId = sectionId;
    const engine::Vec2 q = position - QVPInputController::getStartPosition();
    // The camera point for restoreCheckpoint: direction (1,0), start (100,50) and position
    // (600,80) give q (500,30), foot (500,0) and secondPoint (-500,0).
    record->secondPoint = -footOnGameplayLine(q, gameplay_->getGameplayDirection());
    currentScoreRecord().snapshot();
    scoreRecord("").snapshot();
    QVPSettingsController::getInstance()->save();
}

QVPObjectAsset* QVPScreenScene::findNearestCheckpointPowerup(engine::Node* node) {
    // Searches the camera's children and, through QVPObject children, their descendants; the
    // smallest non-negative gameplayDistance wins, with the earlier find kept on ties.
    if (!node) node = camera_;
    if (!node) return nullptr;
    QVPObjectAsset* best = nullptr;
    float bestDistance = 0.0f;
    for (engine::Node* child : node->getChildren()) {
        auto* powerup = dynamic_cast<QVPObjectAssetPowerup*>(child);
        if (isCheckpointPowerup(powerup) && !powerup->isActivated()) {
            const float g = powerup->gameplayDistance();
            if (g >= 0.0f && (!best || bestDistance > g)) best = powerup, bestDistance = g;
        }
        if (!dynamic_cast<QVPObject*>(child)) continue;
        QVPObjectAsset* inner = findNearestCheckpointPowerup(child);
        if (!inner) continue;
        const float g = inner->gameplayDistance();
        if (g >= 0.0f && (!best || bestDistance > g)) best = inner, bestDistance = g;
    }
    return best;
}

QVPObjectAsset* QVPScreenScene::findCollectedPowerup(const std::string& kind, const QVPObject* excluded) const {
    // Only direct children of the camera are searched; the first triggered power-up of that kind
    // other than excluded is returned.
    for (engine::Node* child : camera_->getChildren()) {
        auto* powerup = dynamic_cast<QVPObjectAssetPowerup*>(child);
        if (!powerup || powerup == excluded || powerup->typeFlags() != QVPObject::kPowerup) continue;
        if (powerup->state() == QVPObject::kTriggered && powerup->powerupType() == kind) return powerup;
    }
    return nullptr;
}

void QVPScreenScene::activateNextCheckpoint() {
    // An existing checkpoint power-up is preferred; otherwise sections are picked ahead from
    // createdDistance_, and the first checkpoint power-up found is created at direction × d.
    if (QVPObjectAsset* found = findNearestCheckpointPowerup(camera_)) {
        found->setState(QVPObject::kTriggered);
        debugLog("Checkpoint powerup activated for object that already created with distance: %f",
                 static_cast<double>(found->gameplayDistance()));
        return;
    }
    float d = createdDistance_;
    std::map<const QVModelLevelSection*, int> picks;
    const engine::Vec2 direction = gameplay_->getGameplayDirection();
    for (;;) {
        std::shared_ptr<QVModelLevelSection> section = chooseNextLevelSection(d);
        if (!section || section->children().empty()) {
            d += kCheckpointSearchStep;
            if (d > kCheckpointSearchLimit) return;
            continue;
        }
        for (const auto& child : section->children()) {
            auto powerup = modelKindCast<QVModelObjectAssetPowerup>(child);
            if (!powerup || powerup->getPowerupType() != kCheckpointKind) continue;
            QVPObjectAsset* made = createObject(powerup, static_cast<std::int32_t>(section->id()), direction * d, true);
            if (!made) continue;
            section->placedDistance = d;
            made->setState(QVPObject::kTriggered);
            debugLog("Checkpoint powerup activated for object that was not creatied at distance %f",
                     static_cast<double>(d));
            return;
        }
        // The next pick is for where this section would end.
        d += section->getWidth();
        // Counts are per section model: two sections alternating without a checkpoint end the
        // search on the 21st pick.
        if (++picks[section.get()] >= kCheckpointPicksPerSection) {
            debugLog("Warning: checkpoint powerup NOT found");
            return;
        }
    }
}

// --- Power-up services ---

void QVPScreenScene::applyPowerupAsset(const std::shared_ptr<QVModelAssetPowerup>& asset, bool aboveCharacter) {
    if (!asset) return;
    // An unnamed model wraps the asset; the power-up appears at the focus point, one z above or
    // below the first character.
    auto placed = QVModel::makeModel<QVModelObjectAssetPowerup>(std::string());
    placed->setAsset(asset);
    QVPObjectAssetPowerup* powerup = QVPObjectAssetPowerup::create(placed);
    if (!powerup) return;
    powerup->setPosition(input_->getFocusPoint());
    camera_->addChild(powerup, input_->getFirstCharacterZOrder() + (aboveCharacter ? 1 : -1));
    powerup->setWorldLayer(camera_);
    // Contact with the first character is started as if it were collected; the power-up is then
    // triggered, given physics and updated once with no elapsed time.
    if (!input_->getCharacters().empty()) powerup->beginContact(input_->getCharacters().front(), nullptr, true);
    powerup->setState(QVPObject::kTriggered);
    powerup->initPhysics(physicsWorld_, true);
    powerup->update(0.0f);
}

namespace {

bool isVisibleEnemy(const QVPObject& object) {
    const auto* unit = dynamic_cast<const QVPObjectAssetUnit*>(&object);
    // An enemy unit destroyed by collision counts only while awake and visible.
    return unit && (unit->typeFlags() & QVPObject::kUnit) && unit->destroyType() == QVPObjectAsset::kDestroyCollision &&
           !unit->isAsleep() && unit->isVisible() && unit->unitType() == QVPObjectAssetUnit::kEnemy;
}

void killVisibleEnemiesBelow(engine::Node* node) {
    // Every descendant is visited, whether a QVPObject or not; enemies are set dying, not removed.
    for (engine::Node* child : node->getChildren()) {
        if (auto* object = dynamic_cast<QVPObject*>(child); object && isVisibleEnemy(*object))
            object->setState(QVPObject::kDying);
        killVisibleEnemiesBelow(child);
    }
}

}  // namespace

void QVPScreenScene::destroyVisibleEnemies() {
    if (camera_) killVisibleEnemiesBelow(camera_);
}
