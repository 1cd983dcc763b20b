/*
 * Runs a collectible power-up from first touch to removal. A character's contact queues the
 * triggered state. Entering that state ends any running power-up of the same timed type; activate
 * then shows the start animation, plays the start sound, launches reward labels, credits coins and
 * points, and calls the effect looked up by exact type text in kKinds. update counts the duration
 * down to dying, and deactivate then plays the end sound, undoes the effect and takes the nodes
 * down. Removal waits until any reward label has finished its flight, and the next-checkpoint and
 * end-game effects only set flags that update carries out.
 */
#include "objects/QVPObjectAssetPowerup.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "app/QVScoreRecord.h"
#include "app/QVSound.h"
#include "engine/2d/Label.h"
#include "engine/base/Director.h"
#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/assets/QVModelAssetPowerup.h"
#include "model/resources/media/QVModelFont.h"
#include "objects/QVPAnimationObject.h"
#include "objects/QVPObjectAssetCharacter.h"
#include "screens/QVPGameplaySettings.h"
#include "screens/QVPInputController.h"
#include "screens/QVPScreenScene.h"

namespace {

constexpr float kPi = 3.14159265358f;
// These shape the label path in flyLabel: horizontal drift and arc height per second, plus a
// steady downward sink.
constexpr float kLabelSpeed = 60.0f;
constexpr float kLabelSink = 20.0f;


QVPInputController& input() { return *QVPInputController::getInstance(); }

// Iterates a copy of the input controller's list and skips entries that are not characters.
void forEachCharacter(const std::function<void(QVPObjectAssetCharacter&)>& visit) {
    const std::vector<QVPObjectAsset*> characters = input().getCharacters();
    for (QVPObjectAsset* object : characters)
        if (auto* character = dynamic_cast<QVPObjectAssetCharacter*>(object)) visit(*character);
}

// The sound is started and not kept afterwards.
void playOnce(const std::shared_ptr<QVModelSound>& sound) {
    if (!sound) return;
    auto* player = new QVSound(sound, QVSound::kOwnerWorld);
    player->setAutoRelease(true);
    player->play(false, false);
}

}  // namespace

// Chosen by exact text, in this order; other kinds only reward.
const QVPObjectAssetPowerup::Kind QVPObjectAssetPowerup::kKinds[] = {
    {"kPowerupMagnet", &QVPObjectAssetPowerup::applyMagnet, &QVPObjectAssetPowerup::undoMagnet},
    {"kPowerupStrike", &QVPObjectAssetPowerup::applyStrike, &QVPObjectAssetPowerup::undoProtection},
    {"kPowerupInvincibility", &QVPObjectAssetPowerup::applyInvincibility, &QVPObjectAssetPowerup::undoProtection},
    {"kPowerupKillAllEnemies", &QVPObjectAssetPowerup::applyKillAllEnemies, nullptr},
    {"kPowerupCheckpoint", &QVPObjectAssetPowerup::applyCheckpoint, nullptr},
    {"kPowerupRestartCheckpoint", &QVPObjectAssetPowerup::applyRestartCheckpoint, nullptr},
    {"kPowerupNextCheckpoint", &QVPObjectAssetPowerup::applyNextCheckpoint, nullptr},
    {"kPowerupGameplay", &QVPObjectAssetPowerup::applyGameplay, &QVPObjectAssetPowerup::undoGameplay},
    {"kPowerupEndGame", &QVPObjectAssetPowerup::applyEndGame, nullptr},
};

// ---- Construction -------------------------------------------------------------

