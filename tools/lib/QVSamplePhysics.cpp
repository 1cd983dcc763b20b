/*
 * Builds the sample 3D scene's moving bodies into the game model. Each asset is made and
 * registered with the game builder, gets its components wired port to port, and is then placed in
 * the scene as one or more entities. add makes one "Hop" brain event and hands it to both the
 * crates and the ball, so the ball's collision trigger raises the very event the crates listen
 * for. The crates must be built before the ball, because the ball's trigger names the crate asset
 * by its id. PhysicsBuilder keeps only references to the game builder and the scene, so both must
 * outlive it.
 */
#include "QVSamplePhysics.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "QVGameBuilder.h"
#include "QVSampleMedia.h"
#include "model/QVAnimationCurve.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/events/QVModelComponentTriggerBrainEvent.h"
#include "model/components/gameplay/QVModelComponentSpawner.h"
#include "model/components/input/QVModelComponentKeyMove.h"
#include "model/components/logic/QVModelComponentAnimationCurve.h"
#include "model/components/logic/QVModelComponentAttraction.h"
#include "model/components/logic/QVModelComponentConverter.h"
#include "model/components/logic/QVModelComponentTimer.h"
#include "model/components/physics/QVModelComponentBrainEvent.h"
#include "model/components/physics/QVModelComponentMove3D.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/components/physics/QVModelComponentPhysics3DMove.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/references/QVAttributeBrainEvent.h"
#include "model/resources/QVModelBrainEvent.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/assets/QVModelAssetUnitActor.h"

namespace {

using Models = std::initializer_list<std::shared_ptr<QVModel>>;

// Connects a named output attribute of one model to a named input of another, so the output drives
// the input. Each lookup's result is dereferenced at once, so both names must exist on their
// models.
void joinPorts(QVModel& from, const char* output, QVModel& to, const char* input) {
    from.attribute(output)->connect(to.attribute(input), true);
}

// Makes a physics component with the given body type, collision shape and scale, and sets
// "Affected Asset" to "0". Every caller passes half the mesh box's size: the crate's 1-unit box
// gets 0.5, and the ball's 0.8 box gets 0.4.
std::shared_ptr<QVModelComponentPhysics3D> body(const std::string& name, const char* type, const char* shape,
                                                const engine::Vec3& size) {
    auto physics = QVModel::makeModel<QVModelComponentPhysics3D>(name);
    physics->attributeAs<QVAttributeStringList>("Object Type")->setValue(type, true);
    physics->attributeAs<QVAttributeStringList>("Collision Shape")->setValue(shape, true);
    physics->attributeAs<QVAttributeVector3D>("Scale")->setValue(size, true);
    physics->attributeAs<QVAttributeStringList>("Affected Asset")->setValue("0", true);
    return physics;
}

// Groups the scene's body builders around one game builder and one scene. Each add method is
// independent except that addBall needs the crate asset returned by addCrates.
class PhysicsBuilder {
public:
    PhysicsBuilder(QVGameBuilder& game, QVModelScene& scene) : game_(game), scene_(scene) {}

    // Crates that hop on the "Hop" brain event.
    std::shared_ptr<QVModelAsset> addCrates(const std::shared_ptr<QVModelBrainEvent>& hop) {
        // The asset is registered but not placed here. Both crates below are entities of this one
        // asset, so they share every component.
        auto crate = asset<QVModelAssetObstacle>(QVSamplePhysics::kCrateAsset);
        crate->appendChild(QVSampleMedia::boxOf(game_, "Falling Crate Mesh", {1, 1, 1}, {235, 130, 20, 255}));
        auto physics = body("Crate Body", "kDynamic", "kCubeShape", {0.5f, 0.5f, 0.5f});
        // A sleeping crate would not take the hop's velocity.
        physics->attributeAs<QVAttributeBool>("Always Active")->setValue(true, true);
        // The brain event component listens for the shared "Hop" event and is nested under the
        // physics component rather than under the crate.
        auto hopEvent = QVModel::makeModel<QVModelComponentBrainEvent>("Hop");
        hopEvent->eventAttribute()->setModel(hop);
        physics->appendChild(hopEvent);
        auto jump = QVModel::makeModel<QVModelComponentPhysics3DMove>("Hop Move");
        // When enabled, the move sets an upward velocity of 5 for 0.1 s; 5 × 0.1 gives about 0.5
        // units of lift before gravity is counted.
        jump->attributeAs<QVAttributeVector3D>("Linear Velocity")->setValue({0, 5, 0}, true);
        jump->attributeAs<QVAttributeFloat>("Duration")->setValue(0.1f, true);
        // The physics component's "Hop" port enables the move, so each raise of the event starts a
        // new hop.
        joinPorts(*physics, "Hop", *jump, "Enabled");
        // hopEvent already has a parent (the physics component), so components only registers it.
        // physics and jump become children of the crate.
        components(*crate, {physics, hopEvent, jump});
        // Crate A and Crate B differ only in x and drop height. A single raise of the event makes
        // both hop, because they share the asset.
        place("Crate A", crate, {-3.5f, 3.0f, 3.5f});
        place("Crate B", crate, {-2.3f, 4.5f, 3.5f});
        return crate;
    }

