/*
 * Implements the unit's object, movement, collision and destruction types, the defaults an object
 * type brings, and the cached wake-up and spawner children. "Object Type" and "Movement Type" are
 * created by hand at list positions 0 and 1, and the other four rows go through createAll, while a
 * copy binds all six. Changing "Object Type" runs applyObjectTypeDefaults from attributeChanged.
 * The child overrides keep wakeup_ and spawner_ in step with the child list. The wake-up, spawner
 * and obstacle getters read named attributes of those children through QVAttributeLookup, with
 * fallbacks.
 */
#include "model/objects/QVBaseModelObjectAssetUnit.h"

#include <memory>
#include <optional>

#include "model/QVAttributeNames.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/gameplay/QVModelComponentSpawner.h"
#include "model/components/gameplay/QVModelComponentWakeup.h"
#include "model/objects/QVAttributeLookup.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/media/QVModelSound.h"

namespace {

// The settings an object type brings. They are set collision, destruction, movement,
// except where the movement comes first; a bullet also takes a velocity and no spin.
struct ObjectTypeDefaults {
    const char* objectType;
    const char* collision;
    const char* destroy;
    const char* movement;
    // Only the physics row sets this, so its movement type is written before collision and
    // destruction instead of after.
    bool movementFirst = false;
    // Only the two bullet rows carry a velocity; when present, angular velocity is also set to 0.
    std::optional<engine::Vec2> velocity = std::nullopt;
};

// Searched by exact type string and the first match wins. A type not listed here leaves every
// setting as it was.
const ObjectTypeDefaults kObjectTypeDefaults[] = {
    {"kDecorationObjectType", "kNoCollision", "kDestroyNo", "kMovementLinear"},
    {"kPlatformObjectType", "kCharacterCollision", "kDestroyNo", "kMovementLinear"},
    {"kPhysicsObjectType", "kCharacterCollision", "kDestroyNo", "kMovementPhysics", true},
    {"kEnemyObjectType", "kCharacterCollision", "kDestroyCollision", "kMovementLinear"},
    {"kBulletObjectType", "kNoCollision", "kDestroyCollision", "kMovementLinear", false, engine::Vec2(-20.0f, 0.0f)},
    {"kBulletCharacterObjectType", "kNoCollision", "kDestroyEnemyCollision", "kMovementLinear", false,
     engine::Vec2(20.0f, 0.0f)},
    {"kWheelObjectType", "kCharacterCollision", "kDestroyNo", "kMovementPhysics"},
};

// Fallback texts returned by reference from the rule getters, so they live at namespace scope.
const std::string kNoWakeup = "kNoWakeup";
const std::string kNoSleep = "kNoSleep";

void setText(QVAttributeStringList* attribute, const std::string& text) {
    if (attribute) attribute->setValue(text);
}

// Made without an owner and placed at that index of the model's list.
QVAttributeStringList* insertText(QVModel& model, const std::string& name, int index) {
    // The unique_ptr frees the attribute only if addAttribute throws. Otherwise it is released and
    // the raw pointer is returned, so nothing here deletes it.
    auto attribute = std::make_unique<QVAttributeStringList>(name, nullptr);
    model.addAttribute(attribute.get(), index);
    return attribute.release();
}

}  // namespace

// "Object Type" and "Movement Type" are made first and stand ahead of "Name" in the list
// and the records.
const QVAttributeRow QVBaseModelObjectAssetUnit::kAttributes[] = {
    {"Object Type", &QVBaseModelObjectAssetUnit::objectType_},
    {"Movement Type", &QVBaseModelObjectAssetUnit::movementType_},
    {"Linear Velocity", &QVBaseModelObjectAssetUnit::linearVelocity_, {}, {}, QVVariance::Yes},
    {"Angular Velocity", &QVBaseModelObjectAssetUnit::angularVelocity_, {}, {}, QVVariance::Yes},
    {"Collision Type", &QVBaseModelObjectAssetUnit::collisionType_},
    {"Destroy Type", &QVBaseModelObjectAssetUnit::destroyType_},
};

QVBaseModelObjectAssetUnit::QVBaseModelObjectAssetUnit(const std::string& name) : QVModelObjectAsset(name) {
    // Indices 0 and 1 put these two ahead of the attributes the base constructor already added.
    objectType_ = insertText(*this, "Object Type"_name, 0);
    movementType_ = insertText(*this, "Movement Type"_name, 1);
    // subspan(2) skips the two rows made just above so they are not created a second time.
    QVAttributeRow::createAll(*this, std::span(kAttributes).subspan(2));
}

