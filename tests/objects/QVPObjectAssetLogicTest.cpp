/*
 * Tests the logic area, a sensor that changes units touching it according to its modifiers and an
 * operation (kAdd, kMultiply, kReplace). Only units made from the affected asset, named by its
 * numeric id, are changed, and characters never are. Position and rotation become pending changes
 * that a later update applies, while velocity, spin and scale change at once. Modifiers start
 * empty and count only once set; for point modifiers each axis can be set on its own. The rock
 * obstacle is registered in SetUp so that its id and its units are available to every test.
 */
#include <gtest/gtest.h>

#include "UnitTestSupport.h"
#include "model/components/ComponentTestSupport.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/objects/gameplay/QVModelObjectLogic.h"
#include "objects/QVPObjectAssetLogic.h"

namespace {

class LogicAreaTest : public UnitTest {
protected:
    // The rock is registered with the controller so that its id can name it in "Affected asset"
    // and units built from it resolve to it.
    void SetUp() override {
        UnitTest::SetUp();
        rock = obstacle();
        controller->addModel(rock);
    }

    // A logic area for the rock asset with the operation; every modifier starts unset.
    std::shared_ptr<QVModelObjectLogic> logicModel(const std::string& operation) {
        auto logic = QVModel::makeModel<QVModelObjectLogic>("Logic");
        // The asset is named by its id written as a decimal string; a non-number resolves to id 0,
        // as AnAffectedAsset... shows.
        logic->attributeAs<QVAttributeStringList>("Affected asset")->setValue(std::to_string(rock->id()), true);
        logic->affectOperation()->setValue(operation, true);
        return logic;
    }
    // The value alone is not enough: the empty flag must also be cleared, or the area skips the
    // modifier.
    static void set(QVAttributePoint* modifier, const engine::Vec2& value) {
        modifier->setValue(value, true);
        modifier->setEmpty(false, true);
    }
    static void set(QVAttributeFloat* modifier, float value) {
        modifier->setValue(value, true);
        modifier->setEmpty(false, true);
    }
    // Only the one axis set, as a stored game may have it.
    static void setAxis(QVAttributePoint* modifier, const engine::Vec2& value, std::size_t axis) {
        modifier->setValue(value, true);
        msgpack::zone zone;
        QVMessagePackMap flags(zone);
        flags.setBool("isXEmpty", axis != 0);
        flags.setBool("isYEmpty", axis != 1);
        // Holds the unpacked object's memory for as long as unpack reads it.
        msgpack::object_handle keep;
        modifier->unpack(throughBuffer(flags, keep));
    }
    QVPObjectAssetLogic* area(const std::shared_ptr<QVModelObjectLogic>& model) {
        auto* logic = dynamic_cast<QVPObjectAssetLogic*>(QVPObjectAsset::create(model));
        logic->initPhysics(&world, true);
        return logic;
    }

    std::shared_ptr<QVModelAssetObstacle> rock;
};

}  // namespace

TEST_F(LogicAreaTest, ItsBodyIsADynamicSensorWithoutGravity) {
    QVPObjectAssetLogic* logic = area(logicModel("kAdd"));
    EXPECT_EQ(logic->typeFlags(), QVPObject::kLogic);
    ASSERT_NE(logic->body(), nullptr);
    EXPECT_EQ(logic->body()->GetType(), b2_dynamicBody);
    EXPECT_TRUE(logic->body()->GetFixtureList()->IsSensor());
    EXPECT_FLOAT_EQ(logic->body()->GetGravityScale(), 0.0f);
}

TEST_F(LogicAreaTest, PositionAndRotationBecomePendingChangesWithTheirGuards) {
    struct Case {
        const char* operation;
        float value;
        bool pending;
    };
    // Adding 0 and multiplying by 1 change nothing and leave no pending change; replacing with 0
    // does change the value, and an unknown operation does nothing.
    const Case cases[] = {
        {"kAdd", 5.0f, true},     {"kAdd", 0.0f, false},     {"kMultiply", 2.0f, true},
        {"kMultiply", 1.0f, false}, {"kReplace", 0.0f, true}, {"kSomething", 3.0f, false},
    };
    for (const Case& c : cases) {
        auto model = logicModel(c.operation);
        set(model->positionModifier(), {c.value, c.value});
        set(model->rotationModifier(), c.value);
        QVPObjectAssetLogic* logic = area(model);
        QVPObjectAssetUnit* unit = placedUnit(unitModel("kPlatformObjectType", rock));
        logic->beginContact(unit, nullptr, true);
        // X, Y and rotation are all pending or all not, because every case sets all three to the
        // same value.
        const bool pending = unit->pendingChangeX().operation != QVPObjectAssetUnit::Operation::None;
        EXPECT_EQ(pending, c.pending) << c.operation << " " << c.value;
        EXPECT_EQ(unit->pendingChangeY().operation != QVPObjectAssetUnit::Operation::None, c.pending);
        EXPECT_EQ(unit->pendingChangeRotation().operation != QVPObjectAssetUnit::Operation::None, c.pending);
        if (pending) {
            EXPECT_FLOAT_EQ(unit->pendingChangeX().value, c.value);
        }
    }
}