QVPObjectAssetPowerup::QVPObjectAssetPowerup(const std::shared_ptr<QVModelObjectAssetPowerup>& model)
    : QVPObjectAsset(model) {
    // These are set before the model check, so they hold even without a model.
    setTypeFlags(kPowerup);
    setCollisionKind(1);
    setLinearMovement(true);
    if (!model) return;
    if (auto idle = model->getIdleAnimation()) {
        idleNode_ = QVPAnimationObject::create(idle, this, false);
        if (idleNode_) {
            // Retained so the node survives removeFromParent in activate and deactivate; the
            // destructor releases it.
            idleNode_->retain();
            addChild(idleNode_);
            idleNode_->setAlpha(model->getOpacityAt(0.0f, 0));
        }
    }
    if (auto start = model->getStartAnimation()) {
        startNode_ = QVPAnimationObject::create(start, this, false);
        if (startNode_) {
            // Retained but not added as a child; showStartNode adds it when the power-up triggers.
            startNode_->retain();
            // Only a non-looping animation ends, which then hides the node and takes it off the
            // character.
            if (!start->getLoop()) startNode_->setEndCallback([this] { onStartAnimationFinished(); });
            startNode_->setVisible(false);
            startNode_->setLocalZOrder(model->zDepthAttribute() ? model->zDepthAttribute()->value() : 0);
        }
    }
    coinFlight_.label = makeRewardLabel(model->getRewardCoins(), model->getShowCoinReward());
    pointsFlight_.label = makeRewardLabel(model->getRewardPoints(), model->getShowPointsReward());
    characterConstraint_ = model->getAnimationPlacement() == "kPowerupCharacterConstraint";
    screenConstraint_ = model->getAnimationPlacement() == "kPowerupScreenConstraint";
    const std::string& type = model->getPowerupType();
    // Coin and none types are untimed, so collecting them never ends a running power-up of the
    // same type.
    timed_ = type != "kPowerupCoin" && type != "kPowerupNone";
    // Counted down while triggered; a value of zero or less ends the power-up on its first
    // triggered frame.
    remainingDuration_ = model->getDuration();
}

QVPObjectAssetPowerup* QVPObjectAssetPowerup::create(const std::shared_ptr<QVModelObjectAssetPowerup>& model) {
    auto* powerup = new QVPObjectAssetPowerup(model);
    powerup->autorelease();
    return powerup;
}

QVPObjectAssetPowerup::~QVPObjectAssetPowerup() {
    // The sound can outlive this object, so its destruction callback, which writes startSound_, is
    // cleared first.
    if (startSound_) startSound_->setOnDestroyed(nullptr);
    // A still-running effect is undone here, so, for example, gameplay overrides are restored.
    if (activated_) deactivate();
    if (character_) character_->removeListener(this);
    if (idleNode_) idleNode_->release();
    if (startNode_) {
        takeStartNodeOffCharacter();
        startNode_->release();
    }
}

engine::LabelBMFont* QVPObjectAssetPowerup::makeRewardLabel(int reward, bool shown) {
    // Without a label there is nothing to fly, so startLabel and flyLabel skip it.
    if (reward < 1 || !shown) return nullptr;
    auto font = QVModelController::shared()->getFirstModel<QVModelFont>();
    engine::LabelBMFont* label = font ? font->createLabel() : nullptr;
    if (!label) return nullptr;
    label->setVisible(false);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(engine::Vec2::ZERO);
    addChild(label);
    return label;
}

std::shared_ptr<QVModelObjectAssetPowerup> QVPObjectAssetPowerup::placed() const {
    return modelCast<QVModelObjectAssetPowerup>(baseModel());
}

std::shared_ptr<QVModelAssetPowerup> QVPObjectAssetPowerup::powerupAsset() const {
    auto model = placed();
    return model ? model->getPowerupAsset() : nullptr;
}

const std::string& QVPObjectAssetPowerup::powerupType() const {
    // The static empty string gives the function something to return by reference when there is no
    // model.
    static const std::string none;
    auto model = placed();
    return model ? model->getPowerupType() : none;
}

const QVPObjectAssetPowerup::Kind* QVPObjectAssetPowerup::kind() const {
    const std::string& type = powerupType();
    // The first exact match wins; types missing from kKinds, such as coin, give null and only
    // grant rewards.
    for (const Kind& candidate : kKinds)
        if (type == candidate.name) return &candidate;
    return nullptr;
}

// ---- Physics and contact ------------------------------------------------------

void QVPObjectAssetPowerup::initPhysics(b2World* world, bool skipInert) {
    // Without an idle animation nothing shows to be touched.
    if (!idleNode_) return;
    QVPObjectAsset::initPhysics(world, skipInert);
    // Only the first fixture becomes a sensor, so touches are reported without a collision
    // response.
    if (b2Body* body = QVPObject::body(); body && body->GetFixtureList()) body->GetFixtureList()->SetSensor(true);
}

