// The 2D world's frame and its fixed update of the objects.
#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "app/QVPerlinNoise.h"
#include "app/QVScoreRecord.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/base/Prefetch.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/objects/screens/QVModelScreen.h"
#include "objects/QVPObjectAsset.h"
#include "objects/QVPObjectBackgroundLayer.h"
#include "screens/QVPGameFieldCamera.h"
#include "screens/QVPGameplaySettings.h"
#include "screens/QVPInputController.h"
#include "screens/QVPScreenScene.h"
#include "screens/QVPScreenUi.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kPi = 3.14159265f;
constexpr float kMetresPerPoint = 0.05f;
constexpr int kIterations = 6;
constexpr float kShakeAmplitude = 70.0f;
constexpr float kShakeOffsetX = 200.0f;
constexpr float kShakeOffsetY = 150.0f;
constexpr float kShakeNoiseScale = 16.0f;
constexpr float kGameOverSlowdown = 0.1f;
constexpr float kMagnetExponent = 3.0f;
// Deletion margins taken when a threshold is -1 (and that edge is then not tested).
constexpr float kDefaultSidesMargin = 550.0f;
constexpr float kDefaultBackMargin = 300.0f;

// Objects the out-of-field test never deletes.
bool isExemptFromDeletion(const QVPObject& object) {
    const int flags = object.typeFlags();
    if (flags == QVPObject::kBackground || flags == QVPObject::kText || flags == QVPObject::kGroup) return true;
    if (flags == QVPObject::kCharacter && object.state() != QVPObject::kDying) return true;
    if (object.state() == QVPObject::kRemoved) return true;
    if (flags == QVPObject::kPowerup && object.state() == QVPObject::kTriggered) return true;
    // An object carrying a collected power-up keeps it until it is used.
    for (const engine::Node* child : object.getChildren()) {
        const auto* carried = dynamic_cast<const QVPObject*>(child);
        if (carried && carried->typeFlags() == QVPObject::kPowerup && carried->state() == QVPObject::kTriggered)
            return true;
    }
    return false;
}

// dynamic_cast compares type names across libraries, a cost per child of the
// field. The children are mostly of a few types, and every object of one
// type holds its QVPObject part at the same offset: the answer for the last
// type seen is kept.
class ObjectCast {
public:
    QVPObject* operator()(engine::Node* node) {
        const std::type_info& type = typeid(*node);
        if (&type != type_) {
            type_ = &type;
            QVPObject* object = dynamic_cast<QVPObject*>(node);
            isObject_ = object != nullptr;
            const char* start = reinterpret_cast<char*>(node);
            offset_ = isObject_ ? reinterpret_cast<char*>(object) - start : 0;
            fieldsOffset_ = isObject_ ? static_cast<const char*>(object->updateFields()) - start : 0;
            return object;
        }
        return isObject_ ? reinterpret_cast<QVPObject*>(reinterpret_cast<char*>(node) + offset_) : nullptr;
    }

    // Starts loading what a fixed update of the node reads, as if it were of
    // the last type seen (a guess costs nothing: a prefetch never faults).
    void prefetch(const engine::Node* node) const {
        node->prefetchUpdateFields();
        if (!isObject_) return;
        const std::uintptr_t fields = reinterpret_cast<std::uintptr_t>(node) + fieldsOffset_;
        for (std::ptrdiff_t at = 0; at < QVPObject::kUpdateFieldsSize; at += 64) engine::prefetch(fields + at);
        engine::prefetch(fields + QVPObject::kUpdateFieldsSize - 1);
    }

private:
    const std::type_info* type_ = nullptr;
    std::ptrdiff_t offset_ = 0;
    std::ptrdiff_t fieldsOffset_ = 0;
    bool isObject_ = false;
};

void addDistance(QVScoreRecord& record, float delta) {
    record.distance.current += delta;
    record.distance.total += delta;
    record.distance.best = std::max(record.distance.best, record.distance.current);
}

}  // namespace

void QVPScreenScene::update(float dt) {
    QVPScreen::update(dt);
    if (request_ != 0) {
        const int request = request_;
        request_ = 0;
        handleRequest(request);
    }
    if (pauseWish_ != paused_) setPaused(pauseWish_);
    if (ending_) {
        for (engine::Node* child : camera_->getChildren()) {
            auto* asset = dynamic_cast<QVPObjectAsset*>(child);
            if (asset && (asset->typeFlags() == QVPObject::kUnit || asset->typeFlags() == QVPObject::kPowerup))
                asset->updateObjectSound(dt);
        }
    }
    if (paused_ || ending_) return;
    input_->update(kFixedStep);
    camera_->setFocusPoint(input_->getFocusPoint());
    camera_->setFocusBounds(input_->getCharactersBounds());
    camera_->update(kFixedStep);
    stepOnce(dt);
    playFlash(dt);
    playShake(dt);
    processSpawnRequests();
    updateObjectCreationQueue();
    countDownToGameOver(dt);
}

