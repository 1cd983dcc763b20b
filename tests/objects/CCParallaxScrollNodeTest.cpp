/*
 * Tests CCParallaxScrollNode's tile layout, ratio-based scrolling and wrap-around on three plain
 * 100 × 50 nodes at scale 2. It also tests that QVPObjectBackgroundLayer copes with a model that
 * has no image and measures edge distances from its position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ObjectTestSupport.h"
#include "model/QVModelGeneralSettings.h"
#include "model/objects/QVModelObjectBackground.h"
#include "objects/CCParallaxScrollNode.h"
#include "objects/CCParallaxScrollOffset.h"
#include "objects/QVPObjectBackgroundLayer.h"

namespace {

class ParallaxTest : public ObjectTest {
protected:
    // Three tiles of 100 × 50 at scale 2 along x, overlapping by one point.
    std::vector<engine::Node*> tiles(CCParallaxScrollNode* node, float speed) {
        std::vector<engine::Node*> made;
        for (int i = 0; i < 3; ++i) {
            engine::Node* tile = engine::Node::create();
            tile->setContentSize({100, 50});
            tile->setScale(2.0f);
            made.push_back(tile);
        }
        node->addTiledChildren(made, 0, {speed, 0}, {0, -50}, {1, 0}, engine::Vec2::ZERO, {-1, 0});
        node->setRange({600, 0});
        return made;
    }
};

}  // namespace

TEST_F(ParallaxTest, TilesFollowEachOtherWithTheirGap) {
    CCParallaxScrollNode* node = CCParallaxScrollNode::create();
    std::vector<engine::Node*> made = tiles(node, 1.0f);
    std::vector<float> xs;
    for (engine::Node* tile : made) xs.push_back(tile->getPositionX());
    // At scale 2 a tile is 200 wide. Tiles step 199 apart, so they overlap by one point, and the
    // first centre at 100 puts its left edge at 0.
    EXPECT_EQ(xs, (std::vector<float>{100, 299, 498}));
    EXPECT_FLOAT_EQ(made[0]->getPositionY(), 0.0f);
    // 597 is three steps of 199, the distance a tile jumps when it wraps.
    EXPECT_EQ(node->scrollChildren()[0]->scrollOffset, engine::Vec2(597, 300));
    EXPECT_EQ(made[0]->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
}

TEST_F(ParallaxTest, ScrollingMovesByRatioAndNeverVertically) {
    CCParallaxScrollNode* node = CCParallaxScrollNode::create();
    std::vector<engine::Node*> made = tiles(node, 3.0f);
    node->scrollBy({-1, -1}, 0.5f);
    // With ratio 3, moving by −1 for 0.5 gives 32 × 0.5 × 3 = 48 points left, so x becomes 52. The
    // −1 in y changes nothing.
    EXPECT_FLOAT_EQ(made[0]->getPositionX(), 100.0f - 32.0f * 0.5f * 3.0f);
    EXPECT_FLOAT_EQ(made[0]->getPositionY(), 0.0f);
}

TEST_F(ParallaxTest, ZeroSpeedNeverMoves) {
    CCParallaxScrollNode* node = CCParallaxScrollNode::create();
    std::vector<engine::Node*> made = tiles(node, 0.0f);
    node->scrollBy({-5, -5}, 1.0f);
    // Ratio 0 leaves tiles in place whatever the direction and time.
    EXPECT_FLOAT_EQ(made[1]->getPositionX(), 299.0f);
}

TEST_F(ParallaxTest, TilesLeavingOneSideWrapToTheOther) {
    CCParallaxScrollNode* node = CCParallaxScrollNode::create();
    std::vector<engine::Node*> made = tiles(node, 1.0f);
    // 301 points left: the first tile's x + width × scale falls below 0.
    node->scrollBy({-1, 0}, 301.0f / 32.0f);
    // The first tile lands at x = −201, and its x plus width of 200 gives −1, below 0. It jumps
    // 597 to the right, reaching 396. The second tile, at x = −2, gives 198 and stays.
    EXPECT_FLOAT_EQ(made[0]->getPositionX(), 100.0f - 301.0f + 597.0f);
    EXPECT_FLOAT_EQ(made[1]->getPositionX(), 299.0f - 301.0f);
    // Moving right past the range (600) wraps back.
    node->scrollBy({1, 0}, 210.0f / 32.0f);
    // The first tile at 396 moves to 606, which is past the range of 600, so it jumps back 597 to
    // 9. The third tile reaches 407 and stays.
    EXPECT_FLOAT_EQ(made[0]->getPositionX(), 396.0f + 210.0f - 597.0f);
    EXPECT_FLOAT_EQ(made[2]->getPositionX(), 498.0f - 301.0f + 210.0f);
}

TEST_F(ParallaxTest, BackgroundWithoutAnImageIsAnEmptyLayer) {
    auto model = QVModel::makeModel<QVModelObjectBackground>("Sky");
    QVPObjectBackgroundLayer* layer = QVPObjectBackgroundLayer::create(model);
    // The layer still has the background flag, and its parallax node stays empty and unattached.
    // The update and scroll calls must run without failing.
    EXPECT_EQ(layer->typeFlags(), QVPObject::kBackground);
    EXPECT_TRUE(layer->parallaxNode()->getChildren().empty());
    EXPECT_EQ(layer->parallaxNode()->getParent(), nullptr);
    layer->update(1.0f);
    layer->scroll(5.0f, 1.0f);
}

TEST_F(ParallaxTest, EdgeDistancesAlongTheLayersAxis) {
    struct Case {
        engine::Vec2 position;
        float rotation;
        float left;
        float right;
    };
    const float width = QVModelGeneralSettings::shared()->designSize().width;
    const Case cases[] = {
        {{100, 320}, 0.0f, 100.0f, width - 100.0f},
        {{-500, 5000}, 0.0f, 0.0f, 0.0f},  // the ray meets no edge
    };
    for (const Case& c : cases) {
        auto model = QVModel::makeModel<QVModelObjectBackground>("Sky");
        model->setPosition(c.position);
        QVPObjectBackgroundLayer* layer = QVPObjectBackgroundLayer::create(model);
        // At x = 100 the left edge is 100 away and the right edge is the design width minus 100.
        // From (−500, 5000) neither direction meets an edge, and the result is 0.
        EXPECT_NEAR(layer->edgeDistance(-1), c.left, 1e-2f);
        EXPECT_NEAR(layer->edgeDistance(+1), c.right, 1e-2f);
    }
}
