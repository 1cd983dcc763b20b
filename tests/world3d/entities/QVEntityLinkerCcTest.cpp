/*
 * Checks the runtime linker entity that joins two physics entities with a Bullet constraint. The
 * fixture registers BoxBody as the factory for physics components, so each obstacle asset given
 * such a component gets a dynamic unit box in the scene's Bullet world. addBody and addLinker
 * build the models, and start runs the scene and steps it once. The tests then find runtime
 * entities by their model. They check the constraint type, collision between the linked bodies,
 * hinge frames, rebuilds, motors, linker lookup, and the joint going away with one of its ends.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "components/QVComponentFactory.h"
#include "components/QVComponentPhysics3D.h"
#include "engine/base/AutoreleasePool.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/entities/QVModelEntityLinker.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/references/QVAttributeEntityAsset.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "world3d/WorldTestSupport.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/entities/QVEntityLinkerCc.h"
#include "world3d/physics/QVDiscreteDynamicsWorld.h"
#include "world3d/physics/QVPhysicsOwner.h"

namespace {

// A dynamic unit box at its entity, standing for the rigid-body component.
class BoxBody : public QVComponentPhysics3D {
public:
    void onInit() override {
        // With no entity or no physics world no body is made, so rigidBody_ stays null and the
        // destructor returns at once.
        entity_ = compound()->getEntityAsset();
        btDiscreteDynamicsWorld* world = entity_ ? entity_->getPhysicsWorld() : nullptr;
        if (!world) return;
        owner_.physics = this;
        // Mass 1 with a local inertia of 0.2 on each axis, and no motion state, so Bullet keeps
        // the transform on the body itself.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &shape_, btVector3(0.2f, 0.2f, 0.2f));
        // The body starts at the entity's physics transform, so each box sits where addBody placed
        // its model.
        info.m_startWorldTransform = entity_->getPhysicsTransform(false);
        rigidBody_ = new btRigidBody(info);
        // The user pointer is the owner_ member, whose physics field names this component; it
        // lives as long as the component and so outlives the body.
        rigidBody_->setUserPointer(&owner_);
        // Filter group 1 with mask 1|2, so in Bullet's filtering these boxes may meet each other
        // and objects of group 2.
        world->addRigidBody(rigidBody_, 1, 1 | 2);
    }
    // The world's teardown tells the entity first, so a body outliving its world stays out of it.
    ~BoxBody() override {
        // Only a body made in onInit needs removing and deleting.
        if (!rigidBody_) return;
        if (btDiscreteDynamicsWorld* world = entity_->getPhysicsWorld()) world->removeRigidBody(rigidBody_);
        delete rigidBody_;
        rigidBody_ = nullptr;
    }

private:
    QVEntityAssetCc* entity_ = nullptr;
    QVPhysicsOwner owner_;
    // Half extents of 0.5 make a unit cube. As a member it is destroyed after the destructor body
    // has deleted the rigid body that points at it.
    btBoxShape shape_{btVector3(0.5f, 0.5f, 0.5f)};
};

class Linker : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        if (IsSkipped()) return;
        scene = addScene("World");
        // Without gravity the bodies stay where the joints were made.
        scene->gravityAttribute()->setValue(engine::Vec3(0, 0, 0), true);
        // Every QVModelComponentPhysics3D built during these tests becomes a BoxBody; TearDown
        // removes the kind so later tests get the normal factory.
        QVComponentFactory::addKind(QVModelComponentPhysics3D::staticTypeId(), []() -> QVComponent* { return new BoxBody(); });
    }
    void TearDown() override {
        QVComponentFactory::removeKind(QVModelComponentPhysics3D::staticTypeId());
        WorldTest::TearDown();
    }

    std::shared_ptr<QVModelEntityAsset> addBody(const engine::Vec3& position) {
        // The name counts the bodies made so far, giving "Box 0", "Box 1" and so on, so each asset
        // is unique.
        auto asset = registered<QVModelAssetObstacle>("Box " + std::to_string(bodies.size()));
        asset->appendChild(QVModel::makeModel<QVModelComponentPhysics3D>("body"));
        auto entity = QVModel::makeModel<QVModelEntityAsset>("", asset);
        controller->addModel(entity);
        entity->setPosition(position);
        scene->appendChild(entity);
        bodies.push_back(entity);
        return entity;
    }

    std::shared_ptr<QVModelEntityLinker> addLinker(const std::string& type, const std::shared_ptr<QVModelEntityAsset>& a,
                                                   const std::shared_ptr<QVModelEntityAsset>& b,
                                                   const engine::Vec3& pivot = {0, 0, 0}, const std::string& axis = "kX") {
        // The linker model is named after its type, and its attributes set the joint kind, the
        // hinge axis and both ends.
        auto linker = registered<QVModelEntityLinker>(type);
        linker->attributeAs<QVAttributeStringList>("Type")->setValue(type, true);
        linker->attributeAs<QVAttributeStringList>("Hinge Axis")->setValue(axis, true);
        linker->attributeAs<QVAttributeEntityAsset>("Entity A")->setModel(a);
        linker->attributeAs<QVAttributeEntityAsset>("Entity B")->setModel(b);
        // The linker's model position is the joint pivot in world space, as the hinge test checks.
        linker->setPosition(pivot);
        scene->appendChild(linker);
        return linker;
    }

    QVScreenScene3D* start() {
        // One 1/60 s update after run; every test reads joints and links only after this first
        // step.
        QVScreenScene3D* world = run(scene);
        world->update(1.0f / 60.0f);
        return world;
    }

    template <class T>
    static T* entityOf(const QVScreenScene3D& world, const std::shared_ptr<QVModel>& model) {
        for (QVEntityCc* entity : world.entities())
            if (entity->getModel() == model) return static_cast<T*>(entity);
        return nullptr;
    }

    static btRigidBody* bodyOf(const QVEntityAssetCc* entity) {
        // Expects the entity to have a physics component; there is no null check on the lookup.
        return QVCompound::findPhysics3DComponent(entity->components())->getRigidBody();
    }

    std::shared_ptr<QVModelScene> scene;
    std::vector<std::shared_ptr<QVModelEntityAsset>> bodies;
};

// Each row gives the expected Bullet constraint type, or -1 for no constraint, and whether the two
// joined bodies may still collide.
TEST_F(Linker, EachTypeJoinsTheTwoBodiesAndOnlyAWeldLetsThemCollide) {
    const struct {
        const char* type;
        int constraintType;
        bool collide;
    } cases[] = {
        {"kPoint", POINT2POINT_CONSTRAINT_TYPE, false},
        {"kHinge", HINGE_CONSTRAINT_TYPE, false},
        {"kFixed", D6_CONSTRAINT_TYPE, true},
        {"kRope", -1, true},
    };
    std::vector<std::shared_ptr<QVModelEntityLinker>> linkers;
    // Pairs start 5 units apart along x (0, 5, 10, 15), so boxes of different rows never touch;
    // within a pair the bodies are 1 apart and the pivot is midway.
    float x = 0.0f;
    for (const auto& row : cases) {
        auto a = addBody({x, 0, 0});
        auto b = addBody({x + 1.0f, 0, 0});
        linkers.push_back(addLinker(row.type, a, b, {x + 0.5f, 0, 0}));
        x += 5.0f;
    }
    QVScreenScene3D* world = start();
    // Three, not four: the rope row builds no Bullet constraint, as its -1 shows.
    EXPECT_EQ(world->getPhysicsWorld()->getNumConstraints(), 3);
    for (size_t i = 0; i < linkers.size(); ++i) {
        auto* linker = entityOf<QVEntityLinkerCc>(*world, linkers[i]);
        ASSERT_NE(linker, nullptr) << cases[i].type;
        EXPECT_EQ(linker->getParent(), world);
        btTypedConstraint* constraint = linker->constraint();
        EXPECT_EQ(constraint ? constraint->getConstraintType() : -1, cases[i].constraintType) << cases[i].type;
        // addBody was called twice per row, so row i's ends are bodies 2i and 2i+1.
        auto* a = entityOf<QVEntityAssetCc>(*world, bodies[2 * i]);
        auto* b = entityOf<QVEntityAssetCc>(*world, bodies[2 * i + 1]);
        EXPECT_EQ(bodyOf(a)->checkCollideWith(bodyOf(b)), cases[i].collide) << cases[i].type;
        // The first end lists the second as its only linked entity, whatever the joint type.
        EXPECT_EQ(a->getLinkedEntities(), std::vector<QVEntityCc*>{b});
    }
}

// Bodies at x -1 and +1 with the pivot at (0, 1, 0), one unit above their midpoint.
TEST_F(Linker, AHingeTurnsAboutTheWorldAxisThroughTheModelPosition) {
    auto a = addBody({-1, 0, 0});
    auto b = addBody({1, 0, 0});
    auto model = addLinker("kHinge", a, b, {0, 1, 0}, "kX");
    QVScreenScene3D* world = start();
    auto* hinge = static_cast<btHingeConstraint*>(entityOf<QVEntityLinkerCc>(*world, model)->constraint());
    ASSERT_NE(hinge, nullptr);
    // Each body's frame is taken into world space by its body transform.
    for (const btTransform& frame : {hinge->getRigidBodyA().getWorldTransform() * hinge->getAFrame(),
                                     hinge->getRigidBodyB().getWorldTransform() * hinge->getBFrame()}) {
        // Both frames must have their origin at the pivot and their z column, the hinge axis,
        // along world +x for "kX".
        EXPECT_NEAR(frame.getOrigin().distance(btVector3(0, 1, 0)), 0.0f, 1e-4f);
        EXPECT_NEAR(frame.getBasis().getColumn(2).dot(btVector3(1, 0, 0)), 1.0f, 1e-4f);
    }
}

TEST_F(Linker, RebuildingReplacesTheJointAndOnlyHingesHaveAMotor) {
    auto a = addBody({0, 0, 0});
    auto b = addBody({1, 0, 0});
    auto c = addBody({2, 0, 0});
    auto hingeModel = addLinker("kHinge", a, b);
    auto pointModel = addLinker("kPoint", b, c);
    QVScreenScene3D* world = start();
    auto* hinge = entityOf<QVEntityLinkerCc>(*world, hingeModel);
    auto* point = entityOf<QVEntityLinkerCc>(*world, pointModel);
    // Building twice more must replace the joint each time; the count of 2 shows no extra
    // constraint is left behind.
    hinge->buildJoint();
    hinge->buildJoint();
    EXPECT_EQ(world->getPhysicsWorld()->getNumConstraints(), 2);
    hinge->enableMotor(true);
    hinge->setMotorVelocity(2.5f);
    hinge->setMaxMotorImpulse(4.0f);
    EXPECT_TRUE(hinge->isMotorEnabled());
    EXPECT_FLOAT_EQ(hinge->motorVelocity(), 2.5f);
    EXPECT_FLOAT_EQ(hinge->maxMotorImpulse(), 4.0f);
    // The point linker takes the motor calls without effect and reports a disabled motor with zero
    // values.
    point->enableMotor(true);
    point->setMotorVelocity(2.5f);
    EXPECT_FALSE(point->isMotorEnabled());
    EXPECT_EQ(point->motorVelocity(), 0.0f);
    EXPECT_EQ(point->maxMotorImpulse(), 0.0f);
}

TEST_F(Linker, FindsTheLinkersOfAnEntityInWorldOrder) {
    auto a = addBody({0, 0, 0});
    auto b = addBody({1, 0, 0});
    auto c = addBody({2, 0, 0});
    auto first = addLinker("kPoint", a, b);
    // b is the second end of both linkers, and a is an end of the first only.
    auto second = addLinker("kFixed", c, b);
    QVScreenScene3D* world = start();
    const std::vector<QVEntityLinkerCc*> expected = {entityOf<QVEntityLinkerCc>(*world, first),
                                                     entityOf<QVEntityLinkerCc>(*world, second)};
    // The order expected is the order in which the linkers were added to the world.
    EXPECT_EQ(QVEntityLinkerCc::findLinkersOf(entityOf<QVEntityCc>(*world, b)), expected);
    EXPECT_EQ(QVEntityLinkerCc::findLinkersOf(entityOf<QVEntityCc>(*world, a)).size(), 1u);
    // Releasing the joint drops it from the world and from a's links; the fixed joint between c
    // and b stays.
    expected[0]->releaseJoint();
    EXPECT_EQ(QVEntityLinkerCc::findLinkersOf(entityOf<QVEntityCc>(*world, a)).size(), 0u);
    EXPECT_TRUE(entityOf<QVEntityCc>(*world, a)->getLinkedEntities().empty());
    EXPECT_EQ(world->getPhysicsWorld()->getNumConstraints(), 1);
}

TEST_F(Linker, AnEndThatGoesTakesTheJointWithIt) {
    auto a = addBody({0, 0, 0});
    auto b = addBody({1, 0, 0});
    auto model = addLinker("kHinge", a, b);
    QVScreenScene3D* world = start();
    auto* linker = entityOf<QVEntityLinkerCc>(*world, model);
    ASSERT_NE(linker->constraint(), nullptr);
    // Removing an end, then draining the autorelease pool so the removed entity is actually
    // released before the checks.
    world->removeEntity(entityOf<QVEntityCc>(*world, a), true);
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    // The linker lets go of its constraint and of the end that went.
    EXPECT_EQ(linker->constraint(), nullptr);
    EXPECT_EQ(linker->entityA(), nullptr);
    EXPECT_EQ(world->getPhysicsWorld()->getNumConstraints(), 0);
    EXPECT_TRUE(entityOf<QVEntityCc>(*world, b)->getLinkedEntities().empty());
    // With an end missing, a rebuild makes no new joint.
    linker->buildJoint();
    EXPECT_EQ(linker->constraint(), nullptr);
}

}  // namespace