    // Arrow keys → direction → the ball's velocity; its contacts raise "Hop" on every crate.
    void addBall(const std::shared_ptr<QVModelBrainEvent>& hop, const QVModelAsset& crate) {
        auto ball = asset<QVModelAssetObstacle>("Ball");
        ball->appendChild(QVSampleMedia::boxOf(game_, "Ball Mesh", {0.8f, 0.8f, 0.8f}, {220, 40, 200, 255}));
        auto physics = body("Ball Body", "kDynamic", "kSphereShape", {0.4f, 0.4f, 0.4f});
        // Zero friction and a zero rotation factor keep the ball sliding under the pushed velocity
        // rather than rolling.
        physics->attributeAs<QVAttributeFloat>("Friction")->setValue(0.0f, true);
        physics->attributeAs<QVAttributeVector3D>("Rotation Factor")->setValue({0, 0, 0}, true);
        physics->attributeAs<QVAttributeBool>("Always Active")->setValue(true, true);
        auto keys = QVModel::makeModel<QVModelComponentKeyMove>("Ball Keys");
        keys->attributeAs<QVAttributeStringList>("Key Type")->setValue("kArrow", true);
        auto direction = QVModel::makeModel<QVModelComponentConverter>("Ball Direction");
        auto push = QVModel::makeModel<QVModelComponentPhysics3DMove>("Ball Push");
        // The key component's Y axis goes into the converter's z input, so the up and down arrows
        // move the ball along the ground's depth rather than lifting it.
        joinPorts(*keys, "X", *direction, "inXFloat");
        joinPorts(*keys, "Y", *direction, "inZFloat");
        // The converter's 3D output becomes the push's velocity, so the speed follows the keys
        // held on each update.
        joinPorts(*direction, "out3D", *push, "Linear Velocity");
        auto bump = QVModel::makeModel<QVModelComponentTriggerBrainEvent>("Ball Bump");
        // The trigger is set to global and to ignore rules. It raises the shared "Hop" event on
        // the crate asset, which is named by its id as a string.
        bump->attributeAs<QVAttributeBool>("Global")->setValue(true, true);
        bump->attributeAs<QVAttributeBool>("Ignore Rules")->setValue(true, true);
        bump->attributeAs<QVAttributeBrainEvent>("Event")->setModel(hop);
        bump->attributeAs<QVAttributeStringList>("Asset")->setValue(std::to_string(crate.id()), true);
        // Each collision the ball's body reports enables the trigger. Any contact, including with
        // the ground, raises "Hop".
        joinPorts(*physics, "Collide", *bump, "Enabled");
        components(*ball, {physics, keys, direction, push, bump});
        place("Ball", ball, {-0.5f, 0.5f, 4.5f});
    }

