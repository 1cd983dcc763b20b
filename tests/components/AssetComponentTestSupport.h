#pragma once

#include <box2d/box2d.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "components/QVComponent.h"
#include "engine/scene/Node.h"
#include "model/QVModel.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/buttons/QVModelObjectButtonControl.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/QVModelComponent.h"
#include "model/resources/assets/QVModelAsset.h"
#include "objects/ObjectTestSupport.h"
#include "screens/QVPInputController.h"
#include "world3d/QVObjectModelHolder.h"

// A 2D asset with a dynamic body in a world without gravity, its components
// made by the factory from its asset's component models, controls that carry
// their models, actions raised through the input controller, 1/60 s frames.
class AssetComponentTest : public ObjectTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void TearDown() override {
        for (engine::Node* node : controls) node->release();
        ObjectTest::TearDown();
        QVPInputController::destroyInstance();
    }

    // An awake asset at the origin whose asset holds the component models, in order.
    TestAsset* assetWith(std::initializer_list<std::shared_ptr<QVModelComponent>> components,
                         int typeFlags = QVPObject::kUnit) {
        auto placed = placedAsset({0, 0});
        for (const auto& component : components) placed->getAsset()->appendChild(component);
        TestAsset* asset = TestAsset::create(placed);
        asset->setTypeFlags(typeFlags);
        asset->initPhysics(&world, false);
        asset->body()->SetType(b2_dynamicBody);
        asset->wakeUp();
        return asset;
    }

    template <class Component>
    static Component* componentOf(const QVPObject* asset, size_t index = 0) {
        return dynamic_cast<Component*>(asset->components().at(index));
    }

    void frames(QVPObjectAsset* asset, int count = 1) {
        for (int i = 0; i < count; ++i) {
            asset->update(kFrame);
            world.Step(kFrame, 8, 3);
        }
    }

    // A node carrying a model of the class and name, as the screen's controls do.
    template <class Model = QVModelObjectButtonControl>
    engine::Node* control(const std::string& name) {
        engine::Node* node = engine::Node::create();
        node->setUserObject(QVObjectModelHolder::create(QVModel::makeModel<Model>(name)));
        node->retain();
        controls.push_back(node);
        return node;
    }

    static void raise(int action, engine::Node* source) {
        QVPInputController::getInstance()->dispatchKey(source, action, 0);
    }
    static void press(engine::Node* source) { raise(QVPInputController::kActionButtonPress, source); }
    static void release(engine::Node* source) { raise(QVPInputController::kActionButtonRelease, source); }

    // An animation with one image, so that components build a node for it.
    static std::shared_ptr<QVModelAnimation> animationWithImage(float duration = 1.0f) {
        auto animation = QVModel::makeModel<QVModelAnimation>("Look");
        animation->setDuration(duration);
        animation->appendChild(QVModel::makeModel<QVModelObjectImage>("Picture"));
        return animation;
    }

    std::vector<engine::Node*> controls;
};
