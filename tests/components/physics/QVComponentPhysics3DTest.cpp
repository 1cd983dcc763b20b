/*
 * Tests a Bullet-backed 3D physics component through the Physics3DWorld fixture. Each test
 * describes bodies with BodySpec values, calls start() to build the entities, and then checks the
 * Bullet shapes, collision flags, filter masks, constraints and contacts that result. Table-driven
 * tests add a fresh scene for each case before start(). step() moves the simulation forward.
 * collides() returns a body's contact history as a string of T and F letters. The expected numbers
 * imply 50 node units per unit of body position: a crate resting at 0.5 reads 25.
 */
#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "components/physics/Physics3DTestSupport.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/components/entities/QVModelEntityLinker.h"
#include "model/references/QVAttributeEntityAsset.h"
#include "world3d/entities/QVEntityLinkerCc.h"
#include "world3d/physics/QVPhysicsOwner.h"

namespace {

// A floor to drop things on: its top at y = 0.
BodySpec floorSpec() {
    // Box half extents follow shapeScale, as the shapes test shows, so a half height of 0.5
    // centred at -0.5 puts the top at 0.
    BodySpec spec{"Floor", "kStatic"};
    spec.position = {0.0f, -0.5f, 0.0f};
    spec.shapeScale = {10.0f, 0.5f, 10.0f};
    return spec;
}

// Uses the BodySpec defaults for type and shape. With the default y of 0.6 the crate starts just
// above the floor; in the falling test it comes to rest at 0.5, which reads as 25 node units.
BodySpec crateSpec(const std::string& name, float x, float y = 0.6f) {
    BodySpec spec{name};
    spec.position = {x, y, 0.0f};
    return spec;
}

using Physics3DBody = Physics3DWorld;

// Builds one body per case and reads back the Bullet shape that start() produced.
TEST_F(Physics3DBody, ShapesFollowTheirKindScaleAndOffset) {
    struct Case {
        const char* shape;
        engine::Vec3 shapeScale;
        float entityScale;
        bool flat;
        bool offset;
        int proxyType;
        // Expected values are traced from the cases. A shapeScale of (1, 2, 3) gives a sphere
        // radius of 2, and an entity scale of 2 doubles that to 4. In 2D mode the capsule radius
        // drops from 2 to 1. The box half extent on y is 2.
        float size;  // sphere and capsule radius, box half extent on y
    };
    const Case cases[] = {
        {"kSphereShape", {1, 2, 3}, 1.0f, false, false, SPHERE_SHAPE_PROXYTYPE, 2.0f},
        {"kSphereShape", {1, 2, 3}, 2.0f, false, false, SPHERE_SHAPE_PROXYTYPE, 4.0f},
        {"kCapsuleShape", {1, 2, 3}, 1.0f, false, false, CAPSULE_SHAPE_PROXYTYPE, 2.0f},
        {"kCapsuleShape", {1, 2, 3}, 1.0f, true, false, CAPSULE_SHAPE_PROXYTYPE, 1.0f},
        {"kCubeShape", {1, 2, 3}, 1.0f, false, false, BOX_SHAPE_PROXYTYPE, 2.0f},
        {"kCubeShape", {1, 2, 3}, 1.0f, false, true, COMPOUND_SHAPE_PROXYTYPE, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shape) + (c.flat ? " flat" : "") + (c.offset ? " offset" : ""));
        scene = addScene(std::string("World ") + c.shape);
        // Like every other case setting, this is applied before start(), so the body is built with
        // it.
        scene->attributeAs<QVAttributeBool>("2D Mode")->setValue(c.flat, true);
        BodySpec spec{"Body", "kStatic", c.shape};
        spec.shapeScale = c.shapeScale;
        auto model = addBody(spec);
        model->setScale(engine::Vec3(c.entityScale, c.entityScale, c.entityScale));
        auto physicsModel = model->asset()->firstChildOfClass<QVModelComponentPhysics3D>();
        // A non-zero component Position makes the shape a compound, as the last case expects.
        if (c.offset) physicsModel->attributeAs<QVAttributeVector3D>("Position")->setValue({0, 1, 0}, true);
        start();
        const btCollisionShape* shape = physicsOf(model)->shape();
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->getShapeType(), c.proxyType);
        // The offset box sits inside the compound as child 0, so the size check below still reads
        // the box itself.
        if (c.offset) shape = static_cast<const btCompoundShape*>(shape)->getChildShape(0);
        float size = 0.0f;
        // At most one of these casts matches. If none does, size stays 0 and the EXPECT_NEAR
        // fails.
        if (auto* sphere = dynamic_cast<const btSphereShape*>(shape)) size = sphere->getRadius();
        if (auto* capsule = dynamic_cast<const btCapsuleShape*>(shape)) size = capsule->getRadius();
        if (auto* box = dynamic_cast<const btBoxShape*>(shape)) size = box->getHalfExtentsWithMargin().y();
        EXPECT_NEAR(size, c.size, 1e-4f);
    }
}

