/*
 * Tests the unit object's rules. Choosing an object type fills in its movement, collision,
 * destruction and velocity settings, in a fixed order and with events only for values that change.
 * Loading a record keeps the stored values instead of reapplying those defaults. The test also
 * checks the settings the unit takes from its wakeup and spawner children. The unit caches the
 * newest child whose type id is exactly the spawner's. The test checks that cache through
 * enabling, erasing, clearing and cloning. The fixture makes a fresh unit for each test and
 * removes the consumer only if listen() attached it.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/QVRandom.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/gameplay/QVModelComponentSpawner.h"
#include "model/components/gameplay/QVModelComponentWakeup.h"
#include "model/objects/ObjectTestSupport.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "support/ControllerTest.h"

namespace {

// A component class derived from the spawner, which the unit does not take for one.
class DerivedSpawner : public QVModelComponentSpawner {
public:
    DerivedSpawner() : QVModelComponentSpawner("Derived") {}
    // Returning its own type id is what keeps the unit from caching this class as a spawner.
    QVTypeId typeId() const override { return qvTypeIdOf<DerivedSpawner>(); }
};

class ModelObjectAssetUnit : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        unit = std::static_pointer_cast<QVModelObjectAssetUnit>(QVModelObjectAssetUnit::create());
    }
    void TearDown() override {
        // The consumer is removed before the base teardown, and only if it was added.
        if (listening) unit->removeConsumer(&consumer);
        ControllerTest::TearDown();
    }

    void listen() {
        unit->addConsumer(&consumer);
        listening = true;
    }
    // A named float attribute of a component, made when its class does not declare it.
    static QVAttributeFloat* floatOf(QVModel& model, const char* name) {
        if (!model.hasAttribute(name)) new QVAttributeFloat(name, &model);
        return model.attributeAs<QVAttributeFloat>(name);
    }
    static QVAttributeStringList* textOf(QVModel& model, const char* name) {
        if (!model.hasAttribute(name)) new QVAttributeStringList(name, &model);
        return model.attributeAs<QVAttributeStringList>(name);
    }

    std::shared_ptr<QVModelObjectAssetUnit> unit;
    RecordingConsumer consumer;
    bool listening = false;
};

}  // namespace

TEST_F(ModelObjectAssetUnit, PhysicsTypeSetsMovementCollisionAndDestructionInThatOrder) {
    // Each preset differs from what the physics type chooses, so every setting changes and sends
    // an event.
    unit->setMovementType("kMovementLinear");
    unit->setCollisionType("kNoCollision");
    unit->setDestroyType("kDestroyCollision");
    listen();
    unit->setObjectType("kPhysicsObjectType");
    // The events are expected in this order: object type, then movement, collision and destroy.
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"attribute Object Type 0", "attribute Movement Type 0",
                                                         "attribute Collision Type 0", "attribute Destroy Type 0"}));
    EXPECT_EQ(unit->getMovementType(), "kMovementPhysics");
    EXPECT_EQ(unit->getCollisionType(), "kCharacterCollision");
    EXPECT_EQ(unit->getDestroyType(), "kDestroyNo");
}

TEST_F(ModelObjectAssetUnit, SettingsThatAlreadyHoldTheirDefaultSendNothing) {
    // These two already equal what the wheel type chooses, so they send nothing. Only the object
    // type and movement events remain.
    unit->setCollisionType("kCharacterCollision");
    unit->setDestroyType("kDestroyNo");
    listen();
    unit->setObjectType("kWheelObjectType");
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"attribute Object Type 0", "attribute Movement Type 0"}));
}

namespace {

struct TypeCase {
    const char* objectType;
    const char* collision;
    const char* destroy;
    const char* movement;
    engine::Vec2 velocity;
};

// Each row gives the settings expected after choosing the type, starting from "c", "d", "m", a
// velocity of (5, 6) and an angular velocity of 3. The two bullet types replace the velocity:
// kBulletObjectType gives (-20, 0). An unknown type changes nothing.
const TypeCase kTypes[] = {
    {"kDecorationObjectType", "kNoCollision", "kDestroyNo", "kMovementLinear", {5, 6}},
    {"kPlatformObjectType", "kCharacterCollision", "kDestroyNo", "kMovementLinear", {5, 6}},
    {"kPhysicsObjectType", "kCharacterCollision", "kDestroyNo", "kMovementPhysics", {5, 6}},
    {"kEnemyObjectType", "kCharacterCollision", "kDestroyCollision", "kMovementLinear", {5, 6}},
    {"kBulletObjectType", "kNoCollision", "kDestroyCollision", "kMovementLinear", {-20, 0}},
    {"kBulletCharacterObjectType", "kNoCollision", "kDestroyEnemyCollision", "kMovementLinear", {20, 0}},
    {"kWheelObjectType", "kCharacterCollision", "kDestroyNo", "kMovementPhysics", {5, 6}},
    {"kSomethingElse", "c", "d", "m", {5, 6}},
};

class ObjectTypeDefaults : public ::testing::TestWithParam<TypeCase> {};

}  // namespace

TEST_P(ObjectTypeDefaults, ChoosingATypeFillsInItsSettings) {
    // This fixture does not derive from ControllerTest, so it clears the shared controller itself.
    QVModelController::shared()->clean();
    auto unit = std::static_pointer_cast<QVModelObjectAssetUnit>(QVModelObjectAssetUnit::create());
    unit->setCollisionType("c");
    unit->setDestroyType("d");
    unit->setMovementType("m");
    unit->setLinearVelocity(engine::Vec2(5, 6));
    unit->setAngularVelocity(3.0f);
    const TypeCase& c = GetParam();
    unit->setObjectType(c.objectType);
    EXPECT_EQ(unit->getCollisionType(), c.collision);
    EXPECT_EQ(unit->getDestroyType(), c.destroy);
    EXPECT_EQ(unit->getMovementType(), c.movement);
    EXPECT_EQ(unit->getLinearVelocity(), c.velocity);
    // The angular velocity should stay at 3 only for the types that keep the (5, 6) velocity. The
    // bullet types reset it to 0.
    EXPECT_FLOAT_EQ(unit->getAngularVelocity(), c.velocity == engine::Vec2(5, 6) ? 3.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(EveryType, ObjectTypeDefaults, ::testing::ValuesIn(kTypes),
                         [](const ::testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.objectType); });

TEST_F(ModelObjectAssetUnit, LoadingDoesNotApplyTheTypeDefaults) {
    // The bullet type sets the velocity to (-20, 0), and the next line overrides it. If loading
    // reapplied the type defaults, the loaded unit would show (-20, 0) again.
    unit->setObjectType("kBulletObjectType");
    unit->setLinearVelocity(engine::Vec2(-35.0f, 5.0f));
    installKeysOf({unit});
    const std::string bytes = recordBytes([&](QVMessagePackMap& map) { unit->pack(map); });
    // The handle keeps the unpacked object alive while the record's entries point into it.
    msgpack::object_handle handle = msgpack::unpack(bytes.data(), bytes.size());
    QVMessagePackMap record;
    record.addEntries(handle.get());

    auto loaded = std::static_pointer_cast<QVModelObjectAssetUnit>(QVModelObjectAssetUnit::create());
    loaded->unpack(record);
    EXPECT_EQ(loaded->getObjectType(), "kBulletObjectType");
    EXPECT_EQ(loaded->getLinearVelocity(), engine::Vec2(-35.0f, 5.0f));
}

TEST_F(ModelObjectAssetUnit, WithoutChildrenTheRulesAndRatesAreTheDefaults) {
    EXPECT_EQ(unit->getWakeupRule(), "kNoWakeup");
    EXPECT_EQ(unit->getSleepRule(), "kNoSleep");
    EXPECT_FLOAT_EQ(unit->getWakeupDistance(), 0.0f);
    EXPECT_FLOAT_EQ(unit->getSleepDistance(), 0.0f);
    EXPECT_FALSE(unit->hasSpawner());
    EXPECT_FLOAT_EQ(unit->getSpawnRate(), 1.0f);
    EXPECT_EQ(unit->getSpawnAction(), "");
    listen();
    // With no spawner child these setters have nothing to write to, so no event is sent.
    unit->setSpawnRate(4.0f);
    unit->setSpawnAction("kPermanentSpawning");
    EXPECT_TRUE(consumer.events.empty());
}

TEST_F(ModelObjectAssetUnit, AWakeupChildGivesItsRules) {
    auto wakeup = QVModelComponentWakeup::create();
    textOf(*wakeup, "Wake Up")->setValue("kTimeBasedWakeup");
    floatOf(*wakeup, "Wakeup Distance")->setValue(120.0f);
    textOf(*wakeup, "Sleep")->setValue("kDistanceBasedSleep");
    floatOf(*wakeup, "Sleep Distance")->setValue(300.0f);
    unit->appendChild(wakeup);
    EXPECT_EQ(unit->getWakeupRule(), "kTimeBasedWakeup");
    EXPECT_FLOAT_EQ(unit->getWakeupDistance(), 120.0f);
    EXPECT_EQ(unit->getSleepRule(), "kDistanceBasedSleep");
    EXPECT_FLOAT_EQ(unit->getSleepDistance(), 300.0f);
    // Once the wakeup child is removed, the rules return to their defaults.
    unit->eraseChild(wakeup);
    EXPECT_EQ(unit->getWakeupRule(), "kNoWakeup");
}

TEST_F(ModelObjectAssetUnit, SpawnerChildGivesARandomizedRate) {
    unit->setSpawnerEnabled(true);
    ASSERT_TRUE(unit->hasSpawner());
    QVAttributeFloat* rate = floatOf(*unit->spawnerChild(), "Spawn Rate");
    rate->setValue(2.0f);
    rate->setVariableValue(0.5f);
    // Seeding twice with the same value makes getSpawnRate draw the same r that was read here. The
    // expected rate is 2 + (2r − 1) × 0.5, which lies between 1.5 and 2.5.
    QVRandom::seed(3);
    const float r = QVRandom::unit();
    QVRandom::seed(3);
    EXPECT_NEAR(unit->getSpawnRate(), 2.0f + (2.0f * r - 1.0f) * 0.5f, 1e-5f);
    // The setter writes into the spawner child's own attribute.
    unit->setSpawnRate(6.0f);
    EXPECT_FLOAT_EQ(rate->value(), 6.0f);
}

TEST_F(ModelObjectAssetUnit, EnablingTheSpawnerTwiceAddsOneRegisteredChild) {
    unit->setSpawnerEnabled(true);
    unit->setSpawnerEnabled(true);
    ASSERT_EQ(unit->children().size(), 1u);
    auto spawner = unit->spawnerChild();
    EXPECT_EQ(spawner->name(), "Spawner");
    // The child made by enabling the spawner is registered with the controller under its id.
    EXPECT_EQ(QVModelController::shared()->getModelById(spawner->id()), spawner);
    unit->setSpawnerEnabled(false);
    EXPECT_FALSE(unit->hasSpawner());
    EXPECT_TRUE(unit->children().empty());
}

TEST_F(ModelObjectAssetUnit, TheNewestSpawnerIsCachedAndRemovingAnOlderOneKeepsIt) {
    auto older = QVModelComponentSpawner::create();
    auto newer = QVModelComponentSpawner::create();
    unit->appendChild(older);
    unit->appendChild(newer);
    // With two spawners, the later one appended is the one cached. Erasing the other leaves the
    // cache unchanged.
    EXPECT_EQ(unit->spawnerChild(), newer);
    unit->eraseChild(older);
    EXPECT_EQ(unit->spawnerChild(), newer);
    // Removing every child also clears the cache.
    unit->removeAllChildren(0);
    EXPECT_FALSE(unit->spawnerChild());
}

TEST_F(ModelObjectAssetUnit, ADerivedComponentClassIsNotCached) {
    unit->appendChild(QVModel::makeModel<DerivedSpawner>());
    EXPECT_FALSE(unit->hasSpawner());
}

TEST_F(ModelObjectAssetUnit, ACloneRebuildsTheCachedChildren) {
    unit->setSpawnerEnabled(true);
    // The clone must find its own copied spawner, not keep the source's cached pointer.
    auto copy = std::static_pointer_cast<QVModelObjectAssetUnit>(unit->clone(true, false));
    ASSERT_TRUE(copy->hasSpawner());
    EXPECT_NE(copy->spawnerChild(), unit->spawnerChild());
}

TEST_F(ModelObjectAssetUnit, WithoutAnObstacleAssetTheAssetSettingsAreEmpty) {
    EXPECT_FALSE(unit->getObstacleAsset());
    EXPECT_FALSE(unit->getIdleAnimation());
    EXPECT_FALSE(unit->getDefeatedAnimation());
    EXPECT_FALSE(unit->getIdleSound());
    EXPECT_FALSE(unit->getDeathSound());
    EXPECT_FALSE(unit->getWakeUpSound());
}
