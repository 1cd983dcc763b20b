#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <string>

#include "ScreenTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "model/objects/screens/QVNodeScene.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/assets/QVModelAsset.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/assets/QVModelAssetPowerup.h"
#include "objects/QVPWorldServices.h"
#include "screens/QVPGameFieldCamera.h"
#include "screens/QVPGameplaySettings.h"
#include "screens/QVPInputController.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreen.h"
#include "screens/QVPScreenScene.h"

// A 2D world on a registered screen-scene model keyed "Field" without
// gravity, its sections made by the test before the world; the gameplay
// settings, the navigation and the input controller's records are put back
// afterwards.
class World2DTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped()) return;
        savedSettings = *QVPGameplaySettings::getInstance();
        field = registered<QVModelScreenScene>("Field");
        field->keyAttribute()->setValue("Field", true);
        field->gravityAttribute()->setValue(engine::Vec2::ZERO, true);
    }

    void TearDown() override {
        if (world) world->release();
        world = nullptr;
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        QVPInputController::getInstance()->reset();
        QVPInputController::getInstance()->clearLinkers();
        QVPNavigationController::destroyInstance();
        *QVPGameplaySettings::getInstance() = savedSettings;
        ScreenTest::TearDown();
    }

    // The world made current in the navigation, built, retained until the test ends.
    QVPScreenScene* makeWorld() {
        QVPNavigationController::getInstance()->enterWorld("Field", QVPNavigationController::kRestoreScores);
        world = QVPScreenScene::create();
        world->retain();
        return world;
    }

    // Shows the world node as the UI controller does and answers the world it runs, or null.
    QVPScreenScene* enterField(const std::shared_ptr<QVNodeScene>& node) {
        QVPScreenScene::installWorldSceneCreator();
        QVPScreenUiController::getInstance()->navigateTo(node);
        frames(1);
        return dynamic_cast<QVPScreenScene*>(QVPScreen::runningScreenScene());
    }

    // A registered character "Hero" on a 40 x 40 asset of its own.
    std::shared_ptr<QVModelObjectAssetCharacter> placedHero() {
        auto asset = registered<QVModelAssetCharacter>("Hero");
        asset->ensureCollisionShape({40, 40}, engine::Vec2::ZERO);
        auto placed = registered<QVModelObjectAssetCharacter>("Hero");
        placed->setAsset(asset);
        return placed;
    }

    std::shared_ptr<QVModelLevelSection> addSection(const std::string& name, float start = 0.0f, float end = -1.0f,
                                                    float width = 1000.0f) {
        auto section = registered<QVModelLevelSection>(name);
        section->startDistanceAttribute()->setValue(start, true);
        section->endDistanceAttribute()->setValue(end, true);
        section->widthAttribute()->setValue(width, true);
        field->appendChild(section);
        return section;
    }

    std::shared_ptr<QVModelObjectLabel> addLabel(QVModel& section, const engine::Vec2& position = {100, 100}) {
        auto label = registered<QVModelObjectLabel>("Label");
        label->setPosition(position);
        section.appendChild(label);
        return label;
    }

    // A power-up always made, with a square collision shape and an (empty) idle
    // animation, without which it would have no body.
    std::shared_ptr<QVModelObjectAssetPowerup> addBox(QVModel& section, const engine::Vec2& position,
                                                      const std::string& kind = "") {
        auto asset = registered<QVModelAssetPowerup>("Box Asset");
        asset->ensureCollisionShape({40, 40}, engine::Vec2::ZERO);
        asset->attributeAs<QVAttributeAnimation>("Idle Animation")->setModel(registered<QVModelAnimation>("Box Look"));
        asset->attributeAs<QVAttributeFloat>("Appearance Chance")->setValue(100.0f, true);
        if (!kind.empty()) asset->attributeAs<QVAttributeStringList>("Powerup Type")->setValue(kind, true);
        auto placed = registered<QVModelObjectAssetPowerup>("Box");
        placed->setAsset(asset);
        placed->setPosition(position);
        section.appendChild(placed);
        return placed;
    }

    // A free square body that joints hold: a character, as power-ups move
    // linearly (a linker only follows them) and units are not made here.
    std::shared_ptr<QVModelObjectAssetCharacter> addCrate(QVModel& section, const engine::Vec2& position) {
        auto asset = registered<QVModelAsset>("Crate Asset");
        asset->ensureCollisionShape({40, 40}, engine::Vec2::ZERO);
        auto placed = registered<QVModelObjectAssetCharacter>("Crate");
        placed->setAsset(asset);
        placed->setPosition(position);
        section.appendChild(placed);
        return placed;
    }

    std::shared_ptr<QVModelScreenScene> field;
    QVPScreenScene* world = nullptr;
    QVPGameplaySettings savedSettings;
};