QVBaseModelObjectAssetUnit::QVBaseModelObjectAssetUnit(const QVBaseModelObjectAssetUnit& source)
    : QVModelObjectAsset(source) {
    // A copy binds all six rows, including the two that the name constructor inserted by hand.
    QVAttributeRow::bindAll(*this, kAttributes);
}

void QVBaseModelObjectAssetUnit::attributeChanged(QVBaseAttribute* attribute, int changeKind) {
    // The base hears of the change first; only then are the type defaults written.
    QVModelObjectAsset::attributeChanged(attribute, changeKind);
    // Setting "kBulletObjectType" writes kNoCollision, kDestroyCollision and kMovementLinear, a
    // linear velocity of (-20, 0) and an angular velocity of 0. Those writes touch other
    // attributes, so this test stops them from re-running the defaults.
    if (attribute && attribute == objectType_) applyObjectTypeDefaults();
}

void QVBaseModelObjectAssetUnit::applyObjectTypeDefaults() {
    const std::string& type = getObjectType();
    for (const ObjectTypeDefaults& defaults : kObjectTypeDefaults) {
        if (type != defaults.objectType) continue;
        // For the physics type, movement is set before collision and destruction; every other type
        // sets it last.
        if (defaults.movementFirst) setMovementType(defaults.movement);
        setCollisionType(defaults.collision);
        setDestroyType(defaults.destroy);
        if (!defaults.movementFirst) setMovementType(defaults.movement);
        if (defaults.velocity) {
            setLinearVelocity(*defaults.velocity);
            setAngularVelocity(0.0f);
        }
        // Stops at the first matching row.
        return;
    }
}

// --- Children ---

void QVBaseModelObjectAssetUnit::addChild(const std::shared_ptr<QVModel>& child) {
    QVModelObjectAsset::addChild(child);
    // The wake-up test comes first, and a later child of the same kind replaces the cached one.
    if (auto wakeup = modelCast<QVModelComponentWakeup>(child)) wakeup_ = std::move(wakeup);
    else if (auto spawner = modelCast<QVModelComponentSpawner>(child)) spawner_ = std::move(spawner);
}

void QVBaseModelObjectAssetUnit::removeChild(const std::shared_ptr<QVModel>& child) {
    QVModelObjectAsset::removeChild(child);
    // The cache is cleared only when the removed child is the cached one itself.
    if (child && child == wakeup_) wakeup_.reset();
    if (child && child == spawner_) spawner_.reset();
}

void QVBaseModelObjectAssetUnit::removeAllChildren(int argument) {
    QVModelObjectAsset::removeAllChildren(argument);
    // Both caches are cleared whatever the argument is.
    wakeup_.reset();
    spawner_.reset();
}

// --- Own settings ---

const std::string& QVBaseModelObjectAssetUnit::getObjectType() const { return objectType_ ? objectType_->value() : QVAttributeLookup::emptyText(); }
// Each text getter answers the shared empty text when its attribute pointer is unset.
const std::string& QVBaseModelObjectAssetUnit::getMovementType() const { return movementType_ ? movementType_->value() : QVAttributeLookup::emptyText(); }
const std::string& QVBaseModelObjectAssetUnit::getCollisionType() const { return collisionType_ ? collisionType_->value() : QVAttributeLookup::emptyText(); }
const std::string& QVBaseModelObjectAssetUnit::getDestroyType() const { return destroyType_ ? destroyType_->value() : QVAttributeLookup::emptyText(); }

engine::Vec2 QVBaseModelObjectAssetUnit::getLinearVelocity() const {
    return linearVelocity_ ? linearVelocity_->value() : engine::Vec2::ZERO;
}

engine::Vec2 QVBaseModelObjectAssetUnit::getLinearVelocityVariable() const {
    return linearVelocity_ ? linearVelocity_->variableValue() : engine::Vec2::ZERO;
}

float QVBaseModelObjectAssetUnit::getAngularVelocity() const { return angularVelocity_ ? angularVelocity_->value() : 0.0f; }

float QVBaseModelObjectAssetUnit::getAngularVelocityVariable() const {
    return angularVelocity_ ? angularVelocity_->variableValue() : 0.0f;
}

void QVBaseModelObjectAssetUnit::setObjectType(const std::string& type) { setText(objectType_, type); }
void QVBaseModelObjectAssetUnit::setMovementType(const std::string& type) { setText(movementType_, type); }
void QVBaseModelObjectAssetUnit::setCollisionType(const std::string& type) { setText(collisionType_, type); }
void QVBaseModelObjectAssetUnit::setDestroyType(const std::string& type) { setText(destroyType_, type); }