void QVPObjectAssetPowerup::beginContact(QVPObject* other, b2Contact*, bool) {
    if (state() == kTriggered || state() == kDying || state() == kRemoved) return;
    // Only characters that are not spawned copies can collect.
    if (!other || !other->hasTypeFlag(kCharacter) || other->hasTypeFlag(kSpawnedCopy)) return;
    if (other->state() == kDying || other->state() == kRemoved) return;
    auto* collector = dynamic_cast<QVPObjectAsset*>(other);
    if (!collector) return;
    // A listener left on an earlier character is removed before switching to the new one.
    if (character_) character_->removeListener(this);
    character_ = collector;
    collector->addListener(kRemovalListener, this, [this](QVPObjectAsset*, QVPObject*) { onCharacterRemoved(); });
    // The state change is queued rather than applied inside the contact callback.
    setPendingState(kTriggered);
}

void QVPObjectAssetPowerup::onCharacterRemoved() {
    // The start sound is deleted along with the pointer to the departed character.
    character_ = nullptr;
    delete startSound_;
    startSound_ = nullptr;
}

void QVPObjectAssetPowerup::setPhysicsActive(bool active) {
    // A collected power-up keeps running its effect.
    if (!active && state() == kTriggered) return;
    QVPObjectAsset::setPhysicsActive(active);
}

void QVPObjectAssetPowerup::wakeUp() {
    // initPhysics creates no body when there is no idle node, so waking is skipped in that case.
    if (QVPObject::body()) QVPObjectAsset::wakeUp();
}

// ---- States -------------------------------------------------------------------

void QVPObjectAssetPowerup::setState(int newState) {
    if (newState == state()) return;
    const int old = state();
    QVPObjectAsset::setState(newState);
    if (newState == kIdle) {
        auto model = objectModel();
        // Scale resets to the model's value at time 0, or to 1 by 1 without a model.
        engine::Vec2 scale = model ? model->getScaleAt(0.0f, 0) : engine::Vec2(1, 1);
        setScaleX(scale.x);
        setScaleY(scale.y);
    } else if (newState == kTriggered) {
        QVPScreenScene* world = QVPScreenScene::running();
        if (world && timed_)
            if (QVPObjectAsset* running = world->findCollectedPowerup(powerupType(), this)) running->setState(kDying);
        activate();
    } else if (newState == kDying) {
        // Only a power-up that was triggered has an effect to undo.
        if (old == kTriggered) deactivate();
    } else if (newState == kRemoved) {
        // Going straight to removed still undoes a running effect; coming from dying, the effect
        // was already undone.
        if (old != kDying && activated_) deactivate();
        if (character_) character_->removeListener(this);
        character_ = nullptr;
    }
}

void QVPObjectAssetPowerup::activate() {
    // Guards against granting rewards and running the effect twice.
    if (activated_) return;
    activated_ = true;
    auto model = placed();
    if (!model) return;
    // With character placement, the start node only shows while some character is active.
    if (startNode_ && (!characterConstraint_ || input().hasActiveCharacters())) showStartNode();
    if (auto sound = model->getStartSound()) {
        startSound_ = new QVSound(sound, QVSound::kOwnerWorld);
        startSound_->setAutoRelease(true);
        // The callback clears startSound_ when the sound ends itself, so the pointer never
        // outlives it.
        startSound_->setOnDestroyed([this] { startSound_ = nullptr; });
        startSound_->play(false, false);
    }
    const bool replace = model->getAnimationBehaviour() == "kReplaceBehaviour";
    // The idle node comes down when the start animation will replace it or follow the character.
    if ((characterConstraint_ || replace) && idleNode_) {
        idleNode_->stop();
        idleNode_->removeFromParent();
    }
    // Replace with character placement makes the start node the character's triggered-state
    // animation; overlay attaches it to the character instead.
    if (replace && characterConstraint_) {
        if (auto* collector = dynamic_cast<QVPObjectAssetCharacter*>(character_))
            collector->addStateAnimation(kTriggered, startNode_, nullptr);
    } else if (characterConstraint_ && character_ && model->getAnimationBehaviour() == "kOverlayBehaviour") {
        character_->attachNode(startNode_);
    }
    startLabel(coinFlight_, model->getRewardCoins());
    startLabel(pointsFlight_, model->getRewardPoints());
    QVPScreenScene* world = QVPScreenScene::running();
    if (world && model->getCameraFlash() > 0.0f) world->flash(model->getCameraFlash());
    if (world && model->getCameraShake() > 0.0f) world->shake(model->getCameraShake());
    // Rewards are credited to a fixed record and, while a scene runs, also to the current record.
    creditScore(scoreRecord(""), model->getRewardCoins(), model->getRewardPoints());
    if (world) creditScore(currentScoreRecord(), model->getRewardCoins(), model->getRewardPoints());
    // The effect runs last, through kKinds' member pointer, with a world that may be null.
    if (const Kind* effect = kind()) (this->*effect->apply)(world);
}

