/*
 * Checks the shared entity behaviour through QVEntityAssetCc built from a bare asset-entity model:
 * node position at fifty times the model position, Euler rotation order, hiding, the looped
 * animation clock, removal listeners, linked entities and the physics transform. Models are
 * changed after the entity exists to show that changes reach the node without another call. Tests
 * that need an entity to be destroyed retain it, release it, and then clear the current
 * autorelease pool, which drops the reference held by create().
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "engine/base/AutoreleasePool.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeInt.h"

#include "model/components/QVModelEntityAsset.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "world3d/entities/QVEntityAssetCc.h"

namespace {

// Each test gets a fresh model with no parent, so no state is shared between cases.
std::shared_ptr<QVModelEntityAsset> entityModel() { return QVModel::makeModel<QVModelEntityAsset>("", nullptr); }

// The node's axis turned into the parent's frame.
engine::Vec3 turned(const engine::Node& node, const engine::Vec3& axis) {
    return engine::Mat4::createRotation(node.getRotationQuat()).transformVector(axis);
}

// Per-component comparison with a tolerance of 1e-5.
void expectNear(const engine::Vec3& actual, const engine::Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

}  // namespace

TEST(EntityBase, PlacesTheNodeFiftyTimesTheModelPosition) {
    auto model = entityModel();
    model->setPosition(engine::Vec3(1.0f, 2.0f, 3.0f));
    QVEntityAssetCc* entity = QVEntityAssetCc::create(model, nullptr);
    expectNear(entity->getPosition3D(), engine::Vec3(50.0f, 100.0f, 150.0f));
    model->setPosition(engine::Vec3(-1.0f, 0.0f, 0.5f));
    // Moving the model after creation updates the node at once: (-1, 0, 0.5) times 50 gives (-50,
    // 0, 25).
    expectNear(entity->getPosition3D(), engine::Vec3(-50.0f, 0.0f, 25.0f));
}

TEST(EntityBase, TurnsByEulerAnglesZThenXThenY) {
    struct Case {
        engine::Vec3 rotation;
        engine::Vec3 axis;
        engine::Vec3 expected;
    };
    // Z is applied first, then X, then Y. With (90, 0, 90), Z turns X into Y and X then turns Y
    // into Z. With (90, 90, 0), X turns Z into -Y, and Y leaves -Y where it is.
    const Case cases[] = {
        {{90, 0, 0}, engine::Vec3::UNIT_Y, engine::Vec3::UNIT_Z},
        {{90, 0, 90}, engine::Vec3::UNIT_X, engine::Vec3::UNIT_Z},
        {{90, 90, 0}, engine::Vec3::UNIT_Z, -engine::Vec3::UNIT_Y},
    };
    for (const Case& c : cases) {
        auto model = entityModel();
        model->setRotation(c.rotation);
        QVEntityAssetCc* entity = QVEntityAssetCc::create(model, nullptr);
        expectNear(turned(*entity, c.axis), c.expected);
    }
}

TEST(EntityBase, HidesWithTheModel) {
    auto model = entityModel();
    QVEntityAssetCc* entity = QVEntityAssetCc::create(model, nullptr);
    model->attributeAs<QVAttributeBool>("Hidden")->setValue(true);
    EXPECT_FALSE(entity->isVisible());
}

TEST(EntityBase, ALoopedClockGoesBackByTheDurationInFramesOfAThirtieth) {
    auto model = entityModel();
    // The duration of 30 is in frames of a thirtieth, so one loop lasts 1 unit of animation time.
    // The position key at time 1.0 makes the entity animated.
    model->attributeAs<QVAttributeInt>("Duration")->setValue(30, true);
    model->attributeAs<QVAttributeBool>("Looped")->setValue(true, true);
    model->addPositionKey(engine::Vec3(1.0f, 0.0f, 0.0f), 1.0f);
    QVEntityAssetCc* entity = QVEntityAssetCc::create(model, nullptr);
    ASSERT_TRUE(entity->isAnimated());
    // Ninety steps of 1/60 add up to 1.5, so the clock can only stay below 1 if it wraps back by
    // the loop length.
    for (int step = 0; step < 90; ++step) {
        // The qualified call runs the base QVEntityCc update and skips any override in
        // QVEntityAssetCc.
        entity->QVEntityCc::update(1.0f / 60.0f);
        EXPECT_LT(entity->animationTime(), 1.0f);
    }
}

TEST(EntityBase, CallsEachRemovalListenerOnceUnlessErased) {
    int first = 0;
    int second = 0;
    int erased = 0;
    {
        QVEntityAssetCc* entity = QVEntityAssetCc::create(entityModel(), nullptr);
        entity->retain();
        // The keys serve only as distinct addresses that identify each listener.
        int key1 = 0, key2 = 0, key3 = 0;
        entity->addRemovalListener(&key1, [&](QVEntityCc*) { ++first; });
        entity->addRemovalListener(&key2, [&](QVEntityCc*) { ++second; });
        entity->addRemovalListener(&key3, [&](QVEntityCc*) { ++erased; });
        // Only the listener registered under key3 is removed; the other two must still fire.
        entity->removeListeners(&key3);
        entity->release();
    }
    // Clearing the pool frees the entity, which fires each remaining removal listener exactly
    // once.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(erased, 0);
}

TEST(EntityBase, ALinkedEntityLeavesTheOthersListWhenDestroyed) {
    QVEntityAssetCc* a = QVEntityAssetCc::create(entityModel(), nullptr);
    QVEntityAssetCc* b = QVEntityAssetCc::create(entityModel(), nullptr);
    a->retain();
    b->retain();
    // The link goes both ways, so destroying b must also take it out of a's list.
    a->addLinkedEntity(b);
    b->addLinkedEntity(a);
    b->release();
    // b is freed here while a stays alive through its extra retain.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_TRUE(a->getLinkedEntities().empty());
    a->release();
}

TEST(EntityBase, APhysicsTransformWithAZeroScaleUsesTheLocalRotation) {
    auto model = entityModel();
    model->setPosition(engine::Vec3(2.0f, 0.0f, 0.0f));
    model->setRotation(engine::Vec3(0.0f, 90.0f, 0.0f));
    QVEntityAssetCc* entity = QVEntityAssetCc::create(model, nullptr);
    entity->setScaleX(0.0f);
    const btTransform transform = entity->getPhysicsTransform(false);
    // The origin is 2, which is the model position and not the node's 100.
    EXPECT_NEAR(transform.getOrigin().x(), 2.0f, 1e-5f);
    const btVector3 x = transform.getBasis() * btVector3(1, 0, 0);
    // A rotation of 90 about Y turns X into -Z. With the scale at zero, the basis is taken from
    // the local rotation.
    EXPECT_NEAR(x.z(), -1.0f, 1e-5f);
    entity->setScaleX(2.0f);
    const btVector3 scaled = entity->getPhysicsTransform(false).getBasis() * btVector3(1, 0, 0);
    // With a scale of 2, the basis is still unit length.
    EXPECT_NEAR(scaled.length(), 1.0f, 1e-5f) << "the scale is taken out";
    const btVector3 none = entity->getPhysicsTransform(true).getBasis() * btVector3(1, 0, 0);
    // With true, the basis leaves X on X.
    EXPECT_NEAR(none.x(), 1.0f, 1e-5f);
}
