/*
 * Fixture for unit tests. SetUp resets the input controller, widens the deletion margins and
 * retains a camera node. runWorld installs world services whose placement callback moves an object
 * into camera space at its source's place, adds it to the camera with its own z order and sets its
 * world layer. It also starts physics for assets. Helpers build obstacle and unit models and
 * wake-up rules; placedUnit places a unit directly, the way the placement callback does.
 */
#pragma once

#include <memory>
#include <string>

#include "ObjectTestSupport.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/gameplay/QVModelComponentWakeup.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/resources/shapes/QVModelPolygon.h"
#include "objects/QVPObjectAssetUnit.h"
#include "objects/QVPWorldServices.h"
#include "screens/QVPInputController.h"

// Units made from obstacle models, a running world whose placement adds
// objects to a camera node at their source's place, and a clean input controller.
class UnitTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        QVPInputController::getInstance()->reset();
        // Everything near the origin counts as on screen.
        QVPGameplaySettings::getInstance()->setSidesDeletionThreshold(5000.0f);
        QVPGameplaySettings::getInstance()->setBackDeletionThreshold(5000.0f);
        camera = engine::Node::create();
        // The camera is autoreleased by create; the retain keeps it for the whole test, matched in
        // TearDown.
        camera->retain();
    }
    void TearDown() override {
        // Current services are cleared before the camera is released, since the placement callback
        // captures this fixture and uses the camera.
        QVPWorldServices::setCurrent({});
        camera->removeAllChildren();
        camera->release();
        QVPInputController::getInstance()->reset();
        ObjectTest::TearDown();
    }

    void runWorld() {
        QVPWorldServices services;
        services.gameFieldCamera = camera;
        services.physicsWorld = &world;
        services.nodeTransformInSpace = [this](QVPObject* object, engine::Node* source) {
            // With a source node, the object's position is read in the source's space and
            // converted into camera space; without one, the position stays as it is.
            if (source) object->setPosition(camera->convertToNodeSpace(source->convertToWorldSpace(object->getPosition())));
            camera->addChild(object, object->getLocalZOrder());
            object->setWorldLayer(camera);
            // Only asset objects get a physics body in `world`.
            if (auto* asset = dynamic_cast<QVPObjectAsset*>(object)) asset->initPhysics(&world, true);
        };
        QVPWorldServices::setCurrent(services);
    }

    // An obstacle with a square shape and, when asked, idle and death animations.
    std::shared_ptr<QVModelAssetObstacle> obstacle(bool idle = true, bool death = false) {
        auto asset = QVModel::makeModel<QVModelAssetObstacle>("Rock");
        // A 40 by 40 square centred on the asset, so placed units have a body to collide with.
        asset->ensureCollisionShape({40, 40}, engine::Vec2::ZERO);
        if (idle) asset->setIdleAnimation(QVModel::makeModel<QVModelAnimation>("Idle"));
        if (death) {
            auto animation = QVModel::makeModel<QVModelAnimation>("Death");
            asset->attributeAs<QVAttributeAnimation>("Defeated Animation")->setModel(animation);
        }
        return asset;
    }

    std::shared_ptr<QVModelObjectAssetUnit> unitModel(const std::string& objectType,
                                                      std::shared_ptr<QVModelAssetObstacle> asset = nullptr) {
        auto placed = QVModel::makeModel<QVModelObjectAssetUnit>("Unit");
        // Without a given asset each unit gets its own new obstacle with an idle animation.
        placed->setAsset(asset ? asset : obstacle());
        placed->setObjectType(objectType);
        return placed;
    }

    static void setWakeRule(QVModelObjectAssetUnit& unit, const std::string& wake, float wakeDistance,
                            const std::string& sleep = "kNoSleep", float sleepDistance = 0.0f) {
        auto wakeup = QVModel::makeModel<QVModelComponentWakeup>("Wake Up");
        wakeup->attributeAs<QVAttributeStringList>("Wake Up")->setValue(wake, true);
        wakeup->attributeAs<QVAttributeFloat>("Wakeup Distance")->setValue(wakeDistance, true);
        wakeup->attributeAs<QVAttributeStringList>("Sleep")->setValue(sleep, true);
        wakeup->attributeAs<QVAttributeFloat>("Sleep Distance")->setValue(sleepDistance, true);
        // The rule becomes a child component of the unit model.
        unit.appendChild(wakeup);
    }

    // A unit in the camera with its body, as the world places it.
    QVPObjectAssetUnit* placedUnit(const std::shared_ptr<QVModelObjectAssetUnit>& model) {
        QVPObjectAssetUnit* unit = QVPObjectAssetUnit::create(model);
        // The unit is marked as a character part only when its model has a spawner.
        unit->setCharacterPart(model->hasSpawner());
        camera->addChild(unit);
        unit->setWorldLayer(camera);
        // As in runWorld, the body is made after the unit is in the camera and has its world
        // layer.
        unit->initPhysics(&world, true);
        return unit;
    }

    engine::Node* camera = nullptr;
};
