/*
 * Tests trail and flag effect objects: how a trail adds, caps and drifts its points as it moves,
 * how a trail hung on a parent copies the parent's state, that missing effect maps leave textures
 * unset and are logged once, and the strip vertices and phase of a flag. Trails are made through
 * the QVPObjectAsset factory and hung on one shared plain node as their world layer, which
 * TearDown releases. The fixture's temporary folder holds no pictures.
 */
#include <gtest/gtest.h>

#include <string>

#include "ObjectTestSupport.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/gameplay/QVModelObjectFlag.h"
#include "model/objects/gameplay/QVModelObjectTrail.h"
#include "objects/QVPObjectAssetFlag.h"
#include "objects/QVPObjectAssetTrail.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace {

// Trails and flags without pictures, in an empty folder: no effect map loads.
class TrailObject : public ObjectTest {
protected:
    // Releases the layer retained when the first trail was made, before the base tears the world
    // down.
    void TearDown() override {
        if (layer) layer->release();
        ObjectTest::TearDown();
    }

    // A trail of that length (spacing length / 40) on a plain world layer at the origin.
    QVPObjectAssetTrail* trail(float length, float speed = 0.0f) {
        // Zero wave height keeps the points on the trail's axis. A factory result that is not a
        // trail gives null.
        auto model = QVModel::makeModel<QVModelObjectTrail>("Trail");
        model->length()->setValue(length, true);
        model->speed()->setValue(speed, true);
        model->waveHeight()->setValue(0.0f, true);
        auto* made = dynamic_cast<QVPObjectAssetTrail*>(QVPObjectAsset::create(model));
        if (!made) return nullptr;
        // One layer is made on first use and retained so it outlives autorelease; every later
        // trail in the test joins it.
        if (!layer) {
            layer = engine::Node::create();
            layer->retain();
        }
        layer->addChild(made);
        made->setWorldLayer(layer);
        made->initPhysics(&world, true);
        return made;
    }

    QVPObjectAssetFlag* flag(float speed) {
        auto model = QVModel::makeModel<QVModelObjectFlag>("Flag");
        model->speed()->setValue(speed, true);
        return dynamic_cast<QVPObjectAssetFlag*>(QVPObjectAsset::create(model));
    }

    TempDirectory folder{TempDirectory::Options{true}};
    engine::Node* layer = nullptr;
};

}  // namespace

// With length 400 the spacing is 10. Moves of 5, 30, 320 and 1000 give 2, 4, 2 + 31 and 2 + 31
// points. For 320, 320 / 10 - 1 = 31 already meets the per-frame cap, so 1000 adds no more. The
// second update after a move adds nothing because the trail has not moved again. Three moves of
// 1000 then reach kMaxPoints.
TEST_F(TrailObject, AMoveInsertsAPointPerSpacingUpToThirtyOneAFrameAndThirtyNineInAll) {
    struct Case {
        float move;
        int count;
    };
    // Spacing 10: the first update starts two points, a move of d adds floor(d / 10) - 1.
    const Case cases[] = {{5.0f, 2}, {30.0f, 4}, {320.0f, 33}, {1000.0f, 33}};
    for (const Case& c : cases) {
        QVPObjectAssetTrail* made = trail(400.0f);
        ASSERT_NE(made, nullptr);
        // A trail has no body even after initPhysics, and it is flagged as an effect.
        EXPECT_EQ(made->body(), nullptr);
        EXPECT_EQ(made->typeFlags(), QVPObject::kEffect);
        made->update(0.0f);
        made->setPosition(c.move, 0.0f);
        made->update(0.0f);
        made->update(0.0f);
        EXPECT_EQ(made->pointCount(), c.count) << c.move;
        EXPECT_EQ(made->points()[0], engine::Vec2(c.move, 0.0f)) << "the head is where the trail is";
    }
    QVPObjectAssetTrail* longest = trail(400.0f);
    longest->update(0.0f);
    for (int step = 1; step <= 3; ++step) {
        longest->setPosition(1000.0f * static_cast<float>(step), 0.0f);
        longest->update(0.0f);
    }
    EXPECT_EQ(longest->pointCount(), QVPObjectAssetTrail::kMaxPoints);
}

// With speed 100, the point behind the head moves 1.66 along +x in one update of dt 0, so the
// drift is per frame and does not scale with dt.
TEST_F(TrailObject, OlderPointsDriftAlongTheTrailsAxisEveryFrame) {
    QVPObjectAssetTrail* made = trail(400.0f, 100.0f);
    made->update(0.0f);
    made->update(0.0f);
    const engine::Vec2 tail = made->points()[1];
    made->update(0.0f);
    EXPECT_NEAR(made->points()[1].x - tail.x, 1.66f, 1e-4f);
    EXPECT_NEAR(made->points()[1].y - tail.y, 0.0f, 1e-4f);
}

TEST_F(TrailObject, AHangingTrailTakesItsParentsState) {
    QVPObjectAssetTrail* hanging = trail(400.0f);
    // Retained so that removing it from the layer does not free it before the parent takes it.
    hanging->retain();
    hanging->removeFromParent();
    TestAsset* parent = TestAsset::create(placedAsset({0, 0}));
    parent->addChild(hanging);
    hanging->release();
    hanging->setFollowsNode(true);
    // Called through the base class to set the parent's state directly; the hanging trail copies
    // it only at its next update.
    parent->QVPObjectAsset::setState(QVPObject::kDying);
    hanging->update(0.0f);
    EXPECT_EQ(hanging->state(), QVPObject::kDying);
}

// Two rounds of a trail and a flag leave both textures null. Among log lines that begin with the
// QVPStripDrawing tag, each missing map path appears once, not once per object.
TEST_F(TrailObject, WithoutTextureOrEffectMapsNothingIsDrawnAndEachMissingMapIsLoggedOnce) {
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(trail(100.0f)->texture(), nullptr);
        EXPECT_EQ(flag(0.0f)->texture(), nullptr);
    }
    int trailLines = 0;
    int flagLines = 0;
    for (const std::string& line : log.lines()) {
        // rfind from position 0 can match only at the start, so this keeps just the lines that
        // begin with the tag.
        if (line.rfind("[QVPStripDrawing]", 0) != 0) continue;
        trailLines += line.find("fx/trailMap.png") != std::string::npos ? 1 : 0;
        flagLines += line.find("fx/flagMap.png") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(trailLines, 1);
    EXPECT_EQ(flagLines, 1);
}

TEST_F(TrailObject, AFlagHasTwentySegmentsEndingShortOfItsLengthAndItsPhaseFalls) {
    QVPObjectAssetFlag* banner = flag(100.0f);
    ASSERT_NE(banner, nullptr);
    const std::vector<float> strip = banner->stripVertices();
    ASSERT_EQ(strip.size(), static_cast<size_t>(QVPObjectAssetFlag::kSegments * 8));
    EXPECT_FLOAT_EQ(strip[strip.size() - 2], 0.95f) << "s never reaches 1";
    EXPECT_FLOAT_EQ(strip[strip.size() - 4], 200.0f * 0.95f);
    EXPECT_FLOAT_EQ(strip[0], 0.0f);
    EXPECT_FLOAT_EQ(strip[1] - strip[5], 100.0f) << "twice the start width apart at the pole";
    const float phase = banner->phase();
    banner->update(0.5f);
    EXPECT_FLOAT_EQ(banner->phase(), phase - 0.05f);
}
