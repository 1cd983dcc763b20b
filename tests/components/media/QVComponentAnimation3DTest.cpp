/*
 * Checks QVComponentAnimation3D, which shows a mesh model as a QVSprite3D node on its entity. Each
 * case builds a SignalGraph on an asset entity and adds a Mesh3D model showing a unit box through
 * meshModel. It then sets attributes, calls build, passing a running world when the case needs
 * one, and fetches the component by its model's name. The model's colour, blending, alpha test,
 * skin and texture choose a QVGenericFeatures set, and that set picks the program state and the
 * blend function; later attribute changes, setters and signals update the built node in place.
 * Further cases cover the 50× placement, model-unit bounds, light masks, missing files and texture
 * filtering.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "components/QVComponentAnimation3D.h"
#include "components/media/MediaTestSupport.h"
#include "engine/3d/Mesh.h"
#include "engine/math/BlendFunc.h"
#include "engine/scene/Camera.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/animation/QVModelComponentAnimation3D.h"
#include "model/references/QVAttributeMesh.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "screens/QVPScreenUiController.h"
#include "support/LogCapture.h"
#include "world3d/QVSprite3D.h"

namespace mesh_component_test {

using Mesh3D = QVModelComponentAnimation3D;

// Graph-building helpers shared by every mesh case; attributes are set before build so the
// component reads them when it is made.
class MeshComponent : public MediaTest {
protected:
    // A graph on an asset entity whose one mesh component shows a unit box.
    std::shared_ptr<Mesh3D> meshModel(SignalGraph& graph, const std::string& name = "Mesh") {
        // Registers a box mesh named after the component, so two components in one test each get
        // their own mesh.
        auto model = graph.add<Mesh3D>(name);
        model->attributeAs<QVAttributeMesh>("Mesh")->setModel(boxMesh(name + " Box"));
        model->attributeAs<QVAttributeBool>("Enabled")->setValue(true, true);
        return model;
    }
    static void setText(QVModel& model, const std::string& name, const std::string& text) {
        model.attributeAs<QVAttributeStringList>(name)->setValue(text, true);
    }
    // Colour channels here are on a 0–255 scale, so 255 is opaque and 128 is half translucent;
    // only alpha varies between cases.
    static void setColor(QVModel& model, float alpha) {
        model.attributeAs<QVAttributeColor>("Color")->setValue(engine::Color4F(255, 255, 255, alpha), true);
    }
};

// One row of the feature table: the list texts for the two StringList attributes, the colour
// alpha, the three switches, and the feature set the component must arrive at.
struct FeatureCase {
    const char* label;
    const char* material;
    const char* blending;
    float alpha;
    bool alphaTest;
    bool skin;
    bool texture;
    QVGenericFeatures expected;
};

class MeshFeatures : public MeshComponent, public ::testing::WithParamInterface<FeatureCase> {};

TEST_P(MeshFeatures, PickTheProgramStateOfTheSet) {
    const FeatureCase& c = GetParam();
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = meshModel(graph);
    setText(*model, "Material", c.material);
    setText(*model, "Blending", c.blending);
    setColor(*model, c.alpha);
    model->attributeAs<QVAttributeBool>("Alpha Test")->setValue(c.alphaTest, true);
    model->mesh()->attributeAs<QVAttributeBool>("Has Skin")->setValue(c.skin, true);
    // The texture container has no sprite child, yet a texture reference alone still turns the
    // texture feature on.
    if (c.texture) model->attributeAs<QVAttributeSprite>("Texture")->setSprite(registered<QVModelSpriteContainer>("Skin"));
    graph.build();
    auto* mesh = graph.component<QVComponentAnimation3D>("Mesh");
    ASSERT_NE(mesh, nullptr);
    // The cache key is printed so that a mismatching row shows which set was actually chosen.
    EXPECT_EQ(mesh->features(), c.expected) << c.label << ": " << mesh->features().cacheKey();
    EXPECT_NE(mesh->programState(), nullptr);
}

// Builds an expected set with scene always on, since every row describes a component on an asset
// entity; flags not listed keep QVGenericFeatures' defaults.
constexpr QVGenericFeatures features(bool texture, bool shading, bool opacity, bool multiplied, bool alphaTest,
                                     bool skin) {
    QVGenericFeatures set;
    set.texture = texture;
    set.shading = shading;
    set.opacity = opacity;
    set.opacityMultiplied = multiplied;
    set.alphaTest = alphaTest;
    set.skin = skin;
    set.scene = true;
    return set;
}

// Opacity turns on only when blending is on and alpha is below 255; alpha test survives only while
// the colour stays opaque, so a translucent colour drops it.
INSTANTIATE_TEST_SUITE_P(
    Table, MeshFeatures,
    ::testing::Values(
        FeatureCase{"plain", "kNone", "kDisabled", 255, false, false, false, features(false, false, false, false, false, false)},
        FeatureCase{"shaded", "kDefault", "kDisabled", 255, false, false, false, features(false, true, false, false, false, false)},
        FeatureCase{"blending off ignores alpha", "kNone", "kDisabled", 128, false, false, false, features(false, false, false, false, false, false)},
        FeatureCase{"translucent", "kNone", "kAdditive", 128, false, false, false, features(false, false, true, false, false, false)},
        FeatureCase{"premultiplied", "kNone", "kAlphaPremultiplied", 128, false, false, false, features(false, false, true, true, false, false)},
        FeatureCase{"alpha test when opaque", "kNone", "kAdditive", 255, true, false, false, features(false, false, false, false, true, false)},
        FeatureCase{"no alpha test when translucent", "kNone", "kAdditive", 128, true, false, false, features(false, false, true, false, false, false)},
        FeatureCase{"skinned", "kNone", "kDisabled", 255, false, true, false, features(false, false, false, false, false, true)},
        FeatureCase{"textured", "kNone", "kDisabled", 255, false, false, true, features(true, false, false, false, false, false)}));

// Program-state pointers are compared, so an unchanged feature set must hand back the same object
// rather than a rebuilt one.
TEST_F(MeshComponent, RebuildsTheProgramStateOnlyWhenTheSetChanges) {
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = meshModel(graph);
    setText(*model, "Blending", "kAdditive");
    graph.build();
    auto* mesh = graph.component<QVComponentAnimation3D>("Mesh");
    engine::GLProgramState* first = mesh->programState();
    // Alpha 255 under additive blending still leaves opacity off, so the set and its program state
    // stay the same.
    mesh->setColor(engine::Color4F(10, 20, 30, 255));
    EXPECT_EQ(mesh->programState(), first) << "an opaque colour keeps the set";
    mesh->setColor(engine::Color4F(10, 20, 30, 100));
    EXPECT_NE(mesh->programState(), first) << "a translucent colour switches opacity on";
    EXPECT_TRUE(mesh->features().opacity);

    // UV action type 1 on the first UV set turns on uv1Scale, so swapping to this mesh changes the
    // set and forces a new program state.
    auto other = boxMesh("Second UV set");
    other->attributeAs<QVBaseModelMesh::QVAttributeUVActionType>("UV1 Action Type")
        ->setValue(static_cast<QVBaseModelMesh::UVActionType>(1), true);
    engine::GLProgramState* beforeMesh = mesh->programState();
    mesh->setMesh(other);
    EXPECT_TRUE(mesh->features().uv1Scale);
    EXPECT_NE(mesh->programState(), beforeMesh);
}

// One blend-table row: the Blending text, the colour alpha, and the blend function the node must
// end up with.
struct BlendCase {
    const char* blending;
    float alpha;
    engine::BlendFunc expected;
};

class MeshBlending : public MeshComponent, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(MeshBlending, TranslucentOnlyWhenBlendingIsOnAndAlphaAsksForIt) {
    const BlendCase& c = GetParam();
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = meshModel(graph);
    setText(*model, "Blending", c.blending);
    setColor(*model, c.alpha);
    graph.build();
    auto* mesh = graph.component<QVComponentAnimation3D>("Mesh");
    ASSERT_NE(mesh->sprite(), nullptr);
    EXPECT_EQ(mesh->sprite()->getBlendFunc(), c.expected) << c.blending << " " << c.alpha;
    const bool translucent = c.expected != engine::BlendFunc::DISABLE;
    EXPECT_EQ(mesh->isBlended(), translucent);
    // Every mesh part of the node must agree with the blend decision, not only the node itself.
    for (engine::Mesh* part : static_cast<QVSprite3D*>(mesh->sprite())->collectMeshes())
        EXPECT_EQ(part->isTransparent(), translucent);
}

// Additive at full alpha falls back to DISABLE, disabled blending ignores alpha, and an unknown
// text falls back to additive.
INSTANTIATE_TEST_SUITE_P(Table, MeshBlending,
                         ::testing::Values(BlendCase{"kAdditive", 128, engine::BlendFunc::ADDITIVE},
                                           BlendCase{"kAdditive", 255, engine::BlendFunc::DISABLE},
                                           BlendCase{"kDisabled", 128, engine::BlendFunc::DISABLE},
                                           BlendCase{"kAlphaPremultiplied", 128, engine::BlendFunc::ALPHA_PREMULTIPLIED},
                                           BlendCase{"kAlphaNonPremultiplied", 10, engine::BlendFunc::ALPHA_NON_PREMULTIPLIED},
                                           BlendCase{"kSomethingElse", 128, engine::BlendFunc::ADDITIVE}));

// Model values are scaled by 50 at build, while values that arrive as signals are applied exactly
// as sent.
TEST_F(MeshComponent, PlacesTheNodeFiftyTimesTheModelAndTakesSignalsAsTheyCome) {
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = meshModel(graph);
    model->attributeAs<QVAttributeVector3D>("Position")->setValue(engine::Vec3(1, 2, 3), true);
    // The game's data makes these ports; the model's own table does not.
    for (const char* port : {"Position", "Scale", "Rotation"})
        model->attribute(port)->setPortType(QVBaseAttribute::kInputPort, true);
    QVBaseAttribute* position = graph.drive(*model, "Position");
    QVBaseAttribute* scale = graph.drive(*model, "Scale");
    QVBaseAttribute* rotation = graph.drive(*model, "Rotation");
    QVBaseAttribute* enabled = graph.drive(*model, "Enabled");
    graph.build();
    auto* mesh = graph.component<QVComponentAnimation3D>("Mesh");
    engine::Sprite3D* node = mesh->sprite();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), graph.entity());
    // Position (1, 2, 3) × 50 = (50, 100, 150); the local z order and the depth both take the
    // scaled z, 150.
    EXPECT_EQ(node->getPosition3D(), engine::Vec3(50, 100, 150));
    EXPECT_EQ(node->getLocalZOrder(), 150);
    EXPECT_FLOAT_EQ(mesh->depth(), 150.0f);

    // A signalled position is taken as is, so the node moves to (1, 2, 3) and its z order becomes
    // 3.
    graph.sendVec3(position, engine::Vec3(1, 2, 3));
    EXPECT_EQ(node->getPosition3D(), engine::Vec3(1, 2, 3));
    EXPECT_EQ(node->getLocalZOrder(), 3);
    // A signalled scale of (1, 0, 0) gives node scales of 100, 50 and 50.
    graph.sendVec3(scale, engine::Vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(node->getScaleX(), 100.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 50.0f);
    EXPECT_FLOAT_EQ(node->getScaleZ(), 50.0f);
    graph.sendVec3(rotation, engine::Vec3(0, 90, 0));
    EXPECT_EQ(node->getRotation3D(), engine::Vec3(0, 90, 0));
    EXPECT_TRUE(node->isVisible());
    // A false on Enabled both hides the node and reports the component as disabled.
    graph.sendBool(enabled, false);
    EXPECT_FALSE(node->isVisible());
    EXPECT_FALSE(mesh->isEnabled());
}

// Here attributes change after build without the true flag, and the component must follow each
// change.
TEST_F(MeshComponent, FollowsAttributeChangesOfItsModel) {
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = meshModel(graph);
    setText(*model, "Blending", "kAdditive");
    graph.build();
    auto* mesh = graph.component<QVComponentAnimation3D>("Mesh");
    ASSERT_FALSE(mesh->isBlended());

    // Alpha 64 with additive blending turns blending on; switching Blending to kDisabled turns it
    // off again.
    model->attributeAs<QVAttributeColor>("Color")->setValue(engine::Color4F(255, 0, 0, 64));
    EXPECT_EQ(mesh->color().a, 64.0f);
    EXPECT_TRUE(mesh->isBlended());
    model->attributeAs<QVAttributeStringList>("Blending")->setValue("kDisabled");
    EXPECT_FALSE(mesh->isBlended());
    model->attributeAs<QVAttributeBool>("Alpha Test")->setValue(true);
    EXPECT_TRUE(mesh->features().alphaTest);
}

// A box of size 1 spans −0.5 to 0.5 in world bounds, which are in model units rather than the 50×
// node units.
TEST_F(MeshComponent, BoxesAreInModelUnits) {
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    meshModel(graph);
    graph.build();
    auto* mesh = graph.component<QVComponentAnimation3D>("Mesh");
    const engine::AABB world = mesh->worldAABB();
    EXPECT_NEAR(world.min.x, -0.5f, 1e-4f);
    EXPECT_NEAR(world.max.y, 0.5f, 1e-4f);
    EXPECT_NEAR(world.max.z, 0.5f, 1e-4f);
    const engine::OBB oriented = mesh->transformedOBB();
    // The oriented box's axes are 1/50 = 0.02 long, while its extents stay in model units.
    EXPECT_NEAR(oriented.xAxis.length(), 0.02f, 1e-5f) << "axes are divided by 50, extents are not";
}

// Built with no world, the node is forced to 2D and lit by light mask 2.
TEST_F(MeshComponent, WithoutAWorldTheNodeIsLitByMaskTwoInTheFlatQueue) {
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    meshModel(graph);
    graph.build();
    auto* node = static_cast<QVSprite3D*>(graph.component<QVComponentAnimation3D>("Mesh")->sprite());
    EXPECT_EQ(node->getLightMask(), 2u);
    EXPECT_TRUE(node->isForced2D());
}

// With a running world passed to build, the node is a 3D node lit by light mask 1.
TEST_F(MeshComponent, InARunningWorldTheNodeIsLitByMaskOne) {
    QVScreenScene3D* world = runWorld(addScene("World"));
    ASSERT_NE(world, nullptr);
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    meshModel(graph);
    graph.build(world);
    auto* node = static_cast<QVSprite3D*>(graph.component<QVComponentAnimation3D>("Mesh")->sprite());
    EXPECT_EQ(node->getLightMask(), 1u);
    EXPECT_FALSE(node->isForced2D());
}

TEST_F(MeshComponent, ReceivingShadowsWithoutKeepRestoresTheStoredFlag) {
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    meshModel(graph);
    graph.build();
    auto* mesh = graph.component<QVComponentAnimation3D>("Mesh");
    // With the second argument false the request is not kept, and receiveShadow reads back the
    // stored true; with it true, the false is kept.
    mesh->setReceiveShadows(false, false);
    EXPECT_TRUE(mesh->receiveShadow());
    mesh->setReceiveShadows(false, true);
    EXPECT_FALSE(mesh->receiveShadow());
}

// The mesh model is registered, but its pack_mesh file is never written, so building finds no
// file.
TEST_F(MeshComponent, AMissingMeshFileLeavesNoNodeAndEveryOperationDoesNothing) {
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = graph.add<Mesh3D>("Mesh");
    auto missing = registered<QVModelMesh>("Missing");
    missing->attributeAs<QVAttributeString>("Extension")->setValue("pack_mesh", true);
    model->attributeAs<QVAttributeMesh>("Mesh")->setModel(missing);
    model->attribute("Position")->setPortType(QVBaseAttribute::kInputPort, true);
    QVBaseAttribute* position = graph.drive(*model, "Position");
    graph.build();
    auto* mesh = graph.component<QVComponentAnimation3D>("Mesh");
    EXPECT_EQ(mesh->sprite(), nullptr);
    // With no node, depth is the largest float and the bounds are empty; the signal and setters
    // that follow must not crash, and setTexture reports failure.
    EXPECT_EQ(mesh->depth(), std::numeric_limits<float>::max());
    EXPECT_TRUE(mesh->worldAABB().isEmpty());
    graph.sendVec3(position, engine::Vec3(1, 1, 1));
    mesh->setColor(engine::Color4F(1, 2, 3, 4));
    EXPECT_FALSE(mesh->setTexture("no such texture"));
}

// Two components in two graphs name the same imageless texture; the log must hold its error line
// only once, so the once-per-texture record outlives each component.
TEST_F(MeshComponent, ATextureWithoutAnImageIsLoggedOncePerTexture) {
    auto texture = registered<QVModelSpriteContainer>("Lost Skin");
    LogCapture log;
    for (const char* name : {"Mesh", "Other Mesh"}) {
        SignalGraph graph(SignalGraph::Host::AssetEntity);
        meshModel(graph, name)->attributeAs<QVAttributeSprite>("Texture")->setSprite(texture);
        graph.build();
        ASSERT_NE(graph.component<QVComponentAnimation3D>(name)->sprite(), nullptr) << "the mesh shows untextured";
    }
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[QVComponentAnimation3D] texture \"Lost Skin\" cannot be loaded"),
              1);
}

// Meshes on the world camera take the filtering of the UI screen in front,
// which follows the running world's graphics settings.
class MeshFiltering : public MeshComponent, public ::testing::WithParamInterface<bool> {};

// The texture is first set to the opposite of what the world asks for, so only a change made by
// update can bring it back.
TEST_P(MeshFiltering, FollowsTheWorldsImageFilteringWhileAUiScreenShows) {
    const bool smooth = GetParam();
    QVScreenScene3D* world = runWorldFiltering(smooth);
    ASSERT_NE(world, nullptr);
    QVPScreenUiController::getInstance()->pushScreen(addScreen("Hud", "Hud"));
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = meshModel(graph);
    auto skin = picture("Skin", QVMediaImage::solid(8, 8, {200, 90, 40, 255}));
    model->attributeAs<QVAttributeSprite>("Texture")->setSprite(skin);
    graph.build(world);
    auto* mesh = graph.component<QVComponentAnimation3D>("Mesh");
    auto* node = static_cast<QVSprite3D*>(mesh->sprite());
    ASSERT_NE(node, nullptr);
    engine::Texture2D* texture = node->getMeshes().front()->getTexture();
    ASSERT_NE(texture, nullptr);
    if (smooth) texture->setAliasTexParameters();
    else texture->setAntiAliasTexParameters();

    // On the default camera the node is off the world camera, and update leaves the texture as it
    // was set.
    node->setCameraMask(static_cast<unsigned short>(engine::CameraFlag::DEFAULT), true);
    world->update(1.0f / 60.0f);
    mesh->update(0.0f);
    EXPECT_EQ(texture->isAntialiased(), !smooth) << "a node off the world camera keeps its filtering";

    // Moved onto USER1, the node takes the world's filtering on the next update.
    node->setCameraMask(static_cast<unsigned short>(engine::CameraFlag::USER1), true);
    mesh->update(0.0f);
    EXPECT_EQ(texture->isAntialiased(), smooth);
}

INSTANTIATE_TEST_SUITE_P(ImageFiltering, MeshFiltering, ::testing::Bool());

}  // namespace mesh_component_test