// Exactly one physics step and one fixed update whatever dt: a slow frame
// slows the game down instead of catching up.
void QVPScreenScene::stepOnce(float dt) {
    const float excess = std::max(0.0f, dt - kFixedStep);
    lag_ = std::min(lag_ * 0.95f + excess * 0.05f, kLagCap);
    physicsWorld_->Step(gameplay_->getSimulationTimeScale() * kFixedStep, kIterations, kIterations);
    updateObjects(kFixedStep);
}

void QVPScreenScene::playFlash(float dt) {
    if (!flashOverlay_) return;
    if (flashRemaining_ > 0.0f && flashDuration_ > 0.0f) {
        const int opacity = static_cast<int>(flashRemaining_ / flashDuration_ * 255.0f) % 256;
        flashOverlay_->setOpacity(static_cast<std::uint8_t>(opacity));
        flashRemaining_ -= dt;
    } else {
        flashOverlay_->setOpacity(0);
    }
}

// The offset is not reset when the shake ends: it has faded to at most 70 × dt by then.
void QVPScreenScene::playShake(float dt) {
    const float t = shakeRemaining_;
    if (t <= 0.0f) return;
    const float k = std::clamp(t, 0.0f, 1.0f);
    setPosition(static_cast<float>(perlinNoise1((t + kShakeOffsetX) * kShakeNoiseScale)) * kShakeAmplitude * k,
                static_cast<float>(perlinNoise1((t + kShakeOffsetY) * kShakeNoiseScale)) * kShakeAmplitude * k);
    shakeRemaining_ -= dt;
}

void QVPScreenScene::countDownToGameOver(float dt) {
    if (paused_ || input_->hasActiveCharacters()) return;
    gameOverSlowdown_ = kGameOverSlowdown;
    if (uiScreen_) {
        uiScreen_->setInteractive(false);
        const auto& ui = uiScreen_->model();
        if (ui && ui->stopMusicOnDeathAttribute() && ui->stopMusicOnDeathAttribute()->value())
            uiScreen_->stopBackgroundMusic();
    }
    gameOverCountdown_ -= dt;
    if (gameOverCountdown_ < 0.0f) setEnding(true);
}

// --- The fixed update ---

void QVPScreenScene::updateObjects(float step) {
    updateChildrenAndCollectRemoved(step);
    updateGameSpeed();
    scoreDistance();
    const engine::Vec2 scroll = camera_->scrollOffset();
    addSectionsAhead(scroll);
    scrollBackgrounds(scroll, step);
    if (magnetActive_) pullPowerups();
}

void QVPScreenScene::updateChildrenAndCollectRemoved(float step) {
    const FieldBoundary boundary = fieldBoundary();
    // Every child once, those added meanwhile too. The children stay sorted by z
    // order, so a child added or a group renumbering its members shifts the
    // others: the walk starts over after such a change, past those updated.
    removed_.clear();
    ObjectCast asObject;
    camera_->forEachChildOnce(
        [&](engine::Node* child) {
            child->update(step);
            QVPObject* object = asObject(child);
            if (!object) return;
            checkObjectOutOfField(object, boundary);
            if (object->state() == QVPObject::kRemoved) {
                object->retain();
                removed_.push_back(object);
            }
        },
        [&](const engine::Node* next) { asObject.prefetch(next); });
    removeFromField(removed_);
    for (QVPObject* object : removed_) object->release();
    removed_.clear();
}

void QVPScreenScene::removeFromField(const std::vector<QVPObject*>& removed) {
    if (removed.empty()) return;
    // Removal destroys the bodies and their joints: the records of those joints go first.
    input_->removeLinkersOf(removed);
    for (QVPObject* object : removed) {
        if (object->typeFlags() == QVPObject::kMirror) std::erase(mirrors_, object);
        camera_->removeChild(object, true);
    }
}

// The maximum wins when the minimum lies above it.
void QVPScreenScene::updateGameSpeed() {
    float speed = gameplay_->getGameSpeed();
    if (gameOverSlowdown_ <= 0.0f) {
        speed += gameplay_->getGameSpeedIncrease();
        if (speed < gameplay_->getGameSpeedMin()) speed = gameplay_->getGameSpeedMin();
        if (speed > gameplay_->getGameSpeedMax()) speed = gameplay_->getGameSpeedMax();
    } else {
        speed = std::max(0.0f, speed - gameOverSlowdown_);
    }
    gameplay_->setGameSpeed(speed);
}

// Distance counts only beyond the furthest point reached: going back scores nothing.
void QVPScreenScene::scoreDistance() {
    if (!input_->hasActiveCharacters()) return;
    const float d = gameplay_->getGameplayDirection().dot(input_->getFocusPoint());
    if (lastDistance_ == -FLT_MAX) {
        lastDistance_ = d;
        return;
    }
    const float delta = (d - lastDistance_) * gameplay_->getScoreMultiplier();
    if (delta < 0.0f) return;
    QVScoreRecord& world = currentScoreRecord();
    QVScoreRecord& global = scoreRecord("");
    addDistance(world, delta);
    if (&world != &global) addDistance(global, delta);
    lastDistance_ = d;
}

