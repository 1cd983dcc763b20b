#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <string>

#include "components/QVComponentCollision.h"
#include "components/QVComponentFactory.h"
#include "components/QVComponentPhysics3D.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/physics/QVModelComponentCollision.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "world3d/WorldTestSupport.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/physics/QVDiscreteDynamicsWorld.h"
#include "world3d/physics/QVPhysicsOwner.h"

// One world step of the tests.
inline constexpr float kPhysicsTestStep = 1.0f / 60.0f;
// What the test bodies meet: dynamic, static and sensor groups, never the aimed bit.
inline constexpr int kBodyMask = 1 | 2 | 4;

// A static sphere in a Bullet world with its owner record, which the broadphase
// reads as soon as the body is added; the sphere leaves the world with itself.
struct StaticSphere {
    StaticSphere(btDiscreteDynamicsWorld* world, const QVPhysicsOwner& record, const btVector3& at, float radius,
                 int group, int mask)
        : world(world), owner(record), shape(radius), body(0.0f, nullptr, &shape) {
        body.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        body.setUserPointer(&owner);
        world->addRigidBody(&body, group, mask);
    }
    ~StaticSphere() { world->removeRigidBody(&body); }

    btDiscreteDynamicsWorld* world;
    QVPhysicsOwner owner;
    btSphereShape shape;
    btRigidBody body;
};

// Rigid-body components record their contacts.
class ContactProbe : public QVComponentPhysics3D {
public:
    void onContact(const QVPhysicsOwner& other, btPersistentManifold*) override { contacts.push_back(&other); }
    std::vector<const QVPhysicsOwner*> contacts;
};

// A world whose asset entities may carry rigid-body and collision components.
class PhysicsWorldTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        QVComponentFactory::addKind(QVModelComponentPhysics3D::staticTypeId(), []() -> QVComponent* { return new ContactProbe(); });
        QVComponentFactory::addKind(QVModelComponentCollision::staticTypeId(), []() -> QVComponent* { return new QVComponentCollision(); });
    }
    void TearDown() override {
        QVComponentFactory::removeKind(QVModelComponentPhysics3D::staticTypeId());
        QVComponentFactory::removeKind(QVModelComponentCollision::staticTypeId());
        WorldTest::TearDown();
    }

    // An entity of a new asset of that name whose asset has a dynamic rigid-body component.
    std::shared_ptr<QVModelEntityAsset> addBodyEntity(QVModel& parent, const std::string& assetName) {
        auto asset = registered<QVModelAssetObstacle>(assetName);
        auto physics = QVModel::makeModel<QVModelComponentPhysics3D>(assetName + " body");
        physics->attributeAs<QVAttributeStringList>("Object Type")->setValue("kDynamic", true);
        asset->appendChild(physics);
        auto entity = QVModel::makeModel<QVModelEntityAsset>("", asset);
        controller->addModel(entity);
        parent.appendChild(entity);
        return entity;
    }

    // A collision component of that shape and filter text on a new entity of its own asset.
    std::shared_ptr<QVModelEntityAsset> addSensorEntity(QVModel& parent, const std::string& filter,
                                                         const engine::Vec3& scale = {1.0f, 1.0f, 1.0f}) {
        auto asset = registered<QVModelAssetObstacle>("Sensor asset");
        auto entity = QVModel::makeModel<QVModelEntityAsset>("", asset);
        controller->addModel(entity);
        auto collision = QVModel::makeModel<QVModelComponentCollision>("sensor");
        collision->attributeAs<QVAttributeStringList>("Collision Shape")->setValue("kSphereShape", true);
        collision->attributeAs<QVAttributeStringList>("Affected Asset")->setValue(filter, true);
        collision->attributeAs<QVAttributeVector3D>("Scale")->setValue(scale, true);
        collision->attributeAs<QVAttributeBool>("Enabled")->setValue(true, true);
        entity->appendChild(collision);
        parent.appendChild(entity);
        return entity;
    }

    // A scene of two body entities of the assets "First" and "Second" and a sensor that meets all kinds.
    std::shared_ptr<QVModelScene> addTwoBodiesAndASensor() {
        auto scene = addScene("World");
        firstModel = addBodyEntity(*scene, "First");
        secondModel = addBodyEntity(*scene, "Second");
        sensorModel = addSensorEntity(*scene, "0");
        return scene;
    }

    static QVEntityAssetCc* entityOf(const QVScreenScene3D& world, const std::shared_ptr<QVModelEntityAsset>& model) {
        for (QVEntityCc* entity : world.entities())
            if (entity->getModel() == model) return static_cast<QVEntityAssetCc*>(entity);
        return nullptr;
    }

    template <class T>
    static T* componentOf(const QVScreenScene3D& world, const std::shared_ptr<QVModelEntityAsset>& model) {
        QVEntityAssetCc* entity = entityOf(world, model);
        if (!entity) return nullptr;
        for (QVComponent* component : entity->components())
            if (auto* found = dynamic_cast<T*>(component)) return found;
        return nullptr;
    }

    std::shared_ptr<QVModelEntityAsset> firstModel, secondModel, sensorModel;
};
