/*
 * TestAsset exposes QVPObjectAsset's collision-kind and destroy-type setters and lets a test
 * choose its powerup answer. ObjectTest gives each test a clean model controller and a Box2D world
 * without gravity. It sets gameplay settings to velocity scale 1 and angle direction 0, and copies
 * them before the test so TearDown can restore them.
 */
#pragma once

#include <box2d/box2d.h>

#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "model/QVModel.h"
#include "model/QVModelController.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/resources/assets/QVModelAsset.h"
#include "objects/QVPObjectAsset.h"
#include "screens/QVPGameplaySettings.h"

// An asset object whose kind and movement tests choose.
class TestAsset : public QVPObjectAsset {
public:
    // autorelease hands the new object to the current pool, which TearDown clears.
    static TestAsset* create(const std::shared_ptr<QVModelObject>& model) {
        auto* asset = new TestAsset(model);
        asset->autorelease();
        return asset;
    }
    using QVPObjectAsset::setCollisionKind;
    using QVPObjectAsset::setDestroyType;

    bool hasActivePowerups() const override { return powerups; }
    bool powerups = false;

private:
    explicit TestAsset(const std::shared_ptr<QVModelObject>& model) : QVPObjectAsset(model) {}
};

// Fresh models and a Box2D world without gravity for each test.
class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller->clean();
        QVPGameplaySettings* settings = QVPGameplaySettings::getInstance();
        // The whole settings object is copied by value, so any setting a test changes is undone in
        // TearDown.
        savedSettings = *settings;
        settings->setVelocityScale(1.0f);
        settings->setGameplayAngleDirection(0.0f);
    }
    void TearDown() override {
        // The pool is cleared first, so autoreleased objects go before the models are cleaned and
        // the director is destroyed.
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        *QVPGameplaySettings::getInstance() = savedSettings;
        controller->clean();
        engine::Director::destroyInstance();
    }

    // A placed asset at the position whose asset has a square shape of that side (none for 0).
    std::shared_ptr<QVModelObjectAsset> placedAsset(const engine::Vec2& position, float side = 40.0f) {
        auto asset = QVModel::makeModel<QVModelAsset>("Asset");
        // A side of 0 leaves the asset without a collision shape.
        if (side > 0.0f) asset->ensureCollisionShape({side, side}, engine::Vec2::ZERO);
        auto placed = QVModel::makeModel<QVModelObjectAsset>("Placed");
        placed->setAsset(asset);
        placed->setPosition(position);
        return placed;
    }

    QVModelController* controller = QVModelController::shared();
    b2World world{b2Vec2(0.0f, 0.0f)};
    QVPGameplaySettings savedSettings;
};
