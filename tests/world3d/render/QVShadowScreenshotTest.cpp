/*
 * Draws a lit slab with a cube above it into the window and reads back pixels to check shadows and
 * lights. The fixture writes the shaders and two box meshes, builds a scene with a perspective
 * camera, and after the world runs `showMeshes` attaches a lit sprite to each asset's entity.
 * `pixelAt` projects a world point to a window pixel for the checks. One test adds its own light
 * camera and shadow-map pass, and another uses the scene's sun and a red point light.
 * `LightVariants` compares pictures drawn with per-light program variants against the generic
 * light loop, and pictures drawn with depth-only shadow casters against the full programs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "QVMeshGeometry.h"
#include "QVObjWriter.h"
#include "QVPackMeshFile.h"
#include "QVShaderSources.h"
#include "engine/3d/Mesh.h"
#include "engine/math/Vec4.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Material.h"
#include "engine/renderer/Pass.h"
#include "engine/renderer/Technique.h"
#include "engine/scene/Camera.h"
#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/components/entities/QVModelEntityPointLight.h"
#include "model/components/entities/QVModelEntitySpotLight.h"
#include "model/components/entities/QVModelLightSun.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/media/QVModelMesh.h"
#include "support/TempDirectory.h"
#include "world3d/QVSprite3D.h"
#include "world3d/WorldTestSupport.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/entities/QVEntityCameraCc.h"
#include "world3d/entities/QVEntityLightCc.h"
#include "world3d/entities/QVEntityLightSunCc.h"
#include "world3d/render/QVGenericPrograms.h"

namespace {

// Sprites are scaled by 50, so the slab, 8 model units wide, spans 400 node units, and probe
// points such as (110, 6, 0) are given in node units.
constexpr float kScale = 50.0f;  // node units per model unit

class ShadowScreenshot : public WorldTest {
protected:
    // The extension set here matches the format of the file later written to `meshPath()`:
    // pack_mesh for the cube, obj for the slab.
    std::shared_ptr<QVModelMesh> mesh(const std::string& name, const std::string& extension) {
        auto model = registered<QVModelMesh>(name);
        model->attributeAs<QVAttributeString>("Extension")->setValue(extension, true);
        return model;
    }

    // Registers an obstacle asset of the given name and places an entity of it in the scene.
    // `showMeshes` later finds that entity by the same asset name.
    std::shared_ptr<QVModelEntityAsset> entity(QVModelScene& scene, const std::string& name, engine::Vec3 position) {
        auto asset = registered<QVModelAssetObstacle>(name);
        auto entity = QVModel::makeModel<QVModelEntityAsset>(name + " Entity", asset);
        entity->setPosition(position);
        scene.appendChild(entity);
        return entity;
    }

    // A lit, shadow-receiving program state of plain white.
    static engine::GLProgramState* litState() {
        // Shading, shadows and the scene, but no texture, so the plain white diffuse colour alone
        // decides the surface colour.
        QVGenericFeatures features;
        features.shading = features.shadows = features.scene = true;
        engine::GLProgramState* state = createGenericProgramState(features);
        state->setUniformVec4("diffuseColor", engine::Vec4(1, 1, 1, 1));
        state->setUniformVec2("textureScale", engine::Vec2(1, 1));
        state->setUniformFloat("specularHardness", 1.0f);
        return state;
    }

    // The slab and cube meshes and the shaders written beside the game, and a
    // scene whose perspective camera looks down on where they go.
    std::shared_ptr<QVModelScene> litWorld() {
        QVShaderSources::write(folder_.path());
        cubeMesh_ = mesh("Cube", "pack_mesh");
        slabMesh_ = mesh("Slab", "obj");
        // The cube, 2 by 2 by 2, is written as a pack mesh and the slab, 8 by 0.2 by 8, as OBJ, so
        // both mesh formats are drawn.
        QVPackMeshFile::from(QVMeshGeometry::box(2, 2, 2)).write(folder_.file(cubeMesh_->meshPath()));
        QVObjWriter::write(folder_.file(slabMesh_->meshPath()), QVMeshGeometry::box(8, 0.2f, 8));

        auto scene = addScene("Lit World");
        auto camera = QVModel::makeModel<QVModelCamera>("Camera");
        // Up 6 and back 8, tilted down 35 degrees about x, so the view looks down onto the origin
        // where the slab lies.
        camera->setPosition(engine::Vec3(0, 6, 8));
        camera->setRotation(engine::Vec3(-35, 0, 0));
        camera->setProjection("kPerspective");
        scene->appendChild(camera);
        return scene;
    }

    // A sun whose shadows reach over the slab, and a red point light near its left corner.
    static void addSunAndRedPointLight(QVModelScene& scene) {
    auto sun = QVModel::makeModel<QVModelLightSun>("Sun");
    // A shadow distance of 1500 covers the 400-unit slab at scale 50.
    sun->attributeAs<QVAttributeFloat>("Shadow Distance")->setValue(1500.0f, true);
    scene.appendChild(sun);
    auto red = QVModel::makeModel<QVModelEntityPointLight>("Red");
    red->attributeAs<QVAttributeColor>("Color")->setValue(engine::Color4F(255, 0, 0, 255), true);
    red->attributeAs<QVAttributeFloat>("Intensity")->setValue(3.0f, true);
    red->attributeAs<QVAttributeFloat>("Range")->setValue(4.0f, true);
    // At (-3, 1, 2.5) with range 4, the light reaches the slab's left front corner but not the far
    // right one: at scale 50 that corner probe is about 6 units away in x alone.
    red->setPosition(engine::Vec3(-3, 1, 2.5f));
    scene.appendChild(red);
    }

    // Each mesh, drawn lit, on the entity of the asset of its name.
    void showMeshes(QVScreenScene3D* world) {
        // Exactly one entity must carry each name. Because the ASSERTs return only from this
        // helper, callers must wrap it in ASSERT_NO_FATAL_FAILURE or check HasFatalFailure.
        for (const auto& [name, model] : {std::pair{"Slab", slabMesh_}, std::pair{"Cube", cubeMesh_}}) {
            std::vector<QVEntityCc*> found = world->findEntitiesByAssetName(name);
            ASSERT_EQ(found.size(), 1u) << name;
            QVSprite3D* sprite = QVSprite3D::createFromMeshModel(model);
            ASSERT_NE(sprite, nullptr) << name;
            sprite->setScale(kScale);
            sprite->setGLProgramState(litState());
            // Setting the mask recursively makes the world's cameras draw the sprite.
            sprite->setCameraMask(world->getCameraMask(), true);
            found[0]->addChild(sprite);
        }
    }

    // The window pixel that shows the world point.
    std::array<int, 4> pixelAt(const engine::Camera& camera, engine::Vec3 point) const {
        // Projects the point, divides by w, and maps the -1 to 1 range onto a hard-coded 1136 by
        // 640 window. For example, a point that lands at (0, 0) after the divide reads pixel (568,
        // 320).
        engine::Vec4 clip = camera.getViewProjectionMatrix() * engine::Vec4(point.x, point.y, point.z, 1.0f);
        const int x = static_cast<int>((clip.x / clip.w + 1.0f) * 0.5f * 1136.0f);
        const int y = static_cast<int>((clip.y / clip.w + 1.0f) * 0.5f * 640.0f);
        return window->pixel(x, y);
    }

    TempDirectory folder_{TempDirectory::Options{.enter = true}};
    std::shared_ptr<QVModelMesh> cubeMesh_;
    std::shared_ptr<QVModelMesh> slabMesh_;
};

}  // namespace

TEST_F(ShadowScreenshot, TheSlabIsDarkerUnderTheCube) {
    auto scene = litWorld();
    entity(*scene, "Slab", engine::Vec3(0, 0, 0));
    entity(*scene, "Cube", engine::Vec3(0, 1.5f, 0));
    QVScreenScene3D* world = run(scene);
    ASSERT_NE(world, nullptr);
    // Lets the world build its entities before the light camera and sprites are added.
    frames(2);

    // A light from the upper left; its camera draws the shadow map.
    engine::Camera* lightCamera = engine::Camera::createOrthographic(1, 1, 1, 1);
    // A 600-by-600 orthographic box with depth 1 to 2000, placed at (-600, 600, 0) and aimed at
    // the origin, so it looks along (1, -1, 0), the same way the sun below shines.
    lightCamera->initOrthographic(-300, 300, -300, 300, 1, 2000);
    lightCamera->setPosition3D(engine::Vec3(-600, 600, 0));
    lightCamera->lookAt(engine::Vec3(0, 0, 0));
    world->addChild(lightCamera);
    // The shadow map is 2048 by 2048, drawn by the light camera.
    world->addShadowmapPass(lightCamera, 2048, 2048);
    QVEntityLightCc* sun = QVEntityLightCc::create(QVEntityLightCc::kDirectional);
    sun->color = engine::Vec3(1, 1, 1);
    sun->worldDirection = engine::Vec3(1, -1, 0).getNormalized();
    world->addChild(sun);

    ASSERT_NO_FATAL_FAILURE(showMeshes(world));
    frames(1);
    window->draw();

    const engine::Camera& view = *world->getCameraEntity()->camera();
    // The light comes from the -x side, so the point at +110 lies in the cube's shadow and the one
    // at -150 is open to the light.
    const std::array<int, 4> shadowed = pixelAt(view, engine::Vec3(110, 6, 0));
    const std::array<int, 4> lit = pixelAt(view, engine::Vec3(-150, 6, 0));
    // Requiring a bright lit pixel keeps the ratio check from passing on a frame that is dark
    // everywhere.
    EXPECT_GT(lit[0], 100) << "lit slab";
    EXPECT_LT(shadowed[0], lit[0] * 0.6) << "shadow " << shadowed[0] << " lit " << lit[0];
}

// The world's own sun, fitting its light camera to the view, and a red point light.
TEST_F(ShadowScreenshot, TheSunCastsTheCubesShadowAndThePointLightReddensItsCorner) {
    auto scene = litWorld();
    addSunAndRedPointLight(*scene);
    entity(*scene, "Slab", engine::Vec3(0, 0, 0));
    entity(*scene, "Cube", engine::Vec3(0, 1.5f, 0));
    QVScreenScene3D* world = run(scene);
    ASSERT_NE(world, nullptr);
    frames(2);
    // The scene's sun model must have given the world a sun entity and a shadow-map pass of its
    // own.
    ASSERT_NE(world->getSunEntity(), nullptr);
    ASSERT_NE(world->shadowmapPass(), nullptr);

    // The sun shines along (1, -1, 0): (0, 0, -1) turned by 90 degrees about (-1, -1, 0).
    QVEntityLightCc* sunLight = world->getSunEntity()->lightNode();
    // The x, y and z parts are the unit axis (-1, -1, 0)/√2 times sin 45°, giving -0.5 each for x
    // and y, and w is cos 45°.
    sunLight->setRotationQuat(engine::Quaternion(-0.5f, -0.5f, 0.0f, 0.70710678f));
    sunLight->color = engine::Vec3(1, 1, 1);
    sunLight->update(0.0f);

    ASSERT_NO_FATAL_FAILURE(showMeshes(world));
    frames(2);
    window->draw();

    const engine::Camera& view = *world->getCameraEntity()->camera();
    const std::array<int, 4> shadowed = pixelAt(view, engine::Vec3(110, 6, 0));
    const std::array<int, 4> lit = pixelAt(view, engine::Vec3(110, 6, 150));
    EXPECT_GT(lit[0], 100) << "lit slab";
    // Green is compared here: the sun is white, while the red point light adds only red.
    EXPECT_LT(shadowed[1], lit[1] * 0.6) << "shadow " << shadowed[1] << " lit " << lit[1];
    const std::array<int, 4> reddened = pixelAt(view, engine::Vec3(-150, 6, 125));
    const std::array<int, 4> far = pixelAt(view, engine::Vec3(150, 6, 150));
    // The corner probe (-150, 6, 125) is the light's (-3, 2.5) in x and z at scale 50. Its
    // red-over-green excess must beat the far corner's by more than 30.
    EXPECT_GT(reddened[0] - reddened[1], far[0] - far[1] + 30) << "near " << reddened[0] << "," << reddened[1]
                                                                  << " far " << far[0] << "," << far[1];
}

namespace {

class LightVariants : public ShadowScreenshot {
protected:
    void TearDown() override {
        // Variants are switched by a setting outside any one test, so each test switches them back
        // on when it ends, whatever it turned off.
        setLightVariantsUsed(true);
        ShadowScreenshot::TearDown();
    }

    // The lit program state the mesh of the asset of that name draws with.
    static engine::GLProgramState* stateOf(QVScreenScene3D& world, const std::string& name) {
        // Returns null unless exactly one entity has the asset. Otherwise it returns pass 0's
        // state of the first sprite child.
        std::vector<QVEntityCc*> found = world.findEntitiesByAssetName(name);
        if (found.size() != 1) return nullptr;
        for (engine::Node* child : found[0]->getChildren())
            if (auto* sprite = dynamic_cast<QVSprite3D*>(child))
                return sprite->getMesh()->getMaterial()->getTechnique()->getPassByIndex(0)->getGLProgramState();
        return nullptr;
    }

    // The slab and the cube in the scene, run and drawn lit for two frames.
    QVScreenScene3D* runSlabAndCube(const std::shared_ptr<QVModelScene>& scene) {
        entity(*scene, "Slab", engine::Vec3(0, 0, 0));
        entity(*scene, "Cube", engine::Vec3(0, 1.5f, 0));
        QVScreenScene3D* world = run(scene);
        if (!world) return nullptr;
        // The world needs frames to create the entities before `showMeshes` can find them, then
        // two more frames to draw with the sprites.
        frames(2);
        showMeshes(world);
        // Catches an ASSERT that failed inside `showMeshes`, since that only left the helper.
        if (HasFatalFailure()) return nullptr;
        frames(2);
        return world;
    }

    // Every pixel of the window's lower middle, where the slab and the cube show.
    std::vector<std::array<int, 4>> picture() const {
        // Draws, then samples every third pixel in x from 300 to 837 and in y from 100 to 397: 180
        // by 100, or 18000 samples.
        window->draw();
        std::vector<std::array<int, 4>> pixels;
        for (int y = 100; y < 400; y += 3)
            for (int x = 300; x < 840; x += 3) pixels.push_back(window->pixel(x, y));
        return pixels;
    }
};

}  // namespace

// The sun, a point light and a spot light, drawn once by the variants compiled
// for them and once by the lit program's loop over any lights.
TEST_F(LightVariants, DrawTheSamePictureAsTheLoopOverAnyLights) {
    auto scene = litWorld();
    addSunAndRedPointLight(*scene);
    auto spot = QVModel::makeModel<QVModelEntitySpotLight>("Spot");
    spot->attributeAs<QVAttributeColor>("Color")->setValue(engine::Color4F(0, 0, 255, 255), true);
    spot->attributeAs<QVAttributeFloat>("Range")->setValue(8.0f, true);
    spot->setPosition(engine::Vec3(2, 4, 0));
    spot->setRotation(engine::Vec3(-90, 0, 0));
    // A blue spot light 4 above the slab, turned down by -90 about x, with range 8.
    scene->appendChild(spot);
    QVScreenScene3D* world = runSlabAndCube(scene);
    ASSERT_NE(world, nullptr);

    const std::vector<std::array<int, 4>> variants = picture();
    engine::GLProgramState* slab = stateOf(*world, "Slab");
    ASSERT_NE(slab, nullptr);
    // Differing from the program it was built with shows that the slab drew with a light variant.
    EXPECT_NE(slab->getProgramInUse(), slab->getGLProgram()) << "the slab draws with a variant";
    // Turns variants off, so the next picture comes from the program's loop over the lights.
    setLightVariantsUsed(false);
    const std::vector<std::array<int, 4>> loop = picture();
    EXPECT_EQ(slab->getProgramInUse(), slab->getGLProgram());

    ASSERT_EQ(variants.size(), loop.size());
    int largest = 0;
    int lit = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
        // Only the colour channels are compared. A difference of 2 allows for rounding between the
        // two shader paths.
        for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(variants[i][c] - loop[i][c]));
        // Counts loop-picture samples whose red exceeds 100; more than 100 of the 18000 must pass.
        lit += loop[i][0] > 100;
    }
    EXPECT_LE(largest, 2);
    EXPECT_GT(lit, 100) << "the lit slab fills much of the region";
}

TEST_F(LightVariants, ASceneWithASunAloneDrawsWithAVariantWithoutPointOrSpotLights) {
    auto scene = litWorld();
    scene->appendChild(QVModel::makeModel<QVModelLightSun>("Sun"));
    QVScreenScene3D* world = runSlabAndCube(scene);
    ASSERT_NE(world, nullptr);

    engine::GLProgramState* slab = stateOf(*world, "Slab");
    ASSERT_NE(slab, nullptr);
    const engine::GLProgram* variant = slab->getProgramInUse();
    ASSERT_NE(variant, nullptr);
    ASSERT_NE(variant, slab->getGLProgram());
    // The loop reads every light's position and range; the variant has no code for them.
    for (const char* name : {"lightPosition", "lightInvertedRange", "lightCount"}) {
        EXPECT_NE(slab->getGLProgram()->getUniform(name), nullptr) << name;
        EXPECT_EQ(variant->getUniform(name), nullptr) << name;
    }
    // The variant still keeps the sun's direction and its shadow map.
    EXPECT_NE(variant->getUniform("lightDirection"), nullptr);
    EXPECT_NE(variant->getUniform("shadowMapTexture"), nullptr);
}

// Shadow casters draw into the shadow map with their programs' depth-only
// variant, which reads no light; the shadowed picture is the one their full
// programs draw.
TEST_F(LightVariants, ShadowCastersDrawDepthOnlyAndCastTheSameShadow) {
    auto scene = litWorld();
    addSunAndRedPointLight(*scene);
    QVScreenScene3D* world = runSlabAndCube(scene);
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->shadowmapPass(), nullptr);
    QVEntityLightCc* sunLight = world->getSunEntity()->lightNode();
    sunLight->setRotationQuat(engine::Quaternion(-0.5f, -0.5f, 0.0f, 0.70710678f));
    sunLight->color = engine::Vec3(1, 1, 1);
    sunLight->update(0.0f);
    frames(2);

    const std::vector<std::array<int, 4>> depthOnly = picture();
    engine::GLProgramState* cube = stateOf(*world, "Cube");
    ASSERT_NE(cube, nullptr);
    // Having a variant for this header shows that the shadow pass compiled the cube's depth-only
    // variant.
    const std::string header = cube->getGLProgram()->getDepthOnlyHeader();
    ASSERT_FALSE(header.empty());
    ASSERT_TRUE(cube->getGLProgram()->hasVariant(header)) << "the shadow pass drew the cube depth only";
    // The depth-only program reads neither the light direction nor the shadow map.
    const engine::GLProgram* variant = cube->getProgramFor(true);
    EXPECT_EQ(variant->getUniform("lightDirection"), nullptr);
    EXPECT_EQ(variant->getUniform("shadowMapTexture"), nullptr);

    // Both programs get an empty depth-only header, and the next picture is the one compared as
    // drawn by the full programs.
    for (const char* name : {"Slab", "Cube"}) stateOf(*world, name)->getGLProgram()->setDepthOnlyHeader("");
    const std::vector<std::array<int, 4>> full = picture();
    ASSERT_EQ(depthOnly.size(), full.size());
    int largest = 0;
    for (size_t i = 0; i < full.size(); ++i)
        for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(depthOnly[i][c] - full[i][c]));
    // Depth-only and full casters may differ by at most 1 per channel.
    EXPECT_LE(largest, 1);

    const engine::Camera& view = *world->getCameraEntity()->camera();
    const std::array<int, 4> shadowed = pixelAt(view, engine::Vec3(110, 6, 0));
    const std::array<int, 4> lit = pixelAt(view, engine::Vec3(110, 6, 150));
    // The cube's shadow must still be there, judged on green as in the sun test.
    EXPECT_LT(shadowed[1], lit[1] * 0.6) << "shadow " << shadowed[1] << " lit " << lit[1];
}
