/*
 * Builds a "World" scene of rigid-body asset entities, runs it, and gives tests ways to reach the
 * live entities and what they emit. addBody builds an obstacle asset with a physics component set
 * from a BodySpec. It also adds a sink whose model is of the Damage type, wired to the physics
 * "Collide" and "Created" outputs. SetUp has the component factory turn every such model into a
 * SignalSink that appends to the fixture's one `signals` list. Bodies must be added before
 * start(), which runs the scene and takes its first step. step, destroy, entityOf and physicsOf
 * all need the `world` that start() sets.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <utility>

#include "components/QVComponentPhysics3D.h"
#include "engine/base/AutoreleasePool.h"
#include "components/SignalGraph.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/gameplay/QVModelComponentDamage.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "world3d/WorldTestSupport.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/physics/QVDiscreteDynamicsWorld.h"

// What a body entity of the tests is made of.
struct BodySpec {
    // Type and shape are the texts handed to the physics component's string-list attributes
    // "Object Type" and "Collision Shape".
    BodySpec(std::string bodyName, std::string bodyType = "kDynamic", std::string bodyShape = "kCubeShape")
        : name(std::move(bodyName)), type(std::move(bodyType)), shape(std::move(bodyShape)) {}

    std::string name;
    std::string type;
    std::string shape;
    engine::Vec3 position;        // scene units
    // Goes to the physics component's "Scale" attribute, not to the entity's node.
    engine::Vec3 shapeScale{0.5f, 0.5f, 0.5f};
    std::string collisionGroup;   // the asset's "Collision Group" text
    // Text for the "Affected Asset" string-list attribute.
    std::string affected = "0";
};

// A world of rigid-body entities, each with a sink recording its outputs
// ("Collide", "Created" and brain-event ports wired by the test).
class Physics3DWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // A skipped base leaves no scene, so nothing here may run.
        if (IsSkipped()) return;
        scene = addScene("World");
        // The lambda captures this, so every sink the world makes records into this fixture's
        // `signals`, in the order the outputs fire.
        QVComponentFactory::addKind(QVModelComponentDamage::staticTypeId(),
                                    [this]() -> QVComponent* { return new SignalSink(signals); });
    }
    void TearDown() override {
        // Removed before the base teardown so that no later test gets sinks that point into a
        // destroyed fixture.
        QVComponentFactory::removeKind(QVModelComponentDamage::staticTypeId());
        WorldTest::TearDown();
    }

    std::shared_ptr<QVModelEntityAsset> addBody(const BodySpec& spec, QVModel* parent = nullptr) {
        auto asset = registered<QVModelAssetObstacle>(spec.name);
        // An empty text leaves the asset's own collision group as it is.
        if (!spec.collisionGroup.empty())
            asset->collisionGroupAttribute()->setValue(spec.collisionGroup);
        auto physics = QVModel::makeModel<QVModelComponentPhysics3D>(spec.name);
        controller->addModel(physics);
        physics->attributeAs<QVAttributeStringList>("Object Type")->setValue(spec.type, true);
        physics->attributeAs<QVAttributeStringList>("Collision Shape")->setValue(spec.shape, true);
        physics->attributeAs<QVAttributeVector3D>("Scale")->setValue(spec.shapeScale, true);
        physics->attributeAs<QVAttributeStringList>("Affected Asset")->setValue(spec.affected, true);
        asset->appendChild(physics);
        auto sink = QVModel::makeModel<QVModelComponentDamage>("Sink " + spec.name);
        asset->appendChild(sink);
        // Ports are looked up by the output's name, so each output lands on the sink's input of
        // the same name.
        for (const char* port : {"Collide", "Created"}) connect(*physics, port, *sink);
        auto entity = QVModel::makeModel<QVModelEntityAsset>(spec.name, asset);
        controller->addModel(entity);
        entity->setPosition(spec.position);
        (parent ? *parent : static_cast<QVModel&>(*scene)).appendChild(entity);
        return entity;
    }

    // The output goes to the sink's input port of the same name.
    static void connect(QVModel& from, const std::string& output, QVModel& sink) {
        QVBaseAttribute* port = sink.attribute(output);
        // An input port of that name is created only when the sink lacks one, so connecting the
        // same output twice reuses the port.
        if (!port) port = addPort(sink, output, QVBaseAttribute::kInputPort);
        // `from` must already have an attribute named `output`; the result is not checked.
        from.attribute(output)->connect(port, true);
    }

    // The world runs its first step, which registers the entities and makes their bodies.
    QVScreenScene3D* start() {
        world = run(scene);
        // A world that failed to run comes back as null and takes no step.
        if (world) world->update(SignalGraph::kStep);
        return world;
    }
    void step(int count = 1) {
        // Each call advances by SignalGraph::kStep; it needs a non-null `world` from start().
        for (int index = 0; index < count; ++index) world->update(SignalGraph::kStep);
    }

    // Removes the entity from the world and lets it go, as the end of a frame does.
    void destroy(const std::shared_ptr<QVModelEntityAsset>& model) {
        world->removeEntity(entityOf(model), true);
        // Clearing the current autorelease pool releases what the removal left pending, so the
        // entity is really gone once this returns.
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    QVEntityAssetCc* entityOf(const std::shared_ptr<QVModelEntityAsset>& model) const {
        // Linear search by model; a destroyed or never-started model gives nullptr.
        for (QVEntityCc* entity : world->entities())
            if (entity->getModel() == model) return static_cast<QVEntityAssetCc*>(entity);
        return nullptr;
    }
    QVComponentPhysics3D* physicsOf(const std::shared_ptr<QVModelEntityAsset>& model) const {
        QVEntityAssetCc* entity = entityOf(model);
        return entity ? QVCompound::findPhysics3DComponent(entity->components()) : nullptr;
    }
    // The "Collide" values the entity's sink got, in order.
    std::string collides(const std::string& name) const {
        std::string text;
        // Values other than "true" count as F, so true, false, true reads "TFT".
        for (const Signal& signal : signals)
            if (signal.sender == name && signal.port == "Collide") text += signal.value == "true" ? "T" : "F";
        return text;
    }

    std::shared_ptr<QVModelScene> scene;
    QVScreenScene3D* world = nullptr;
    Signals signals;
};