// The flag values are Bullet's collision flags: static is 1, and kinematic adds 2 to give 3.
// Disabling a body ORs in CF_KINEMATIC_OBJECT, and enabling it must restore exactly the flags of
// its type.
TEST_F(Physics3DBody, EnablingRestoresTheFlagsOfTheType) {
    const struct {
        const char* type;
        int flags;
    } cases[] = {{"kDynamic", 0}, {"kStatic", 1}, {"kKinematic", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        scene = addScene(std::string("World ") + c.type);
        auto model = addBody({"Body", c.type});
        start();
        QVComponentPhysics3D* physics = physicsOf(model);
        ASSERT_NE(physics->getRigidBody(), nullptr);
        EXPECT_EQ(physics->getRigidBody()->getCollisionFlags(), c.flags);
        physics->setEnabled(false);
        EXPECT_EQ(physics->getRigidBody()->getCollisionFlags(), c.flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        physics->setEnabled(true);
        EXPECT_EQ(physics->getRigidBody()->getCollisionFlags(), c.flags);
    }
}

// A dynamic body under a moving parent is lifted to the world node, but it keeps its world
// placement. A static sibling stays under the parent.
TEST_F(Physics3DBody, ADynamicEntityMovesUnderTheSceneKeepingItsPlace) {
    auto holder = addBody({"Holder", "kNone"});
    holder->setPosition({2, 0, 0});
    holder->setScale({2, 2, 2});
    holder->setRotation({0, 90, 0});
    auto dynamic = addBody(crateSpec("Dynamic", 1, 0), holder.get());
    auto fixed = addBody({"Fixed", "kStatic"}, holder.get());
    start();
    QVEntityAssetCc* moved = entityOf(dynamic);
    EXPECT_EQ(moved->getParent(), world);
    // Worked through: (1, 0, 0) rotated 90° about Y gives (0, 0, -1). Scaling by 2 gives (0, 0,
    // -2), and moving by (2, 0, 0) gives (2, 0, -2). At 50 node units per unit that is x 100 and z
    // -100.
    const engine::Vec3 position = moved->getPosition3D();
    // (1, 0, 0) turned 90° about Y, scaled by 2, moved by (2, 0, 0), in node units.
    EXPECT_NEAR(position.x, 100.0f, 1e-2f);
    EXPECT_NEAR(position.z, -100.0f, 1e-2f);
    EXPECT_NEAR(moved->getScaleX(), 2.0f, 1e-4f);
    EXPECT_EQ(entityOf(fixed)->getParent(), entityOf(holder));
}

// The expected group and mask numbers are only compared, not explained. An affected value of "-9"
// leaves the dynamic mask at 7, as "0" does, while "-5" changes it to 14.
TEST_F(Physics3DBody, GroupAndMaskFollowTheKindAndTheAffectedAsset) {
    const struct {
        const char* type;
        const char* group;
        const char* affected;
        int bodyGroup;
        int bodyMask;
    } cases[] = {
        {"kDynamic", "", "0", 9, 7},          {"kStatic", "", "0", 10, 5},
        {"kKinematic", "", "0", 10, 5},       {"kDynamic", "-3", "0", 73, 7},
        {"kStatic", "-1", "kNone", 26, 4},    {"kDynamic", "-4", "-2", 137, 36},
        {"kDynamic", "", "-5", 9, 14},        {"kDynamic", "", "-9", 9, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.group + " " + c.affected);
        scene = addScene(std::string("World ") + c.type + c.group + c.affected);
        BodySpec spec{"Body", c.type};
        spec.collisionGroup = c.group;
        spec.affected = c.affected;
        auto model = addBody(spec);
        start();
        const btBroadphaseProxy* proxy = physicsOf(model)->getRigidBody()->getBroadphaseHandle();
        ASSERT_NE(proxy, nullptr);
        EXPECT_EQ(proxy->m_collisionFilterGroup, c.bodyGroup);
        EXPECT_EQ(proxy->m_collisionFilterMask, c.bodyMask);
    }
}

// When an asset id names a kinematic target, the mask becomes 14, the same as the "-5" case above.
// Setting "kPlatform" afterwards updates the live broadphase proxy to 36, not just the stored
// value.
TEST_F(Physics3DBody, AnAffectedAssetNarrowsTheMaskToItsBodyType) {
    auto target = addBody({"Target", "kKinematic"});
    BodySpec spec{"Aimed"};
    spec.affected = std::to_string(target->asset()->id());
    auto aimed = addBody(spec);
    start();
    QVComponentPhysics3D* physics = physicsOf(aimed);
    EXPECT_EQ(physics->bodyMask(), 14);
    physics->setAffectedAsset("kPlatform");
    EXPECT_EQ(physics->getRigidBody()->getBroadphaseHandle()->m_collisionFilterMask, 36);
    EXPECT_EQ(physics->affectedAssetName(), "kPlatform");
}

// The world's object count drops by exactly one and then comes back. This shows that turning
// physics back on adds the body once, not twice.
TEST_F(Physics3DBody, PhysicsOffAndOnKeepsTheTypeAndAddsTheBodyOnce) {
    auto model = addBody(crateSpec("Crate", 0));
    start();
    QVComponentPhysics3D* physics = physicsOf(model);
    const int objects = world->getPhysicsWorld()->getNumCollisionObjects();
    physics->setPhysics(false);
    EXPECT_EQ(physics->objectType(), "kNone");
    EXPECT_FALSE(physics->isInWorld());
    EXPECT_EQ(world->getPhysicsWorld()->getNumCollisionObjects(), objects - 1);
    physics->setPhysics(true);
    EXPECT_EQ(physics->objectType(), "kDynamic");
    EXPECT_TRUE(physics->isInWorld());
    EXPECT_EQ(world->getPhysicsWorld()->getNumCollisionObjects(), objects);
}

// A kNone body has no rigid body, and its gravity and friction read as zero. Setting a type later
// creates the body and adds it to the world.
TEST_F(Physics3DBody, ATypeGivenLaterMakesTheBody) {
    auto model = addBody({"Late", "kNone"});
    start();
    QVComponentPhysics3D* physics = physicsOf(model);
    EXPECT_EQ(physics->getRigidBody(), nullptr);
    EXPECT_EQ(physics->gravity(), engine::Vec3());
    EXPECT_EQ(physics->friction(), 0.0f);
    physics->setType("kDynamic");
    ASSERT_NE(physics->getRigidBody(), nullptr);
    EXPECT_TRUE(physics->isInWorld());
}

// Negative mass clamps to 0, which gives Bullet an inverse mass of 0. Damping clamps into [0, 1].
TEST_F(Physics3DBody, ValuesAreClampedAndReaddingGivesTheWorldsGravity) {
    auto model = addBody(crateSpec("Crate", 0));
    start();
    QVComponentPhysics3D* physics = physicsOf(model);
    physics->setMass(-3.0f);
    EXPECT_EQ(physics->mass(), 0.0f);
    EXPECT_EQ(physics->getRigidBody()->getInvMass(), 0.0f);
    physics->setLinearDamping(2.0f);
    physics->setAngularDamping(-1.0f);
    EXPECT_EQ(physics->linearDamping(), 1.0f);
    EXPECT_EQ(physics->angularDamping(), 0.0f);
    physics->setGravity({0, 5, 0});
    EXPECT_EQ(physics->gravity().y, 5.0f);
    // Changing the collision group re-adds the body to the world. Bullet's addRigidBody gives the
    // body the world's gravity, so the custom 5 is replaced by the scene's -9.8.
    physics->setCollisionGroup("kEnemy");
    EXPECT_NEAR(physics->gravity().y, -9.8f, 1e-4f);
    EXPECT_EQ(physics->collisionGroupName(), "kEnemy");
}

// After 120 steps the crate rests on the floor top at 0.5, which is 25 node units. For the
// kinematic lift, node y 100 becomes a body y of 2 after one step.
TEST_F(Physics3DBody, ADynamicBodyFallsOntoTheFloorAndAKinematicOneFollowsItsNode) {
    addBody(floorSpec());
    auto crate = addBody(crateSpec("Crate", 0, 3));
    BodySpec liftSpec{"Lift", "kKinematic"};
    liftSpec.position = {5, 0, 0};
    auto lift = addBody(liftSpec);
    start();
    step(120);
    EXPECT_NEAR(entityOf(crate)->getPositionY(), 25.0f, 2.0f);
    entityOf(lift)->setPosition3D({250, 100, 0});
    step();
    EXPECT_NEAR(physicsOf(lift)->getRigidBody()->getWorldTransform().getOrigin().y(), 2.0f, 1e-4f);
}

TEST_F(Physics3DBody, DestroyingABodyReleasesItsLinkers) {
    // Zero gravity keeps the two crates still, so only the destruction changes the hinge.
    scene->gravityAttribute()->setValue(engine::Vec3(0, 0, 0), true);
    auto a = addBody(crateSpec("A", 0));
    auto b = addBody(crateSpec("B", 2));
    auto linkerModel = registered<QVModelEntityLinker>("Hinge");
    linkerModel->attributeAs<QVAttributeStringList>("Type")->setValue("kHinge", true);
    linkerModel->attributeAs<QVAttributeEntityAsset>("Entity A")->setModel(a);
    linkerModel->attributeAs<QVAttributeEntityAsset>("Entity B")->setModel(b);
    scene->appendChild(linkerModel);
    start();
    step();
    QVEntityLinkerCc* linker = nullptr;
    for (QVEntityCc* entity : world->entities())
        if (entity->getModel() == linkerModel) linker = static_cast<QVEntityLinkerCc*>(entity);
    ASSERT_NE(linker, nullptr);
    ASSERT_NE(linker->constraint(), nullptr);
    // Destroying one linked body clears the linker's constraint and marks the linker removed. It
    // also leaves the Bullet world with no constraints.
    destroy(a);
    EXPECT_EQ(linker->constraint(), nullptr);
    EXPECT_TRUE(linker->isRemoved());
    EXPECT_EQ(world->getPhysicsWorld()->getNumConstraints(), 0);
}

// --- Contacts ---

using Physics3DContacts = Physics3DWorld;

// Resting contact over 30 steps still reports only a single T. After the crate is launched upward,
// an F follows within three steps.
TEST_F(Physics3DContacts, TouchingGivesTrueOnceAndPartingFalseAFrameLater) {
    addBody(floorSpec());
    auto crate = addBody(crateSpec("Crate", 0));
    start();
    step(30);
    EXPECT_EQ(collides("Crate"), "T");
    EXPECT_EQ(collides("Floor"), "T");
    physicsOf(crate)->setLinearVelocity({0, 30, 0});
    step(3);
    EXPECT_EQ(collides("Crate"), "TF");
    EXPECT_EQ(collides("Floor"), "TF");
}

// Each partner that leaves adds its own F, and the floor's contact count falls one partner at a
// time.
TEST_F(Physics3DContacts, EachPartnerLeavingGivesFalse) {
    auto floor = addBody(floorSpec());
    auto first = addBody(crateSpec("First", -2));
    auto second = addBody(crateSpec("Second", 2));
    start();
    step(30);
    EXPECT_EQ(collides("Floor"), "TT");
    physicsOf(first)->setLinearVelocity({0, 30, 0});
    step(3);
    EXPECT_EQ(collides("Floor"), "TTF");
    EXPECT_EQ(physicsOf(floor)->contactCount(), 1u);
    physicsOf(second)->setLinearVelocity({0, 30, 0});
    step(3);
    EXPECT_EQ(collides("Floor"), "TTFF");
}

// Destroying the partner adds the F and empties the contact count immediately, without a step.
// Later steps add nothing.
TEST_F(Physics3DContacts, ADestroyedPartnerGivesFalseAtOnce) {
    auto floor = addBody(floorSpec());
    auto crate = addBody(crateSpec("Crate", 0));
    start();
    step(30);
    ASSERT_EQ(collides("Floor"), "T");
    destroy(crate);
    EXPECT_EQ(collides("Floor"), "TF");
    EXPECT_EQ(physicsOf(floor)->contactCount(), 0u);
    step(2);
    EXPECT_EQ(collides("Floor"), "TF");
}

// Contacts are fed straight to onContact, without stepping, so each normal alone decides the
// friction. Normals straight up or straight down keep 0.7. A side normal, or one tilted even to y
// 0.98, gives 0.
TEST_F(Physics3DContacts, TheFrictionCutOffKeepsFrictionOnFloorsOnly) {
    auto crate = addBody(crateSpec("Crate", 0));
    auto other = addBody(crateSpec("Other", 3));
    auto physicsModel = crate->asset()->firstChildOfClass<QVModelComponentPhysics3D>();
    physicsModel->attributeAs<QVAttributeBool>("Friction Cutoff")->setValue(true, true);
    physicsModel->attributeAs<QVAttributeFloat>("Friction")->setValue(0.7f, true);
    start();
    QVComponentPhysics3D* physics = physicsOf(crate);
    QVPhysicsOwner partner;
    partner.physics = physicsOf(other);
    const struct {
        btVector3 normal;
        float friction;
    } cases[] = {{{0, 1, 0}, 0.7f}, {{1, 0, 0}, 0.0f}, {{0, -1, 0}, 0.7f}, {{0.2f, 0.98f, 0}, 0.0f}};
    for (const auto& c : cases) {
        btPersistentManifold manifold;
        manifold.addManifoldPoint(btManifoldPoint(btVector3(0, 0, 0), btVector3(0, 0, 0), c.normal, 0.0f));
        physics->onContact(partner, &manifold);
        EXPECT_NEAR(physics->friction(), c.friction, 1e-5f) << c.normal.x() << " " << c.normal.y();
    }
    // Four onContact calls with the same partner still produce only one T.
    EXPECT_EQ(collides("Crate"), "T");
}

}  // namespace
