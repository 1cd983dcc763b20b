/*
 * Tests the light object, which turns a 5 m radius square into a lit polygon cut by occluding
 * fixtures. Occluders are static Box2D bodies whose fixture user data points at a ShadowCaster,
 * and that object's occludesLight decides whether it blocks. After update, output(0) is the centre
 * and the remaining outputs form a ring in points relative to the light. candidateCount counts the
 * points the rays aim at: the square's four corners plus the vertices or tangent points of the
 * occluders. The light is placed on a retained layer that TearDown releases, and the casters are
 * released in the destructor.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "ObjectTestSupport.h"
#include "app/QVPSettingsController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/QVModelObjectLight.h"
#include "objects/QVPObjectAssetLight.h"
#include "support/TempDirectory.h"

namespace {

// An object that casts shadows, whose body the test shapes.
class ShadowCaster : public QVPObjectAsset {
public:
    // The caster is handed to autorelease; shaped() retains it so the pointer stored in the
    // fixture stays valid for the whole test.
    static ShadowCaster* create(const std::shared_ptr<QVModelObject>& model, bool occludes) {
        auto* caster = new ShadowCaster(model);
        caster->occludes_ = occludes;
        caster->autorelease();
        return caster;
    }
    // Returning false makes the light treat the body as transparent, which AnOccluderShortens...
    // relies on for its second box.
    bool occludesLight() const override { return occludes_; }

private:
    using QVPObjectAsset::QVPObjectAsset;
    bool occludes_ = true;
};

// A light of radius 5 m (100 points) at (200, 200) points, (10, 10) m, on a
// plain world layer, among static occluders the test places in metres.
class LightObject : public ObjectTest {
protected:
    // Without a window only the deletion margins are on screen.
    void SetUp() override {
        ObjectTest::SetUp();
        // 1000 points on each side easily covers the light's 100-point square around (200, 200),
        // so the light counts as on screen.
        QVPGameplaySettings::getInstance()->setSidesDeletionThreshold(1000.0f);
        QVPGameplaySettings::getInstance()->setBackDeletionThreshold(1000.0f);
    }
    void TearDown() override {
        // Null when a test has already released the layer itself, as the slow-loading loop does,
        // which avoids a second release.
        if (layer) layer->release();
        // Slow loading is a singleton setting, so it is reset here before it can leak into later
        // tests.
        QVPSettingsController::getInstance()->setSlowLoading(false);
        ObjectTest::TearDown();
    }

    // At 20 points a metre, the 5 m radius is the 100-point half side. The layer is retained
    // before the light joins it, and the light gets its world layer before initPhysics.
    QVPObjectAssetLight* light(bool castShadow = true) {
        auto model = QVModel::makeModel<QVModelObjectLight>("Lamp");
        model->radiusAttribute()->setValue(5.0f, true);
        model->castShadowAttribute()->setValue(castShadow, true);
        auto* made = dynamic_cast<QVPObjectAssetLight*>(QVPObjectAsset::create(model));
        if (!made) return nullptr;
        layer = engine::Node::create();
        layer->retain();
        layer->addChild(made);
        made->setPosition(200, 200);
        made->setWorldLayer(layer);
        made->initPhysics(&world, true);
        return made;
    }

    // Half extents are in metres: box({12, 10}, 0.5) spans x 11.5 to 12.5 m, so its near face is
    // 1.5 m right of the light at 10 m.
    void box(const b2Vec2& centre, float half, bool occludes = true) { shaped(centre, boxShape(half), occludes); }

    void circle(const b2Vec2& centre, float radius) {
        b2CircleShape shape;
        shape.m_radius = radius;
        shaped(centre, shape, true);
    }

    static b2PolygonShape boxShape(float half) {
        b2PolygonShape shape;
        shape.SetAsBox(half, half);
        return shape;
    }

    // The default body definition is static. The pointer is cast to QVPObject* before being
    // stored, so a reader that converts it back to QVPObject* gets the right base address. Box2D
    // clones the shape into the fixture, so the caller's shape may go out of scope.
    void shaped(const b2Vec2& centre, const b2Shape& shape, bool occludes) {
        ShadowCaster* caster = ShadowCaster::create(placedAsset({0, 0}), occludes);
        caster->retain();
        casters.push_back(caster);
        b2BodyDef def;
        def.position = centre;
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<QVPObject*>(caster));
        body->CreateFixture(&fixture);
    }

    // The output vertices other than the centre, in points.
    static std::vector<engine::Vec2> ring(const QVPObjectAssetLight& made) {
        std::vector<engine::Vec2> found;
        // Starts at 1 to skip the centre, which is always output 0.
        for (int i = 1; i < made.outputCount(); ++i) found.push_back(made.output(i));
        return found;
    }

    TempDirectory folder{TempDirectory::Options{true}};
    engine::Node* layer = nullptr;
    std::vector<ShadowCaster*> casters;

public:
    // Runs after TearDown and releases the retains taken in shaped().
    ~LightObject() override {
        for (ShadowCaster* caster : casters) caster->release();
    }
};

}  // namespace

TEST_F(LightObject, WithoutShadowsOrAfterASlowLoadItIsItsPlainSquare) {
    // light(slow) passes slow as castShadow, so the fast pass has shadows off and the slow pass
    // has shadows on but slow loading. Both must ignore the box at 11 m and keep the bare ±100
    // square with no body.
    for (bool slow : {false, true}) {
        QVPSettingsController::getInstance()->setSlowLoading(slow);
        box({11.0f, 10.0f}, 0.5f);
        QVPObjectAssetLight* made = light(slow);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->body(), nullptr);
        made->update(0.0f);
        const std::vector<engine::Vec2> square = {{-100, -100}, {-100, 100}, {100, 100}, {100, -100}};
        EXPECT_EQ(made->output(0), engine::Vec2::ZERO);
        EXPECT_EQ(ring(*made), square) << slow;
        // Released and nulled here so the next pass's light() makes a fresh layer and TearDown
        // does not release this one again.
        layer->release();
        layer = nullptr;
    }
}

TEST_F(LightObject, ACentreInsideAnOccluderDrawsNothing) {
    // The box spans 9.2 to 11.2 m and so contains the light at 10 m; only the centre output is
    // left.
    box({10.2f, 10.0f}, 1.0f);
    QVPObjectAssetLight* made = light();
    made->update(0.0f);
    EXPECT_EQ(made->outputCount(), 1);
}

TEST_F(LightObject, AnOccluderShortensTheRaysBehindItAndOtherObjectsDoNot) {
    box({12.0f, 10.0f}, 0.5f);
    box({10.0f, 12.0f}, 0.5f, false);
    QVPObjectAssetLight* made = light();
    made->update(0.0f);
    EXPECT_EQ(made->candidateCount(), 4 + 4) << "the corners and the occluder's four vertices";
    bool shortened = false;
    for (const engine::Vec2& v : ring(*made)) {
        // 141.43 points is the distance to a square corner (100, 100), so no ray may reach beyond
        // the square.
        EXPECT_LE(v.length(), 100.0f * 1.4143f);
        // A hit on the box's near face, 1.5 m (30 points) to the right.
        shortened = shortened || (v.x > 29.0f && v.x < 31.0f && std::abs(v.y) < 10.0f);
    }
    EXPECT_TRUE(shortened);
}

TEST_F(LightObject, ACircleOccluderAddsItsTwoTangents) {
    // The circle centre is 3 m from the light with radius 1. The tangent point sits 1/3 m back
    // toward the light, at x 2.667 m = 53.3 points, and √8/3 m = 18.9 points off the axis. That
    // gives 4 corners plus 2 tangents, or 6 candidates.
    circle({13.0f, 10.0f}, 1.0f);
    QVPObjectAssetLight* made = light();
    made->update(0.0f);
    ASSERT_EQ(made->candidateCount(), 6);
    // The tangent points lie acos(1/3) from the circle's side facing the light.
    int grazing = 0;
    for (const engine::Vec2& v : ring(*made))
        grazing += std::abs(v.x - 53.3f) < 1.0f && std::abs(std::abs(v.y) - 18.9f) < 1.0f ? 1 : 0;
    EXPECT_EQ(grazing, 2) << "rays pass both tangent points";
}

TEST_F(LightObject, ManyOccludersStayWithinTheArrays) {
    // Octagons: 80 kept fixtures of 8 vertices could ask for more outputs than fit.
    b2Vec2 octagon[8];
    // Eight vertices 45 degrees apart on a 0.04 m radius.
    for (int k = 0; k < 8; ++k)
        octagon[k] = {0.04f * std::cos(0.785398f * static_cast<float>(k)), 0.04f * std::sin(0.785398f * static_cast<float>(k))};
    b2PolygonShape shape;
    shape.Set(octagon, 8);
    // 120 octagons in 12 columns and 10 rows, 0.1 m apart, from (6, 13) to (7.1, 13.9) m.
    for (int i = 0; i < 120; ++i)
        shaped({6.0f + 0.1f * static_cast<float>(i % 12), 13.0f + 0.1f * static_cast<float>(i / 12)}, shape, true);
    QVPObjectAssetLight* made = light();
    made->update(0.0f);
    EXPECT_LE(made->candidateCount(), QVPObjectAssetLight::kCapacity);
    EXPECT_LE(made->outputCount(), QVPObjectAssetLight::kMaxOutputs);
    // More than centre plus four corners shows that the occluders still added points after any
    // capping.
    EXPECT_GT(made->outputCount(), 5);
}

TEST_F(LightObject, ARemovedLightNeitherUpdatesNorHasARectangle) {
    QVPObjectAssetLight* made = light(false);
    made->update(0.0f);
    // Rect(100, 100, 200, 200) is the light at 200 points minus its 100-point radius, 200 points
    // wide.
    EXPECT_EQ(made->worldRect(), engine::Rect(100, 100, 200, 200));
    made->setState(QVPObject::kRemoved);
    made->update(0.0f);
    // The 5 outputs are the centre and four corners from the first update, untouched by the second
    // one.
    EXPECT_EQ(made->outputCount(), 5) << "left as it was";
    EXPECT_EQ(made->worldRect(), engine::Rect::ZERO);
}