void QVPObjectAssetPowerup::showStartNode() {
    startNode_->play();
    // Reparented here if the node was left under another parent.
    if (startNode_->getParent() != this) {
        startNode_->removeFromParent();
        addChild(startNode_);
    }
    startNode_->setVisible(true);
}

void QVPObjectAssetPowerup::deactivate() {
    if (!activated_) return;
    if (auto model = placed()) playOnce(model->getEndSound());
    // Kinds without an undo leave their effect in place.
    if (const Kind* effect = kind(); effect && effect->undo) (this->*effect->undo)(QVPScreenScene::running());
    if (idleNode_) {
        idleNode_->stop();
        idleNode_->removeFromParent();
    }
    if (startNode_) {
        takeStartNodeOffCharacter();
        startNode_->stop();
        startNode_->removeFromParent();
    }
    // A label in flight finishes it before the power-up goes (update).
    if (!coinFlight_.label && !pointsFlight_.label) setState(kRemoved);
    activated_ = false;
}

void QVPObjectAssetPowerup::takeStartNodeOffCharacter() {
    if (!character_ || !startNode_) return;
    auto model = placed();
    const std::string behaviour = model ? model->getAnimationBehaviour() : std::string();
    auto* collector = dynamic_cast<QVPObjectAssetCharacter*>(character_);
    // Mirrors activate: replace with character placement removes the triggered-state animation and
    // hides the node, while overlay detaches it.
    if (behaviour == "kReplaceBehaviour" && characterConstraint_ && collector) {
        collector->removeStateAnimation(kTriggered, startNode_, nullptr);
        startNode_->setVisible(false);
    } else if (behaviour == "kOverlayBehaviour") {
        character_->detachNode(startNode_);
    }
}

void QVPObjectAssetPowerup::onStartAnimationFinished() {
    if (!startNode_) return;
    startNode_->setVisible(false);
    takeStartNodeOffCharacter();
}

// ---- Kinds --------------------------------------------------------------------

void QVPObjectAssetPowerup::applyMagnet(QVPScreenScene* world) {
    if (world) world->setMagnetActive(true);
}

void QVPObjectAssetPowerup::undoMagnet(QVPScreenScene* world) {
    if (world) world->setMagnetActive(false);
}

void QVPObjectAssetPowerup::applyStrike(QVPScreenScene*) {
    // The strike push goes along x in landscape and along y otherwise.
    const bool landscape = QVModelGeneralSettings::shared()->orientation() == QVModelGeneralSettings::Landscape;
    forEachCharacter([this, landscape](QVPObjectAssetCharacter& character) {
        // Registering this power-up lets undoProtection remove it from the character later.
        character.addActivePowerup(this);
        if (landscape) character.push(kStrikePush, 0.0f);
        else character.push(0.0f, kStrikePush);
    });
}

void QVPObjectAssetPowerup::applyInvincibility(QVPScreenScene*) {
    forEachCharacter([this](QVPObjectAssetCharacter& character) { character.addActivePowerup(this); });
}

void QVPObjectAssetPowerup::undoProtection(QVPScreenScene*) {
    forEachCharacter([this](QVPObjectAssetCharacter& character) { character.removeActivePowerup(this); });
}

void QVPObjectAssetPowerup::applyKillAllEnemies(QVPScreenScene* world) {
    if (world) world->destroyVisibleEnemies();
}

