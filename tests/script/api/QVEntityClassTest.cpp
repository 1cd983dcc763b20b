/*
 * Tests the script Entity class on asset entities made outside a running world. The fixture builds
 * obstacle or actor assets with a chosen number of mesh children, wraps each in an entity, exposes
 * it as a script global and compares script answers with expected texts. Its constructor swaps the
 * factory's mesh kind for a node-less one before any entity is built, while a test window supplies
 * the GL context that colour and shadow changes need. Each entity and scene it makes is retained
 * into a list and released in the destructor, entities first, before the factory kind is removed.
 */
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "components/QVBrainEventBus.h"
#include "components/QVComponentAnimation3D.h"
#include "components/QVComponentFactory.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/renderer/RenderTestWindow.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/animation/QVModelComponentAnimation3D.h"
#include "model/components/physics/QVModelComponentBrainEvent.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/references/QVAttributeBrainEvent.h"
#include "model/resources/QVModelBrainEvent.h"
#include "model/resources/assets/QVModelAssetActor.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/objects/screens/QVModelScene.h"
#include "script/api/ScriptWorldTestSupport.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityAssetCc.h"

namespace {

// A mesh component without GL: it keeps its colour and flags but builds no node.
class PlainMesh : public QVComponentAnimation3D {
public:
    // Calls QVComponent's attach directly and passes over QVComponentAnimation3D's own override,
    // so the mesh is still tied to its compound but none of the 3D version's work runs.
    void attachToCompound(QVCompound* compound) override { QVComponent::attachToCompound(compound); }
};

// Asset entities outside a world.
class QVEntityClassTest : public ScriptWorldTest {
protected:
    QVEntityClassTest() {
        // Registered before any entity is made, so every QVModelComponentAnimation3D model built
        // in these tests comes out as a PlainMesh.
        QVComponentFactory::addKind(QVModelComponentAnimation3D::staticTypeId(), [] { return new PlainMesh(); });
        // Script helpers that flatten a vector or colour into one comma-joined text, so a position
        // of 1,2,3 compares as the string "1,2,3".
        run("function v3(v) { return [v.x, v.y, v.z].join(); }"
            "function rgba(c) { return [c.r, c.g, c.b, c.a].join(); }");
    }
    // Entities are released before scenes. The factory kind is removed last so the node-less mesh
    // does not outlive this fixture.
    ~QVEntityClassTest() override {
        for (QVEntityAssetCc* entity : entities) entity->release();
        for (QVScreenScene3D* world : worlds) world->release();
        QVComponentFactory::removeKind(QVModelComponentAnimation3D::staticTypeId());
    }

    // A retained entity of a "Crate" (or actor) asset with that many meshes, exposed as the global.
    template <class Asset = QVModelAssetObstacle>
    QVEntityAssetCc* entity(const char* global, int meshes, const char* assetName = "Crate",
                            QVScreenScene3D* world = nullptr) {
        auto asset = QVModel::makeModel<Asset>(assetName);
        // Every mesh is named "Mesh", so a script's component('Mesh') finds the first one.
        for (int i = 0; i < meshes; ++i) asset->appendChild(QVModel::makeModel<QVModelComponentAnimation3D>("Mesh"));
        // The entity model has an empty name and wraps the asset. The world may stay null, which
        // leaves the entity with no scene.
        QVEntityAssetCc* made = QVEntityAssetCc::create(QVModel::makeModel<QVModelEntityAsset>("", asset), world);
        // Taken before the pool is cleared below, so the entity survives that clear. The
        // destructor gives this reference back.
        made->retain();
        // Only the test's reference is left, so a release destroys the entity.
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        entities.push_back(made);
        expose(global, made);
        return made;
    }