void QVBaseModelObjectAssetUnit::setLinearVelocity(const engine::Vec2& velocity) {
    if (linearVelocity_) linearVelocity_->setValue(velocity);
}

void QVBaseModelObjectAssetUnit::setAngularVelocity(float velocity) {
    if (angularVelocity_) angularVelocity_->setValue(velocity);
}

// --- The obstacle asset ---

std::shared_ptr<QVModelAssetObstacle> QVBaseModelObjectAssetUnit::getObstacleAsset() const {
    // Null when the asset is not an obstacle asset, which leaves every obstacle getter below
    // without a source.
    return modelCast<QVModelAssetObstacle>(getAsset());
}

std::shared_ptr<QVModelAnimation> QVBaseModelObjectAssetUnit::getIdleAnimation() const {
    return QVAttributeLookup::referenced<QVModelAnimation>(getObstacleAsset().get(), "Idle Animation");
}

std::shared_ptr<QVModelAnimation> QVBaseModelObjectAssetUnit::getDefeatedAnimation() const {
    return QVAttributeLookup::referenced<QVModelAnimation>(getObstacleAsset().get(), "Defeated Animation");
}

std::shared_ptr<QVModelSound> QVBaseModelObjectAssetUnit::getIdleSound() const {
    return QVAttributeLookup::referenced<QVModelSound>(getObstacleAsset().get(), "Idle Sound");
}

std::shared_ptr<QVModelSound> QVBaseModelObjectAssetUnit::getDeathSound() const {
    return QVAttributeLookup::referenced<QVModelSound>(getObstacleAsset().get(), "Death Sound");
}

std::shared_ptr<QVModelSound> QVBaseModelObjectAssetUnit::getWakeUpSound() const {
    return QVAttributeLookup::referenced<QVModelSound>(getObstacleAsset().get(), "WakeUp Sound");
}

// --- Wake-up and spawner children ---

const std::string& QVBaseModelObjectAssetUnit::getWakeupRule() const {
    // "kNoWakeup" is the fallback passed to the lookup, used when there is no wake-up child to
    // read.
    return QVAttributeLookup::textValue(wakeup_.get(), "Wake Up", kNoWakeup);
}

float QVBaseModelObjectAssetUnit::getWakeupDistance() const {
    return QVAttributeLookup::floatValue(wakeup_.get(), "Wakeup Distance");
}

const std::string& QVBaseModelObjectAssetUnit::getSleepRule() const {
    return QVAttributeLookup::textValue(wakeup_.get(), "Sleep", kNoSleep);
}

float QVBaseModelObjectAssetUnit::getSleepDistance() const { return QVAttributeLookup::floatValue(wakeup_.get(), "Sleep Distance"); }

float QVBaseModelObjectAssetUnit::getSpawnRate() const {
    // Answers 1 when there is no spawner child or no "Spawn Rate" attribute. Otherwise it reads
    // randomizedValue, so two calls can answer different rates.
    if (!spawner_) return 1.0f;
    const QVAttributeFloat* rate = QVAttributeLookup::floatAttribute(spawner_.get(), "Spawn Rate");
    return rate ? rate->randomizedValue() : 1.0f;
}

const std::string& QVBaseModelObjectAssetUnit::getSpawnAction() const {
    return QVAttributeLookup::textValue(spawner_.get(), "Spawn Action");
}

void QVBaseModelObjectAssetUnit::setSpawnAction(const std::string& action) {
    // Does nothing when there is no spawner child or it has no "Spawn Action" text.
    if (QVAttributeString* attribute = QVAttributeLookup::textAttribute(spawner_.get(), "Spawn Action")) attribute->setValue(action);
}

void QVBaseModelObjectAssetUnit::setSpawnRate(float rate) {
    if (QVAttributeFloat* attribute = QVAttributeLookup::floatAttribute(spawner_.get(), "Spawn Rate")) attribute->setValue(rate);
}

void QVBaseModelObjectAssetUnit::setSpawnerEnabled(bool enabled) {
    if (!enabled) {
        // A new shared_ptr is passed so that the argument stays valid even if spawner_ is reset
        // while the child is erased.
        if (spawner_) eraseChild(std::shared_ptr<QVModel>(spawner_));
        return;
    }
    // hasSpawner tests spawner_, so enabling twice adds only one spawner.
    if (hasSpawner()) return;
    std::shared_ptr<QVModel> spawner = QVModelComponentSpawner::create();
    // The new spawner is registered with the shared controller before it is appended as a child.
    QVModelController::shared()->addModel(spawner, -1);
    appendChild(spawner);
}