void QVPObjectAssetPowerup::applyCheckpoint(QVPScreenScene* world) {
    if (world) world->saveCheckpoint(worldLayerPosition(), levelSectionId());
}

void QVPObjectAssetPowerup::applyRestartCheckpoint(QVPScreenScene* world) {
    if (world) world->requestAfterTransition(kCheckpointRequest);
}

void QVPObjectAssetPowerup::applyNextCheckpoint(QVPScreenScene* world) {
    // Only sets a flag, which update carries out.
    if (world) nextCheckpointRequest_ = true;
}

void QVPObjectAssetPowerup::applyEndGame(QVPScreenScene* world) {
    if (world) endGameRequest_ = true;
}

void QVPObjectAssetPowerup::applyGameplay(QVPScreenScene* world) {
    auto asset = powerupAsset();
    if (!world || !asset) return;
    QVPGameplaySettings* settings = QVPGameplaySettings::getInstance();
    settings->applyPowerupOverrides(*asset);
    // Set before the physics check, so undoGameplay restores the settings even when the scene has
    // no physics world.
    gameplayApplied_ = true;
    if (b2World* physics = world->getPhysicsWorld()) {
        engine::Vec2 gravity = settings->getGravity();
        physics->SetGravity({gravity.x, gravity.y});
    }
    if (character_) {
        character_->update(0.0f);
        character_->update(0.0f);
    }
}

// Restored even when the world has gone meanwhile, so that the next world starts from the saved values.
void QVPObjectAssetPowerup::undoGameplay(QVPScreenScene* world) {
    // std::exchange makes the restore run at most once per apply.
    if (!std::exchange(gameplayApplied_, false)) return;
    QVPGameplaySettings* settings = QVPGameplaySettings::getInstance();
    settings->restore();
    if (b2World* physics = world ? world->getPhysicsWorld() : nullptr) {
        engine::Vec2 gravity = settings->getGravity();
        physics->SetGravity({gravity.x, gravity.y});
    }
}

// ---- Frame --------------------------------------------------------------------

void QVPObjectAssetPowerup::update(float dt) {
    QVPObjectAsset::update(dt);
    // With no active characters, the start sound fades by one volume unit per second, so a volume
    // of 1 falls silent after one second; it is then deleted.
    if (startSound_ && !input().hasActiveCharacters()) {
        float volume = std::max(0.0f, startSound_->getVolume() - dt);
        if (volume == 0.0f) {
            delete startSound_;
            startSound_ = nullptr;
        } else {
            startSound_->setVolume(volume);
        }
    }
    flyLabel(coinFlight_, dt);
    flyLabel(pointsFlight_, dt);
    // Following and filling start only after idle, so placement is left alone before collection.
    if (state() != kIdle && characterConstraint_ && character_) followCharacter();
    else if (state() != kIdle && screenConstraint_) fillScreen();
    if (state() == kTriggered) {
        // A duration of 5 with 0.5 s frames reaches 0 on the tenth triggered frame, which then
        // sets dying.
        if (remainingDuration_ > 0.0f) remainingDuration_ -= dt;
        if (remainingDuration_ <= 0.0f) setState(kDying);
    }
    QVPScreenScene* world = QVPScreenScene::running();
    // std::exchange clears each request as it reads it, so each request acts once.
    if (std::exchange(nextCheckpointRequest_, false) && world) {
        world->activateNextCheckpoint();
        world->requestAfterTransition(kCheckpointRequest);
    }
    if (std::exchange(endGameRequest_, false) && world) world->exitThroughEndPort();
}

void QVPObjectAssetPowerup::startLabel(Flight& flight, int reward) {
    if (!flight.label) return;
    flight.label->setString(std::to_string(reward));
    flight.label->setVisible(true);
    flight.active = true;
}

void QVPObjectAssetPowerup::flyLabel(Flight& flight, float dt) {
    if (!flight.label || !flight.active) return;
    flight.time += dt;
    const float t = flight.time;
    // x = 60t and y = 60 sin(pi t) - 20t: at t = 0.5 the label sits at (30,50), and at t = 1 at
    // (60,-20), where its opacity reaches 0.
    flight.label->setPosition({kLabelSpeed * t, kLabelSpeed * std::sin(kPi * t) - kLabelSink * t});
    // Clamped, not cut to 8 bits: a long-spent label's time would overflow the conversion.
    flight.label->setOpacity(static_cast<uint8_t>(std::clamp((1.0f - t) * 255.0f, 0.0f, 255.0f)));
    // Past the flight time the label hides, and a dying power-up that was waiting on it is
    // removed. active stays true, so its time keeps growing.
    if (t <= kLabelFlightSeconds) return;
    if (state() == kDying) setState(kRemoved);
    flight.label->setVisible(false);
}