    // A retained scene of those modes, never started: its entities only ask for its model.
    QVScreenScene3D* scene(bool essential, bool flat) {
        // The two mode flags set here decide whether depths given by scripts take effect, as
        // GlobalDepthCases checks.
        auto model = QVModel::makeModel<QVModelScene>("World");
        model->attributeAs<QVAttributeBool>("Essential Mode")->setValue(essential, true);
        model->attributeAs<QVAttributeBool>("2D Mode")->setValue(flat, true);
        QVScreenScene3D* made = QVScreenScene3D::create(model);
        made->retain();
        worlds.push_back(made);
        return made;
    }

    // Colours and shadow flags rebuild the meshes' materials, which takes a GL context.
    RenderTestWindow window{320, 240, 320, 240};
    // The fixture holds one reference to each of these entities. A test that releases one itself
    // must first empty the list, or the destructor releases it again.
    std::vector<QVEntityAssetCc*> entities;
    std::vector<QVScreenScene3D*> worlds;
};

class EntityCases : public QVEntityClassTest, public ::testing::WithParamInterface<ScriptCase> {};

// `a` has two meshes, `b` none; neither has a world or a rigid body.
TEST_P(EntityCases, AnswerTheirValueOrMessage) {
    entity("a", 2);
    entity("b", 0);
    // The expected text is either the script's result or the message its call failed with.
    EXPECT_EQ(value(GetParam().script), GetParam().expected);
}

// Rotations come back equal modulo 360 but not reduced: 370 reads -350, -370 reads 350, 720 reads
// -360 and -720 reads 360. Position 1 becomes 50 in the node's transform. setOpacity(0.5) replaces
// alpha 40 with 127, that is 0.5 × 255 truncated. An entity without meshes answers white. Global
// depth stays 0 outside an essential 2D scene. Without a rigid body, physics, hasEvent and
// setEvent answer null. The last case shows that the argument count is checked before a missing
// native entity gives 'null reference'.
INSTANTIATE_TEST_SUITE_P(
    Values, EntityCases,
    ::testing::Values(
        ScriptCase{"a.name()", "Crate"}, ScriptCase{"a.isCharacter()", "false"}, ScriptCase{"typeof a.id()", "number"},
        ScriptCase{"a.setPosition(1, 2, 3), v3(a.position())", "1,2,3"},
        ScriptCase{"a.setScale(2, 3, 4), v3(a.scale())", "2,3,4"},
        ScriptCase{"a.setRotation(370, -370, 360), v3(a.rotation())", "-350,350,360"},
        ScriptCase{"a.setRotation(720, 0, -720), v3(a.rotation())", "-360,0,360"},
        ScriptCase{"a.setPosition(1, 0, 0), a.transform().arr[12]", "50"},
        ScriptCase{"a.setColor(255, 0, 0), rgba(a.color())", "255,0,0,255"},
        ScriptCase{"a.setColor(10, 20, 30, 40), a.setOpacity(0.5), rgba(a.color())", "10,20,30,127"},
        ScriptCase{"rgba(b.color())", "255,255,255,255"},
        ScriptCase{"a.setVisible(false), a.isVisible()", "false"},
        ScriptCase{"a.setGlobalDepth(3), a.globalDepth()", "0"},
        ScriptCase{"a.components().length", "2"},
        ScriptCase{"a.component('Mesh') === a.components()[0]", "true"},
        ScriptCase{"a.component('None')", "null"},
        ScriptCase{"a.createComponent('Sparkle', 'x')", "null"},
        ScriptCase{"var c = a.createComponent('3D Model', 'Extra'); [c === a.component('Extra'), a.components().length].join()",
             "true,3"},
        ScriptCase{"a.physics()", "null"}, ScriptCase{"a.hasEvent('Run')", "null"}, ScriptCase{"a.setEvent('Run')", "null"},
        ScriptCase{"a.currentEvent()", ""}, ScriptCase{"a.removeBrainEventCallback('Never')", "undefined"},
        ScriptCase{"a.parent()", "null"}, ScriptCase{"a.children().length", "0"}, ScriptCase{"a.linkedEntities().length", "0"},
        ScriptCase{"a.camera()", "null"}, ScriptCase{"a.levelName()", ""},
        ScriptCase{"a.position(1)", "expecting 0 arguments"}, ScriptCase{"a.physics(1)", "expecting 0 arguments. "},
        ScriptCase{"a.setPosition(1, 2)", "expecting 3 arguments - x,y,z position"},
        ScriptCase{"a.setPosition(1, 2, '3')", "expecting 3 number arguments"},
        ScriptCase{"a.setWorldPosition(1)", "expecting 3 arguments - x, y, z"},
        ScriptCase{"a.setRotation(1, 2, null)", "expecting 3 number arguments"},
        ScriptCase{"a.setRotationQuat()", "expecting 1 argument - Quaternion"},
        ScriptCase{"a.setRotationQuat(1)", "expecting Quaternion argument"},
        ScriptCase{"a.setRotationQuat({w: NaN})", "parsing arguments error"},
        ScriptCase{"a.setAdditionalTransform({})", "input is not Mat4"},
        ScriptCase{"a.setColor(1, 2)", "expecting 3 (4) arguments - r,g,b (alpha optional)"},
        ScriptCase{"a.setColor(1, 2, 'x')", "expecting number arguments"},
        ScriptCase{"a.setOpacity()", "expecting 1 argument - alpha "},
        ScriptCase{"a.setVisible(1)", "expecting boolean argument"},
        ScriptCase{"a.setCastShadows()", "expecting 1 argument - bool"},
        ScriptCase{"a.setGlobalDepth()", "expecting 1 arguments - z"},
        ScriptCase{"a.component(1)", "expecting string argument"},
        ScriptCase{"a.createComponent('3D Model')", "expecting 2 arguments - type, name"},
        ScriptCase{"a.createComponent('3D Model', 1)", "expecting 2 string arguments"},
        ScriptCase{"a.removeComponent()", "expecting 1 arguments - component"},
        ScriptCase{"a.removeComponent(b)", "expecting component argument"},
        ScriptCase{"a.addChild()", "expecting 1 arguments - child"},
        ScriptCase{"a.addChild({})", "expecting entity argument"},
        ScriptCase{"a.addChild(a)", "self paranting is not allowed"},
        ScriptCase{"a.setEvent()", "expecting 1 argument - string, expecting 1 optional argument"},
        ScriptCase{"a.setEvent(1)", "expecting 1 string argument"},
        ScriptCase{"a.addBrainEventCallback('Run')", "expecting 2 arguments - event name and function"},
        ScriptCase{"a.addRemoveCallback()", "expecting 1 argument - callback function"},
        ScriptCase{"new Entity().name()", "null reference"},
        ScriptCase{"a.setPosition.call(new Entity(), 1, 2, 3)", "null reference"},
        ScriptCase{"a.setPosition.call(new Entity(), 1, 2)", "expecting 3 arguments - x,y,z position"}));

struct DepthCase {
    // Written to the scene's "Essential Mode" attribute; flat goes to "2D Mode".
    bool essential;
    bool flat;
    const char* entityDepth;  // after a.setGlobalDepth(3)
    const char* meshDepth;    // what the mesh took from its entity; then after mesh.setGlobalDepth(-2)
};

// Lets GoogleTest name a failing parameter by its two modes instead of printing its bytes.
void PrintTo(const DepthCase& c, std::ostream* out) { *out << "essential " << c.essential << ", 2D " << c.flat; }

class GlobalDepthCases : public QVEntityClassTest, public ::testing::WithParamInterface<DepthCase> {};

// Only an essential 2D scene orders entities and their visuals by the depths scripts give.
TEST_P(GlobalDepthCases, TakeTheDepthOnlyInAnEssentialTwoDimensionalScene) {
    // One mesh, so the script can reach it as components()[0].
    entity("a", 1, "Crate", scene(GetParam().essential, GetParam().flat));
    run("var mesh = a.components()[0];");
    EXPECT_EQ(value("a.setGlobalDepth(3), a.globalDepth()"), GetParam().entityDepth);
    // The mesh's depth is rounded to four decimal places so a float near 2.9999 compares as that
    // text. The -2 set afterwards reads back only in the mode where the entity's 3 also held.
    EXPECT_EQ(value("Math.round(mesh.globalDepth() * 1e4) / 1e4 + ' ' + (mesh.setGlobalDepth(-2), mesh.globalDepth())"),
              GetParam().meshDepth);
}

// The mesh lies 0.0001 above its entity, whose depth scripts see negated.
INSTANTIATE_TEST_SUITE_P(SceneModes, GlobalDepthCases,
                         ::testing::Values(DepthCase{true, true, "3", "2.9999 -2"}, DepthCase{true, false, "0", "0 0"},
                                           DepthCase{false, true, "0", "0 0"}));

// Script position 1,2,3 becomes node position 50,100,150, while scale 2 stays 2 in the node.
TEST_F(QVEntityClassTest, PositionsAreFiftyTimesLargerInTheNodeAndScalesAreNot) {
    QVEntityAssetCc* a = entity("a", 0);
    run("a.setPosition(1, 2, 3); a.setScale(2, 2, 2);");
    EXPECT_EQ(a->getPosition3D(), engine::Vec3(50, 100, 150));
    EXPECT_EQ(a->getScaleX(), 2.0f);
}

TEST_F(QVEntityClassTest, AnActorAssetMakesACharacter) {
    // The actor asset "Hero" gives an entity that takes the asset's name and reports itself as a
    // character.
    entity<QVModelAssetActor>("hero", 0, "Hero");
    EXPECT_EQ(value("[hero.name(), hero.isCharacter()].join()"), "Hero,true");
}

TEST_F(QVEntityClassTest, ChildrenCountEveryNodeButListOnlyAssetEntitiesFromTheStart) {
    QVEntityAssetCc* a = entity("a", 0);
    a->addChild(engine::Node::create());
    QVEntityAssetCc* b = entity("b", 0);
    a->addChild(b);
    a->addChild(engine::Node::create());
    // The children are a plain node, then b, then another plain node, yet b sits at index 0 and
    // indices 1 and 2 are holes. Length counts every node, while the list packs only asset
    // entities from the start.
    EXPECT_EQ(value("var c = a.children(); [c.length, c[0] === b, 1 in c, 2 in c].join()"), "3,true,false,false");
    EXPECT_EQ(value("b.parent() === a"), "true");
}

TEST_F(QVEntityClassTest, AddChildKeepsTheWorldTransformAndRefusesAncestors) {
    entity("a", 0);
    QVEntityAssetCc* b = entity("b", 0);
    QVEntityAssetCc* c = entity("c", 0);
    // a sits at 1,0,0, turned 90° about y and scaled 2. b sits at 3,4,5 with no parent.
    run("a.setPosition(1, 0, 0); a.setRotation(0, 90, 0); a.setScale(2, 2, 2); b.setPosition(3, 4, 5);");
    EXPECT_EQ(value("a.addChild(b), b.parent() === a"), "true");
    // b keeps world position 3,4,5 after reparenting, so its local transform is recomputed under
    // a.
    EXPECT_EQ(value("var w = b.worldPosition(); [w.x, w.y, w.z].map(Math.round).join()"), "3,4,5");
    // A local scale of 0.5 cancels the parent's 2, so b's world scale stays 1.
    EXPECT_NEAR(b->getScaleX(), 0.5f, 1e-5f);
    // c becomes b's child, which makes a an ancestor of c. Making a a child of c is refused with
    // the self-parenting message, and c stays under b.
    EXPECT_EQ(value("b.addChild(c), c.addChild(a)"), "self paranting is not allowed");
    EXPECT_EQ(c->getParent(), b);
}

TEST_F(QVEntityClassTest, SetWorldPositionGoesThroughTheParentsWorldTransform) {
    entity("a", 0);
    entity("b", 0);
    run("a.setPosition(1, 0, 0); a.setScale(2, 2, 2); a.addChild(b); b.setWorldPosition(4, 5, 6);");
    EXPECT_EQ(value("var w = b.worldPosition(); [w.x, w.y, w.z].map(Math.round).join()"), "4,5,6");
    // Local position = (world − parent position) / parent scale, which gives ((4−1)/2, 5/2, 6/2) =
    // 1.5,2.5,3.
    EXPECT_EQ(value("v3(b.position())"), "1.5,2.5,3");
}

TEST_F(QVEntityClassTest, RemoveCallbacksRunOnceWithoutArgumentsWhenTheEntityGoes) {
    QVEntityAssetCc* a = entity("a", 0);
    run("var calls = []; a.addRemoveCallback(function () { calls.push(arguments.length); });"
         "a.addRemoveCallback(5);");
    // Emptied first so the destructor does not release the entity a second time.
    entities.clear();
    // This is the last reference, so the entity is destroyed here and its remove callbacks fire.
    a->release();
    // A single entry, 0, means one call with no arguments, even though 5 was registered as well.
    EXPECT_EQ(value("calls.join()"), "0");
    // The script's handle outlives the entity and answers 'null reference'.
    EXPECT_EQ(value("a.name()"), "null reference");
}

TEST_F(QVEntityClassTest, ReceiveAndCastShadowsReachEveryMesh) {
    QVEntityAssetCc* a = entity("a", 2);
    run("a.setCastShadows(false); a.setReceiveShadows(false);");
    // Checked on every mesh component of the entity, both of them here.
    for (QVComponentAnimation3D* mesh : QVCompound::findAnimation3DComponents(a->components())) {
        EXPECT_FALSE(mesh->castShadow());
        EXPECT_FALSE(mesh->receiveShadow());
    }
}

TEST_F(QVEntityClassTest, RemoveComponentFlagsTheComponentForTheNextUpdate) {
    QVEntityAssetCc* a = entity("a", 1);
    run("a.removeComponent(a.components()[0]);");
    // The component is still listed at index 0. Only its removed flag is set.
    EXPECT_TRUE(a->components()[0]->removed);
}

TEST_F(QVEntityClassTest, BrainEventsFromTheBusAskTheScriptsCallbackFirst) {
    // Model chain built by hand: the brain event "Jump", a brain-event component pointing at it, a
    // physics body holding that component, and an obstacle asset holding the body.
    auto jump = QVModel::makeModel<QVModelBrainEvent>("Jump");
    auto child = QVModel::makeModel<QVModelComponentBrainEvent>("Jump");
    child->eventAttribute()->setModel(jump);
    auto body = QVModel::makeModel<QVModelComponentPhysics3D>("Body");
    body->appendChild(child);
    auto asset = QVModel::makeModel<QVModelAssetObstacle>("Jumper");
    asset->appendChild(body);
    // Each model is added to the shared controller before the entity is created from them.
    for (const auto& model : std::initializer_list<std::shared_ptr<QVModel>>{jump, child, body, asset})
        QVModelController::shared()->addModel(model);
    QVEntityAssetCc* made = QVEntityAssetCc::create(QVModel::makeModel<QVModelEntityAsset>("", asset), nullptr);
    made->retain();
    entities.push_back(made);
    expose("j", made);
    // The callback counts each time it is asked and lets the event through only while allow is
    // true.
    run("var allow = false, asked = 0;"
        "j.addBrainEventCallback('Jump', function () { asked++; return allow; });");
    // The callback refuses the event, so asked is 1 and currentEvent stays empty.
    QVBrainEventBus::getInstance()->dispatch(jump.get(), nullptr, false);
    EXPECT_EQ(value("[j.currentEvent(), asked].join()"), ",1");
    run("allow = true;");
    // Now allowed: the event becomes current and asked reaches 2.
    QVBrainEventBus::getInstance()->dispatch(jump.get(), nullptr, false);
    EXPECT_EQ(value("[j.currentEvent(), asked, j.hasEvent('Jump')].join()"), "Jump,2,true");
}

}  // namespace
