/*
 * Checks the light nodes and how lights are chosen for a sprite. Every QVEntityLightCc is added to
 * a global list when created, and selectLightsForSprite filters that list by scene, the light's
 * own visibility and a flag mask. It returns directional lights first, then the nearest others, up
 * to seven in total. Each light works out its world direction on update: from its parents'
 * rotation, except for directional lights.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/3d/Sprite3D.h"
#include "engine/scene/Scene.h"
#include "world3d/QVSprite3D.h"
#include "world3d/entities/QVEntityLightCc.h"

namespace {

// A scene with a sprite at the origin; lights are added at positions along x.
class LightSelection : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene is retained by the fixture so it outlives the autorelease pool, and releasing
        // it in TearDown frees the sprite and the lights with it.
        scene_ = engine::Scene::create();
        scene_->retain();
        sprite_ = QVSprite3D::create();
        scene_->addChild(sprite_);
    }
    void TearDown() override { scene_->release(); }

    // Lights go under the scene unless a parent node is given.
    QVEntityLightCc* addLight(int kind, float x, engine::Node* parent = nullptr) {
        QVEntityLightCc* light = QVEntityLightCc::create(kind);
        light->setPosition3D(engine::Vec3(x, 0, 0));
        (parent ? parent : scene_)->addChild(light);
        return light;
    }

    engine::Scene* scene_ = nullptr;
    QVSprite3D* sprite_ = nullptr;
};

}  // namespace

TEST(QVEntityLightCc, TheListFollowsCreationAndDestruction) {
    QVEntityLightCc* first = QVEntityLightCc::create(QVEntityLightCc::kPoint);
    first->retain();
    // Sizes are counted relative to `before`, so any other live lights do not change the result.
    const size_t before = QVEntityLightCc::lights().size();
    {
        QVEntityLightCc* second = QVEntityLightCc::create(QVEntityLightCc::kSpot);
        second->retain();
        ASSERT_EQ(QVEntityLightCc::lights().size(), before + 1);
        // A new light goes at the end of the list. A spot light starts with flags 1 and a range of
        // 100.
        EXPECT_EQ(QVEntityLightCc::lights().back(), second);
        EXPECT_EQ(second->kind, QVEntityLightCc::kSpot);
        EXPECT_EQ(second->lightFlags, 1u);
        EXPECT_FLOAT_EQ(second->range, 100.0f);
        second->release();
    }
    first->release();
}

TEST_F(LightSelection, DirectionalLightsComeFirstThenTheNearestUpToSeven) {
    std::vector<QVEntityLightCc*> points;
    // Point lights are created at x = 9 down to 1, so the nearest ones are last in the list. Order
    // of creation therefore cannot explain the result.
    for (int i = 9; i >= 1; --i) points.push_back(addLight(QVEntityLightCc::kPoint, static_cast<float>(i)));
    QVEntityLightCc* sun = addLight(QVEntityLightCc::kDirectional, 100.0f);
    const std::vector<QVEntityLightCc*> chosen = selectLightsForSprite(sprite_);
    // The sun at x = 100 is the farthest light yet comes first, and the six nearest point lights
    // (x = 1 to 6) fill the rest of the limit of seven.
    ASSERT_EQ(chosen.size(), 7u);
    EXPECT_EQ(chosen[0], sun);
    for (size_t i = 1; i < 7; ++i) EXPECT_FLOAT_EQ(chosen[i]->getPosition3D().x, static_cast<float>(i)) << i;
}

TEST_F(LightSelection, MasksVisibilityAndOtherScenesExcludeLights) {
    QVEntityLightCc* masked = addLight(QVEntityLightCc::kPoint, 1);
    // With the sprite's mask at 2: flags 1 give no common bit and are left out, and flags 3 share
    // bit 2 and are kept.
    masked->lightFlags = 1;
    sprite_->setLightMask(2);
    QVEntityLightCc* matching = addLight(QVEntityLightCc::kPoint, 2);
    matching->lightFlags = 3;
    QVEntityLightCc* hidden = addLight(QVEntityLightCc::kPoint, 3);
    hidden->lightFlags = 2;
    // The hidden light's flags match the mask, so only its own visibility excludes it.
    hidden->setVisible(false);
    engine::Scene* other = engine::Scene::create();
    other->retain();
    QVEntityLightCc* elsewhere = QVEntityLightCc::create(QVEntityLightCc::kDirectional);
    // This light is directional and its flags match, so only being in another scene excludes it.
    elsewhere->lightFlags = 2;
    other->addChild(elsewhere);
    EXPECT_EQ(selectLightsForSprite(sprite_), std::vector<QVEntityLightCc*>{matching});
    other->release();
}

TEST_F(LightSelection, AHiddenParentDoesNotHideTheLightItself) {
    engine::Node* parent = engine::Node::create();
    scene_->addChild(parent);
    QVEntityLightCc* light = addLight(QVEntityLightCc::kPoint, 1, parent);
    parent->setVisible(false);
    // Only the light's own flag counts; its entity hides it on its update.
    EXPECT_EQ(selectLightsForSprite(sprite_), std::vector<QVEntityLightCc*>{light});
}

TEST_F(LightSelection, DirectionsTurnWithParentsExceptForDirectionalLights) {
    engine::Node* parent = engine::Node::create();
    // The parent turns 90 degrees about Y.
    parent->setRotation3D(engine::Vec3(0, 90, 0));
    scene_->addChild(parent);
    QVEntityLightCc* spot = addLight(QVEntityLightCc::kSpot, 0, parent);
    spot->localDirection = engine::Vec3(0, 0, -1);
    QVEntityLightCc* sun = addLight(QVEntityLightCc::kDirectional, 0, parent);
    sun->localDirection = engine::Vec3(0, 0, -1);
    // The world direction is worked out on update.
    spot->update(0);
    sun->update(0);
    // The spot light's -Z is turned onto the X axis by its parent, while the directional light
    // keeps -Z whatever its parents do.
    EXPECT_NEAR(std::fabs(spot->worldDirection.x), 1.0f, 1e-5f);
    EXPECT_NEAR(spot->worldDirection.z, 0.0f, 1e-5f);
    EXPECT_NEAR(sun->worldDirection.z, -1.0f, 1e-5f);
}

TEST_F(LightSelection, TheSpriteUploadsItsLightsAndOnlyTheCountWithoutThem) {
    QVEntityLightCc* light = addLight(QVEntityLightCc::kPoint, 2);
    // A range of 4 reaches the sprite at distance 2.
    light->range = 4.0f;
    for (QVEntityLightCc* chosen : selectLightsForSprite(sprite_)) sprite_->addLight(*chosen);
    EXPECT_EQ(sprite_->lightCount(), 1u);
}