void QVPObjectAssetPowerup::followCharacter() {
    engine::Node* parent = getParent();
    // With no parent, or under the world layer, the character's position is used as it is.
    // Otherwise the position is converted into the parent's space, and the scale is divided by the
    // parent's.
    const bool inLayer = !parent || parent == worldLayer();
    engine::Vec2 at = inLayer ? character_->getPosition()
                              : parent->convertToNodeSpace(character_->convertToWorldSpace(engine::Vec2::ZERO));
    setPosition(at);
    // The body is teleported along with it, converted from points to metres.
    if (b2Body* body = QVPObject::body())
        body->SetTransform({at.x * kMetresPerPoint, at.y * kMetresPerPoint}, body->GetAngle());
    setScaleX(inLayer ? character_->getScaleX() : character_->getScaleX() / parent->getScaleX());
    setScaleY(inLayer ? character_->getScaleY() : character_->getScaleY() / parent->getScaleY());
    // When the character starts dying, the start animation is taken off it and stopped.
    if (character_->state() != kDying || !startNode_) return;
    takeStartNodeOffCharacter();
    startNode_->stop();
    startNode_->removeFromParent();
}

void QVPObjectAssetPowerup::fillScreen() {
    engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Vec2 layer = worldLayer() ? worldLayer()->getPosition() : engine::Vec2::ZERO;
    // Gives the window centre in layer coordinates: a 1024x768 window with the layer at (-300,0)
    // yields (812,384).
    setPosition({window.width * 0.5f - layer.x, window.height * 0.5f - layer.y});
    if (!startNode_) return;
    engine::Rect box = startNode_->getBoundingBox();
    // An empty box would cause a division by zero.
    if (box.size.width <= 0.0f || box.size.height <= 0.0f) return;
    // Fits the node to the window: a 512x256 box in that window gives min(2, 3) = 2.
    setScale(std::min(window.width / box.size.width, window.height / box.size.height));
}

// ---- Visibility ---------------------------------------------------------------

engine::Rect QVPObjectAssetPowerup::worldRect() const {
    // Each power-up measures its own idle node, so larger ones are not culled while on screen.
    if (rect_.size.width == 0.0f && rect_.size.height == 0.0f && idleNode_) {
        // Computed once, from the idle node and the scale at that moment, then cached; a 64x32
        // node at scale (-2,1) gives (-64,-16,128,32).
        engine::Size size = idleNode_->getBoundingBox().size;
        float sx = std::fabs(getScaleX()), sy = std::fabs(getScaleY());
        rect_ = {-size.width * 0.5f * sx, -size.height * 0.5f * sy, size.width * sx, size.height * sy};
    }
    engine::Vec2 at = worldLayerPosition();
    return {rect_.origin.x + at.x, rect_.origin.y + at.y, rect_.size.width, rect_.size.height};
}

void QVPObjectAssetPowerup::setVisible(bool visible) {
    QVPObjectAsset::setVisible(visible);
    if (!visible) {
        if (idleNode_) idleNode_->setVisible(false);
        if (startNode_) startNode_->setVisible(false);
        return;
    }
    // Only one node is shown again: the start node wins when it is a hidden child of this
    // power-up, otherwise the idle node.
    if (startNode_ && startNode_->getParent() == this && !startNode_->isVisible()) {
        startNode_->setVisible(true);
        return;
    }
    if (idleNode_ && idleNode_->getParent() == this && !idleNode_->isVisible()) idleNode_->setVisible(true);
}

bool QVPObjectAssetPowerup::occludesLight() const {
    // Only the visible idle node, with content and still under this power-up, blocks light.
    return idleNode_ && idleNode_->isVisible() && idleNode_->objectCount() > 0 && idleNode_->getParent() == this;
}
