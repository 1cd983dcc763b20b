/*
 * Checks how the world builds light entities from light models and keeps them current. The tests
 * cover the sun with its shadow-map pass, point and spot lights, world directions, live attribute
 * changes and visibility. The Lights fixture adds models to a scene, runs the world, and finds
 * entities by type. The last test projects the camera's view frustum through the sun's shadow
 * camera to check that the shadow box encloses it for several sun directions, including straight
 * up and straight down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Director.h"
#include "engine/math/Vec4.h"
#include "engine/scene/Camera.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/components/entities/QVModelEntityPointLight.h"
#include "model/components/entities/QVModelEntitySpotLight.h"
#include "model/components/entities/QVModelLightSun.h"
#include "world3d/WorldTestSupport.h"
#include "world3d/entities/QVEntityCameraCc.h"
#include "world3d/entities/QVEntityLightCc.h"
#include "world3d/entities/QVEntityLightSunCc.h"
#include "world3d/entities/QVEntityPointLightCc.h"
#include "world3d/entities/QVEntitySpotLightCc.h"
#include "world3d/render/QVShadowmapPass.h"

namespace {

// One frame at 60 per second.
constexpr float kLightTestStep = 1.0f / 60.0f;

void expectLightNear(const engine::Vec3& actual, const engine::Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class Lights : public WorldTest {
protected:
    template <class T>
    std::shared_ptr<T> addTo(QVModel& parent, const std::string& name) {
        // The model is registered with the controller before it is appended, so the world can
        // build an entity for it.
        auto model = registered<T>(name);
        parent.appendChild(model);
        return model;
    }

    template <class T>
    T* find(const QVScreenScene3D& world) const {
        for (QVEntityCc* entity : world.entities())
            if (auto* found = dynamic_cast<T*>(entity)) return found;
        return nullptr;
    }
};

TEST_F(Lights, TheBuilderMakesEachLightAndTheSunsShadowPass) {
    auto scene = addScene("World");
    addTo<QVModelLightSun>(*scene, "Sun");
    // Only the first sun model becomes the world's sun entity, which the name check below
    // confirms.
    addTo<QVModelLightSun>(*scene, "Second sun");
    auto point = addTo<QVModelEntityPointLight>(*scene, "Point");
    point->attributeAs<QVAttributeColor>("Color")->setValue(engine::Color4F(255, 0, 0, 255), true);
    point->attributeAs<QVAttributeFloat>("Range")->setValue(7.0f, true);
    auto spot = addTo<QVModelEntitySpotLight>(*scene, "Spot");
    spot->attributeAs<QVAttributeFloat>("Cut Off Angle")->setValue(30.0f, true);
    QVScreenScene3D* world = run(scene);
    world->update(kLightTestStep);
    ASSERT_NE(world->getSunEntity(), nullptr);
    EXPECT_EQ(world->getSunEntity()->getModel()->name(), "Sun");
    ASSERT_NE(world->shadowmapPass(), nullptr);
    // The shadow pass must be the first render pass and must draw from the sun's shadow camera,
    // which is itself hidden.
    EXPECT_EQ(world->renderPasses().front().get(), world->shadowmapPass());
    EXPECT_EQ(world->shadowmapPass()->getLightCamera(), world->getSunEntity()->shadowCamera());
    EXPECT_FALSE(world->getSunEntity()->shadowCamera()->isVisible());
    auto* pointEntity = find<QVEntityPointLightCc>(*world);
    ASSERT_NE(pointEntity, nullptr);
    EXPECT_EQ(pointEntity->lightNode()->kind, QVEntityLightCc::kPoint);
    // Colour channels are divided by 255, so (255, 0, 0) becomes (1, 0, 0).
    expectLightNear(pointEntity->lightNode()->color, engine::Vec3(1, 0, 0), "point colour");
    EXPECT_FLOAT_EQ(pointEntity->lightNode()->range, 7.0f);
    auto* spotEntity = find<QVEntitySpotLightCc>(*world);
    ASSERT_NE(spotEntity, nullptr);
    EXPECT_EQ(spotEntity->lightNode()->kind, QVEntityLightCc::kSpot);
    EXPECT_FLOAT_EQ(spotEntity->lightNode()->cutOffAngle, 30.0f);
}

TEST_F(Lights, AFlatEssentialWorldHasNoShadowPass) {
    auto scene = addScene("Flat");
    // With both 2D mode and essential mode on, the sun is still built but no shadow pass is made.
    scene->attributeAs<QVAttributeBool>("2D Mode")->setValue(true, true);
    scene->attributeAs<QVAttributeBool>("Essential Mode")->setValue(true, true);
    addTo<QVModelLightSun>(*scene, "Sun");
    QVScreenScene3D* world = run(scene);
    EXPECT_NE(world->getSunEntity(), nullptr);
    EXPECT_EQ(world->shadowmapPass(), nullptr);
}

TEST_F(Lights, AWorldWhoseSunIsGoneSkipsItsShadowPass) {
    auto scene = addScene("World");
    addTo<QVModelLightSun>(*scene, "Sun");
    QVScreenScene3D* world = run(scene);
    world->update(kLightTestStep);
    world->removeEntity(world->getSunEntity(), true);
    EXPECT_EQ(world->getSunEntity(), nullptr);
    EXPECT_EQ(world->shadowmapPass(), nullptr);
    // Removing the sun removes its shadow pass, leaving one render pass. The update that follows
    // must run without a sun.
    EXPECT_EQ(world->renderPasses().size(), 1u);
    world->update(kLightTestStep);
}

TEST_F(Lights, DirectionsFollowParentsExceptTheSuns) {
    auto scene = addScene("World");
    auto sun = addTo<QVModelLightSun>(*scene, "Sun");
    auto spot = addTo<QVModelEntitySpotLight>(*scene, "Spot");
    QVScreenScene3D* world = run(scene);
    world->update(kLightTestStep);
    engine::Node* turned = engine::Node::create();
    turned->setRotation3D(engine::Vec3(0, 90, 0));
    world->addChild(turned);
    auto* spotEntity = find<QVEntitySpotLightCc>(*world);
    QVEntityLightSunCc* sunEntity = world->getSunEntity();
    // Each entity is retained while it moves under the turned node, so removeFromParent does not
    // free it.
    for (QVEntityCc* entity : {static_cast<QVEntityCc*>(spotEntity), static_cast<QVEntityCc*>(sunEntity)}) {
        entity->retain();
        entity->removeFromParent();
        turned->addChild(entity);
        entity->release();
    }
    spotEntity->lightNode()->update(0.0f);
    sunEntity->lightNode()->update(0.0f);
    // The parent's 90-degree turn about Y takes the spot's (0, 0, -1) to (-1, 0, 0). The sun keeps
    // -Z until its own model is turned by the same amount.
    expectLightNear(spotEntity->lightNode()->worldDirection, engine::Vec3(-1, 0, 0), "spot");
    expectLightNear(sunEntity->lightNode()->worldDirection, engine::Vec3(0, 0, -1), "sun");
    sun->setRotation(engine::Vec3(0, 90, 0));
    sunEntity->lightNode()->update(0.0f);
    expectLightNear(sunEntity->lightNode()->worldDirection, engine::Vec3(-1, 0, 0), "turned sun");
}

TEST_F(Lights, SunAttributesChangeTheLightAtOnceButNotItsPlace) {
    auto scene = addScene("World");
    auto sun = addTo<QVModelLightSun>(*scene, "Sun");
    QVScreenScene3D* world = run(scene);
    QVEntityLightSunCc* sunEntity = world->getSunEntity();
    // Attribute changes reach the light node without an update.
    sun->attributeAs<QVAttributeFloat>("Intensity")->setValue(3.0f);
    EXPECT_FLOAT_EQ(sunEntity->lightNode()->intensity, 3.0f);
    sun->attributeAs<QVAttributeColor>("Light Color")->setValue(engine::Color4F(0, 51, 255, 255));
    // 51/255 = 0.2, so (0, 51, 255) becomes (0, 0.2, 1).
    expectLightNear(sunEntity->lightNode()->color, engine::Vec3(0, 0.2f, 1), "colour");
    sun->setPosition(engine::Vec3(4, 5, 6));
    // Moving the sun model leaves the sun entity at the origin.
    expectLightNear(sunEntity->getPosition3D(), engine::Vec3::ZERO, "position");
    sunEntity->setLightFlags(6);
    EXPECT_EQ(sunEntity->lightNode()->lightFlags, 6u);
}

TEST_F(Lights, PointLightsGoDarkUnderAHiddenParent) {
    auto scene = addScene("World");
    auto point = addTo<QVModelEntityPointLight>(*scene, "Point");
    QVScreenScene3D* world = run(scene);
    world->update(kLightTestStep);
    auto* pointEntity = find<QVEntityPointLightCc>(*world);
    ASSERT_NE(pointEntity, nullptr);
    EXPECT_TRUE(pointEntity->lightNode()->isVisible());
    // Hiding the world makes the point light's node invisible on the next update.
    world->setVisible(false);
    world->update(kLightTestStep);
    EXPECT_FALSE(pointEntity->lightNode()->isVisible());
    world->setVisible(true);
    point->attributeAs<QVAttributeFloat>("Intensity")->setValue(2.0f);
    EXPECT_FLOAT_EQ(pointEntity->lightNode()->intensity, 2.0f);
}

// Every corner of the camera's view between distance 1 and the shadow distance lies in the light's box.
TEST_F(Lights, TheShadowBoxHoldsTheViewedCorners) {
    // Pitches of -90 and 90 point the light straight along the vertical axis. These are checked
    // next to an oblique direction.
    for (const engine::Vec3& sunRotation : {engine::Vec3(-45, 30, 0), engine::Vec3(-90, 0, 0), engine::Vec3(90, 0, 0)}) {
        auto scene = addScene("World");
        auto sun = addTo<QVModelLightSun>(*scene, "Sun");
        sun->setRotation(sunRotation);
        // The shadow distance of 800 is also the far plane of the projection rebuilt below.
        sun->attributeAs<QVAttributeFloat>("Shadow Distance")->setValue(800.0f, true);
        auto camera = addTo<QVModelCamera>(*scene, "Camera");
        camera->setProjection("kPerspective");
        camera->setPosition(engine::Vec3(2, 3, 10));
        camera->setRotation(engine::Vec3(-20, 10, 0));
        QVScreenScene3D* world = run(scene);
        // The world steps, the sun's light node updates, and the world steps again, so the shadow
        // camera is read after the light's direction has been worked out.
        world->update(kLightTestStep);
        world->getSunEntity()->lightNode()->update(0.0f);
        world->update(kLightTestStep);
        QVEntityCameraCc* cameraEntity = world->getCameraEntity();
        const engine::Size window = engine::Director::getInstance()->getWinSizeInPixels();
        // The camera's projection is rebuilt with near 1 and far 800 at the window's aspect ratio.
        // Its inverse maps normalized device corners back to world space.
        const engine::Mat4 view = engine::Mat4::createPerspective(camera->fieldOfView(), window.width / window.height, 1.0f, 800.0f) *
                                  cameraEntity->getViewMatrix();
        const engine::Mat4 toWorld = view.getInversed();
        const engine::Mat4 light = world->getSunEntity()->shadowCamera()->getViewProjectionMatrix();
        // z of 0 and 1, with x and y at ±1, give eight points on the edges of the frustum.
        for (float z : {0.0f, 1.0f})
            for (float x : {-1.0f, 1.0f})
                for (float y : {-1.0f, 1.0f}) {
                    engine::Vec4 corner = toWorld * engine::Vec4(x, y, z, 1.0f);
                    // Dividing by w gives the world point, which is then projected by the light's
                    // view-projection.
                    const engine::Vec4 clip = light * engine::Vec4(corner.x / corner.w, corner.y / corner.w, corner.z / corner.w, 1.0f);
                    // Each normalized coordinate must be a number and lie within ±1, with 0.001 of
                    // slack for rounding.
                    for (float c : {clip.x / clip.w, clip.y / clip.w, clip.z / clip.w}) {
                        EXPECT_FALSE(std::isnan(c)) << sunRotation.x;
                        EXPECT_LE(std::fabs(c), 1.001f) << sunRotation.x;
                    }
                }
    }
}

}  // namespace