TEST_F(LogicAreaTest, VelocityChangesReachLinearMoversAndPhysicsBodies) {
    auto model = logicModel("kMultiply");
    set(model->linearVelocityModifier(), {2.0f, 1.0f});
    QVPObjectAssetLogic* logic = area(model);

    auto linearModel = unitModel("kEnemyObjectType", rock);
    linearModel->linearVelocityAttribute()->setValue({3.0f, 4.0f}, true);
    QVPObjectAssetUnit* linear = placedUnit(linearModel);
    logic->beginContact(linear, nullptr, true);
    EXPECT_EQ(linear->velocity(), engine::Vec2(6.0f, 4.0f));

    QVPObjectAssetUnit* ball = placedUnit(unitModel("kPhysicsObjectType", rock));
    ball->body()->SetType(b2_dynamicBody);
    ball->body()->SetLinearVelocity({1.6f, -3.2f});  // (1, −2) in velocity units
    logic->beginContact(ball, nullptr, true);
    EXPECT_NEAR(ball->body()->GetLinearVelocity().x, 3.2f, 1e-5f);
    EXPECT_NEAR(ball->body()->GetLinearVelocity().y, -3.2f, 1e-5f);
}

TEST_F(LogicAreaTest, SpinAndScaleChangeAtOnce) {
    auto model = logicModel("kAdd");
    set(model->angularVelocityModifier(), 32.0f);
    set(model->scaleModifier(), {1.0f, 0.5f});
    QVPObjectAssetLogic* logic = area(model);
    QVPObjectAssetUnit* ball = placedUnit(unitModel("kPhysicsObjectType", rock));
    ball->body()->SetType(b2_dynamicBody);
    ball->body()->SetAngularVelocity(2.0f);
    logic->beginContact(ball, nullptr, true);
    EXPECT_NEAR(ball->body()->GetAngularVelocity(), 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(ball->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(ball->getScaleY(), 1.5f);
}

TEST_F(LogicAreaTest, OtherAssetsAndCharactersPassUnchanged) {
    auto model = logicModel("kReplace");
    set(model->scaleModifier(), {3.0f, 3.0f});
    QVPObjectAssetLogic* logic = area(model);
    // This unit comes from a different obstacle, so it is not the affected asset; the character
    // below matches the asset but is skipped for its flag.
    QVPObjectAssetUnit* stranger = placedUnit(unitModel("kPlatformObjectType", obstacle()));
    logic->beginContact(stranger, nullptr, true);
    EXPECT_FLOAT_EQ(stranger->getScaleX(), 1.0f);

    QVPObjectAssetUnit* character = placedUnit(unitModel("kPlatformObjectType", rock));
    character->setTypeFlags(QVPObject::kCharacter);
    logic->beginContact(character, nullptr, true);
    EXPECT_FLOAT_EQ(character->getScaleX(), 1.0f);

    QVPObjectAssetUnit* affected = placedUnit(unitModel("kPlatformObjectType", rock));
    logic->beginContact(affected, nullptr, true);
    EXPECT_FLOAT_EQ(affected->getScaleX(), 3.0f);
}

TEST_F(LogicAreaTest, AnAffectedAssetThatIsNoNumberNamesNoAsset) {
    auto model = logicModel("kAdd");
    // "rock" is not a number, so the id is 0 and no unit matches.
    model->attributeAs<QVAttributeStringList>("Affected asset")->setValue("rock", true);
    EXPECT_EQ(model->getAffectedAssetId(), 0u);
    set(model->scaleModifier(), {1.0f, 1.0f});
    QVPObjectAssetLogic* logic = area(model);
    QVPObjectAssetUnit* unit = placedUnit(unitModel("kPlatformObjectType", rock));
    logic->beginContact(unit, nullptr, true);
    EXPECT_FLOAT_EQ(unit->getScaleX(), 1.0f);
}

TEST_F(LogicAreaTest, APointModifierChangesOnlyTheAxisThatIsSet) {
    struct Case {
        std::size_t axis;
        engine::Vec2 velocity;
        engine::Vec2 scale;
    };
    // Case axis 0: velocity (3×2, 4) = (6, 4) and scale (2, 1). Case axis 1: velocity (3, 4×2) =
    // (3, 8) and scale (1, 2).
    const Case cases[] = {{0, {6, 4}, {2, 1}}, {1, {3, 8}, {1, 2}}};
    for (const Case& c : cases) {
        auto model = logicModel("kMultiply");
        installKeysFor(*model);
        for (QVAttributePoint* modifier : {model->linearVelocityModifier(), model->positionModifier(),
                                           model->scaleModifier()})
            setAxis(modifier, {2, 2}, c.axis);
        QVPObjectAssetLogic* logic = area(model);
        auto moverModel = unitModel("kEnemyObjectType", rock);
        moverModel->linearVelocityAttribute()->setValue({3.0f, 4.0f}, true);
        moverModel->setPosition({10, 10});
        QVPObjectAssetUnit* mover = placedUnit(moverModel);
        logic->beginContact(mover, nullptr, true);
        EXPECT_EQ(mover->velocity(), c.velocity) << c.axis;
        EXPECT_EQ(mover->getScaleX(), c.scale.x) << c.axis;
        EXPECT_EQ(mover->getScaleY(), c.scale.y) << c.axis;
        using Operation = QVPObjectAssetUnit::Operation;
        EXPECT_EQ(mover->pendingChangeX().operation != Operation::None, c.axis == 0);
        EXPECT_EQ(mover->pendingChangeY().operation != Operation::None, c.axis == 1);
        // The update applies the pending position: 10 × 2 = 20 on the set axis. Body metres times
        // 20 give points.
        mover->update(0.0f);
        const engine::Vec2 expected = c.axis == 0 ? engine::Vec2(20, 10) : engine::Vec2(10, 20);
        EXPECT_NEAR(mover->body()->GetPosition().x * 20.0f, expected.x, 1e-3f) << c.axis;
        EXPECT_NEAR(mover->body()->GetPosition().y * 20.0f, expected.y, 1e-3f) << c.axis;
    }
}