    // A kinematic platform whose looped curve lifts it 1.5 units and back every 2 s.
    void addPlatform() {
        auto platform = asset<QVModelAssetObstacle>("Lift Platform");
        platform->appendChild(QVSampleMedia::boxOf(game_, "Platform Mesh", {1.6f, 0.2f, 1.6f}, {30, 220, 220, 255}));
        // A kinematic body, so the curve below moves it rather than gravity, and it still collides
        // with the dynamic bodies.
        auto physics = body("Platform Body", "kKinematic", "kCubeShape", {0.8f, 0.1f, 0.8f});
        auto bob = QVModel::makeModel<QVModelComponentAnimationCurve>("Bob Curve");
        // The keys are given as (value, time): 0 at 0 s, 1.5 at 1 s and 0 at 2 s. This is the
        // 1.5-unit rise and return over 2 s.
        auto heights = QVAnimationCurve::newDefault();
        heights->addKey(0.0f, 0.0f, true);
        heights->addKey(1.5f, 1.0f, true);
        heights->addKey(0.0f, 2.0f, true);
        // Only the y slot gets a curve; x and z are null. release gives up heights' ownership, so
        // the curve is not deleted when heights leaves scope.
        bob->attributeAs<QVAttributeVector3D>("3D")->setAnimationCurves({nullptr, heights.release(), nullptr}, 0);
        bob->attributeAs<QVAttributeInt>("Duration")->setValue(60, true);
        bob->attributeAs<QVAttributeBool>("Looped")->setValue(true, true);
        auto move = QVModel::makeModel<QVModelComponentMove3D>("Bob Move");
        // The curve's 3D output drives the move component's Position, which carries the platform
        // up and down from its placed height.
        joinPorts(*bob, "3D", *move, "Position");
        components(*platform, {physics, bob, move});
        place("Platform", platform, {2.5f, 0.3f, 3.5f});
    }

    // Every second a beacon appears and the seeker turns towards it.
    void addSeeker() {
        // The beacon is only registered, never placed. Its entities come from the spawner, which
        // names this asset by id.
        auto beacon = asset<QVModelAssetUnitActor>(QVSamplePhysics::kBeaconAsset);
        beacon->appendChild(QVSampleMedia::boxOf(game_, "Beacon Mesh", {0.3f, 0.3f, 0.3f}, {250, 250, 250, 255}));
        auto seeker = asset<QVModelAssetObstacle>("Seeker");
        seeker->appendChild(QVSampleMedia::boxOf(game_, "Seeker Mesh", {0.5f, 0.5f, 0.5f}, {230, 40, 40, 255}));
        auto timer = QVModel::makeModel<QVModelComponentTimer>("Seek Timer");
        timer->attributeAs<QVAttributeFloat>("Timer")->setValue(1.0f, true);
        auto spawner = QVModel::makeModel<QVModelComponentSpawner>("Beacon Spawner");
        spawner->attributeAs<QVAttributeStringList>("Spawn Asset")->setValue(std::to_string(beacon->id()), true);
        auto homing = QVModel::makeModel<QVModelComponentAttraction>("Homing");
        homing->attributeAs<QVAttributeFloat>("Magnitude")->setValue(0.2f, true);
        homing->attributeAs<QVAttributeFloat>("Speed")->setValue(1.0f, true);
        // The chain runs timer timeout → spawner enabled → spawned object → homing target. Each
        // 1-second timeout spawns a new beacon, and the seeker turns to it.
        joinPorts(*timer, "Timeout", *spawner, "Enabled");
        joinPorts(*spawner, "Object", *homing, "Target");
        components(*seeker, {timer, spawner, homing});
        place("Seeker", seeker, {3.5f, 2.5f, 2.0f});
    }

private:
    // Makes and registers an asset without parenting it. Assets live in the game's model list, and
    // only their entities join the scene.
    template <class Asset>
    std::shared_ptr<Asset> asset(const std::string& name) {
        auto made = QVModel::makeModel<Asset>(name);
        game_.addModel(made);
        return made;
    }

    // Parents each model to the asset only if it has no parent yet, so nested components keep
    // their place. Every model is registered, parented here or not.
    void components(QVModel& asset, Models models) {
        for (const auto& model : models) {
            if (!model->parent()) asset.appendChild(model);
            game_.addModel(model);
        }
    }

    // Makes an entity of the asset at the position, appends it to the scene and registers it.
    // Calling this twice with one asset gives two instances.
    void place(const std::string& name, const std::shared_ptr<QVModelAsset>& asset, const engine::Vec3& position) {
        auto entity = QVModel::makeModel<QVModelEntityAsset>(name, asset);
        entity->setPosition(position);
        scene_.appendChild(entity);
        game_.addModel(entity);
    }

    QVGameBuilder& game_;
    QVModelScene& scene_;
};

}  // namespace

// The order is fixed by the data: the event is made before the crates and the ball use it, and the
// crate asset exists before the ball's trigger takes its id.
void QVSamplePhysics::add(QVGameBuilder& game, QVModelScene& scene) {
    auto hop = QVModel::makeModel<QVModelBrainEvent>("Hop");
    game.addModel(hop);
    PhysicsBuilder builder(game, scene);
    auto crate = builder.addCrates(hop);
    builder.addBall(hop, *crate);
    builder.addPlatform();
    builder.addSeeker();
}
