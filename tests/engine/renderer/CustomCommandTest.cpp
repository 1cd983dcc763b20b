/*
 * Checks CustomCommand through a node that queues one command per visit. The callback must run
 * once per camera pass, with the director's projection matrix set to that camera's
 * view-projection. Draw primitives called inside it must reach the window's pixels.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/DrawPrimitives.h"
#include "engine/renderer/RenderSceneTest.h"
#include "engine/scene/Camera.h"

using namespace engine;

namespace {

// Queues one custom command per visit, as the loading bar does.
class CustomNode : public Node {
public:
    // Autoreleased like the engine's create functions, so adding the node to the scene is what
    // keeps it alive.
    static CustomNode* create(std::function<void()> work) {
        auto* n = new CustomNode();
        n->work_ = std::move(work);
        n->autorelease();
        return n;
    }
    // command_ is a member because the renderer gets only its address and runs the command after
    // draw returns. It is re-initialised on every visit with the current transform.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override {
        command_.init(getGlobalZOrder(), transform, flags);
        command_.func = work_;
        renderer->addCommand(&command_);
    }

private:
    CustomCommand command_;
    std::function<void()> work_;
};

class CustomCommandTest : public RenderSceneTest {};

}  // namespace

TEST_F(CustomCommandTest, RunsWithTheDirectorsMatricesOfItsPass) {
    Camera* side = Camera::createOrthographic(200, 100, -10, 10);
    // USER1 with depth 1 makes this camera draw after the default camera.
    side->setCameraFlag(CameraFlag::USER1);
    side->setDepth(1);
    scene->addChild(side);
    std::vector<Mat4> seen;
    CustomNode* node = CustomNode::create([&] {
        seen.push_back(Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION));
    });
    // Visible to both cameras, so the callback runs twice in one frame.
    node->setCameraMask(static_cast<unsigned short>(CameraFlag::DEFAULT) |
                        static_cast<unsigned short>(CameraFlag::USER1));
    scene->addChild(node);
    window.draw();
    ASSERT_EQ(seen.size(), 2u);
    // The default camera's pass comes first, then the side camera's.
    EXPECT_EQ(seen[0], scene->getDefaultCamera()->getViewProjectionMatrix());
    EXPECT_EQ(seen[1], side->getViewProjectionMatrix());
}

TEST_F(CustomCommandTest, PrimitivesDrawAnOutlinedAndFilledBar) {
    // Like the loading bar at 50 %: an outline 100 x 20 and the left half filled.
    CustomNode* bar = CustomNode::create([] {
        ccDrawColor4F(0.0f, 1.0f, 0.0f, 1.0f);
        ccDrawRect(Vec2(50, 40), Vec2(150, 60));
        ccDrawSolidRect(Vec2(50, 40), Vec2(100, 60), Color4F(1.0f, 0.0f, 0.0f, 1.0f));
    });
    scene->addChild(bar);
    window.draw();
    // Inside the red left half, clear of its edges.
    EXPECT_TRUE(window.regionIs(55, 44, 40, 12, {255, 0, 0}));
    // Inside the right half, which only the outline borders, so it stays black.
    EXPECT_TRUE(window.regionIs(105, 44, 40, 12, {0, 0, 0}));
    auto top = window.pixel(125, 60);
    auto right = window.pixel(150, 50);
    // A one-pixel line may fall on either side of its edge. So the top is checked at y 60 or 59
    // and the right at x 150 or 149, and either must be bright green.
    EXPECT_TRUE(top[1] > 200 || window.pixel(125, 59)[1] > 200);
    EXPECT_TRUE(right[1] > 200 || window.pixel(149, 50)[1] > 200);
}