void QVPScreenScene::addSectionsAhead(const engine::Vec2& scroll) {
    creationHorizon_ += gameplay_->getGameplayDirection().dot(scroll);
    if (createdDistance_ < creationHorizon_)
        createdDistance_ += addLevelSection(chooseNextLevelSection(createdDistance_), createdDistance_);
}

// The layers move with the camera's scroll so they stay on screen while the field moves under them.
void QVPScreenScene::scrollBackgrounds(const engine::Vec2& scroll, float step) {
    for (QVPObjectBackgroundLayer* layer : backgroundLayers_) {
        layer->scroll(scroll.x + scroll.y, step);
        layer->setPosition(layer->getPosition() + scroll);
    }
}

// Power-ups near the focus point move a falling share of the way to it each step.
void QVPScreenScene::pullPowerups() {
    const engine::Vec2 p = input_->getFocusPoint();
    for (engine::Node* child : camera_->getChildren()) {
        auto* object = dynamic_cast<QVPObject*>(child);
        if (!object || object->typeFlags() != QVPObject::kPowerup || !object->body()) continue;
        const engine::Vec2 q = object->getPosition();
        const float r = q.distance(p);
        if (r >= kMagnetRadius) continue;
        const float f = std::pow(1.0f - r / kMagnetRadius, kMagnetExponent);
        const engine::Vec2 target = p + (q - p) * (1.0f - f);
        b2Body* body = object->body();
        body->SetTransform(b2Vec2(target.x * kMetresPerPoint, target.y * kMetresPerPoint), body->GetAngle());
    }
}

// --- The out-of-field test ---

// The field turned with the gameplay direction, its bounding box turned once
// more, in camera space: the same for every object of a fixed step.
QVPScreenScene::FieldBoundary QVPScreenScene::fieldBoundary() const {
    FieldBoundary boundary;
    const float r = -gameplay_->getGameplayAngleDirection() * kDegreesToRadians;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 c(window.width * 0.5f, window.height * 0.5f);
    const float sides = gameplay_->getSidesDeletionThreshold();
    const float back = gameplay_->getBackDeletionThreshold();
    const bool sidesTested = sides != -1.0f;
    const bool backTested = back != -1.0f;
    const float hx = (backTested ? back : kDefaultBackMargin) + window.width * 0.5f;
    const float hy = (sidesTested ? sides : kDefaultSidesMargin) + window.height * 0.5f;

    const engine::Vec2 corners[] = {{c.x + hx, c.y - hy}, {c.x - hx, c.y - hy}, {c.x - hx, c.y + hy},
                                    {c.x + hx, c.y + hy}};
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    for (const engine::Vec2& corner : corners) {
        const engine::Vec2 turned = corner.rotateByAngle(c, r);
        minX = std::min(minX, turned.x), maxX = std::max(maxX, turned.x);
        minY = std::min(minY, turned.y), maxY = std::max(maxY, turned.y);
    }
    const engine::Vec2 cameraAt = camera_->getPosition();
    const engine::Vec2 box[] = {{maxX, minY}, {minX, minY}, {minX, maxY}, {maxX, maxY}};
    for (int i = 0; i < 4; ++i) boundary.corners[i] = box[i].rotateByAngle(c, r) - cameraAt;
    // Edges 0 and 2 are the sides, edge 1 the back; the front is never tested.
    const bool tested[] = {sidesTested, backTested, sidesTested};
    for (int i = 0; i < 3; ++i) {
        const float b = r - kPi / 2.0f - static_cast<float>(i) * kPi / 2.0f;
        boundary.tested[i] = tested[i];
        boundary.probe[i] = engine::Vec2(std::cos(b) * 0.5f, std::sin(b) * 0.5f);
    }
    return boundary;
}

void QVPScreenScene::checkObjectOutOfField(QVPObject* object) const {
    if (object) checkObjectOutOfField(object, fieldBoundary());
}

// A probe across the object along each edge's normal: when the edge's line
// crosses it beyond its far end, the object lies wholly outside that edge.
void QVPScreenScene::checkObjectOutOfField(QVPObject* object, const FieldBoundary& boundary) const {
    if (isExemptFromDeletion(*object)) return;
    const engine::Rect rect = object->worldRect();
    const engine::Vec2 mid(rect.getMidX(), rect.getMidY());
    for (int i = 0; i < 3; ++i) {
        if (!boundary.tested[i]) continue;
        const engine::Vec2 e(boundary.probe[i].x * rect.size.width, boundary.probe[i].y * rect.size.height);
        // Where the probe from mid + e to mid - e meets the edge's line, as a
        // share s = crossing / across of the probe, here compared without dividing.
        const engine::Vec2 edge = boundary.corners[i + 1] - boundary.corners[i];
        const float across = (-2.0f * e).cross(edge);
        if (across == 0.0f) continue;
        const float crossing = (boundary.corners[i] - (mid + e)).cross(edge);
        if (across > 0.0f ? crossing > across : crossing < across) {
            object->setState(QVPObject::kRemoved);
            return;
        }
    }
}
