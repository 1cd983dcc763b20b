/*
 * Tests the game-field camera. Each update scrolls it by the game speed. When the focus point lies
 * beyond the frame, the camera then acts on the state of the edge that was crossed: it moves by a
 * share of the overshoot, stays in place, or kills the characters registered with the input
 * controller. The fixture resets the shared gameplay settings, so only what a test sets can move
 * the camera.
 */
#include <gtest/gtest.h>

#include "World2DTestSupport.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFrameEdgeState.h"
#include "model/attributes/QVAttributeRect.h"
#include "objects/QVPObjectAsset.h"

namespace {

// A character the controller can kill.
class EdgeRunner : public QVPObjectAsset {
public:
    static EdgeRunner* create() {
        auto* character = new EdgeRunner();
        character->autorelease();
        return character;
    }

private:
    EdgeRunner() : QVPObjectAsset(nullptr) { setTypeFlags(kCharacter); }
};

// A camera on the whole 1136 x 640 window with no scrolling unless a test sets a speed.
class GameFieldCamera : public World2DTest {
protected:
    void SetUp() override {
        World2DTest::SetUp();
        if (IsSkipped()) return;
        QVPGameplaySettings* gameplay = QVPGameplaySettings::getInstance();
        // The gameplay settings are one shared instance; setting speed and angle to zero here
        // keeps one test's values from scrolling the next test's camera.
        gameplay->setGameSpeed(0.0f);
        gameplay->setGameplayAngleDirection(0.0f);
        camera = QVPGameFieldCamera::create();
        camera->retain();
        camera->setFrameFromModel(field);
    }
    void TearDown() override {
        if (camera) camera->release();
        World2DTest::TearDown();
    }

    // Edges are numbered 0 to 3, but their attributes are numbered 1 to 4, hence edge + 1.
    void setEdge(int edge, int state) {
        field->attributeAs<QVAttributeFrameEdgeState>("Object Frame State " + std::to_string(edge + 1))
            ->setValue(static_cast<QVObjectFrameEdgeState>(state), true);
    }

    QVPGameFieldCamera* camera = nullptr;
};

}  // namespace

TEST_F(GameFieldCamera, EachEdgeFollowsPushesOrKillsAsItsStateSays) {
    using Edge = QVPGameFieldCamera::Edge;
    struct Case {
        Edge edge;
        engine::Vec2 focus;
        int state;
        engine::Vec2 moved;
        bool killed;
    };
    // With the default smoothing the camera makes up the whole overshoot in one update: a focus at
    // x = 1236 lies 100 past the 1136 edge and moves the camera by -100. A bottom overshoot of 100
    // is expected to move the camera only 60. At a killing bottom edge, a focus 30 points beyond
    // kills no one, while one 100 points beyond kills.
    const Case cases[] = {
        {Edge::kRight, {1236, 320}, 0, {-100, 0}, false},  {Edge::kRight, {1236, 320}, 1, {0, 0}, false},
        {Edge::kRight, {1236, 320}, 2, {0, 0}, true},      {Edge::kLeft, {-50, 320}, 0, {50, 0}, false},
        {Edge::kLeft, {-50, 320}, 2, {0, 0}, true},        {Edge::kTop, {568, 700}, 0, {0, -60}, false},
        {Edge::kTop, {568, 700}, 1, {0, 0}, false},        {Edge::kBottom, {568, -100}, 0, {0, 60}, false},
        {Edge::kBottom, {568, -100}, 2, {0, 0}, true},     {Edge::kBottom, {568, -30}, 2, {0, 0}, false},
    };
    for (const Case& c : cases) {
        // Every edge except the one under test goes back to state 0, so a previous case's hold or
        // kill state cannot act here.
        for (int edge = 0; edge < 4; ++edge) setEdge(edge, edge == c.edge ? c.state : 0);
        EdgeRunner* runner = EdgeRunner::create();
        QVPInputController::getInstance()->addCharacter(runner);
        // The camera starts each case at the origin, so getPosition returns that case's move
        // alone.
        camera->setPosition(engine::Vec2::ZERO);
        camera->setFocusPoint(c.focus);
        camera->update(QVPScreenScene::kFixedStep);
        EXPECT_EQ(camera->getPosition(), c.moved) << c.edge << " in state " << c.state;
        EXPECT_EQ(runner->state() == QVPObject::kDying, c.killed) << c.edge << " in state " << c.state;
        QVPInputController::getInstance()->reset();
    }
}

TEST_F(GameFieldCamera, TheCameraCatchesUpItsSmoothingShareAndRecordsItsScroll) {
    camera->setSmoothing(0.2f);
    camera->setFocusPoint({1236, 320});
    QVPGameplaySettings::getInstance()->setGameSpeed(5.0f);
    camera->update(QVPScreenScene::kFixedStep);
    // After scrolling 5 points the focus lies 95 points beyond the frame.
    EXPECT_NEAR(camera->getPosition().x, -5.0f - 0.2f * 95.0f, 1e-3f);
    EXPECT_NEAR(camera->scrollOffset().x, 5.0f + 0.2f * 95.0f, 1e-3f);
}

TEST_F(GameFieldCamera, WithoutSpeedOrOvershootNothingScrolls) {
    camera->setFocusPoint({568, 320});
    camera->update(QVPScreenScene::kFixedStep);
    EXPECT_EQ(camera->scrollOffset(), engine::Vec2::ZERO);
    camera->setFocusPoint(engine::Vec2::ZERO);
    EXPECT_EQ(camera->focusPoint(), engine::Vec2(568, 320)) << "(0, 0) means no focus point";
}

TEST_F(GameFieldCamera, AlignedBordersTurnTheOvershootWithTheGameplayDirection) {
    field->attributeAs<QVAttributeBool>("Align Camera Borders")->setValue(true, true);
    QVPGameplaySettings::getInstance()->setGameplayAngleDirection(90.0f);
    camera->setFocusPoint({1236, 320});
    camera->update(QVPScreenScene::kFixedStep);
    // (100, 0) turned by -90 degrees is (0, -100).
    EXPECT_NEAR(camera->getPosition().x, 0.0f, 1e-3f);
    // The camera moves against the turned overshoot, just as it moves against (100, 0) when the
    // borders are not aligned, so its y becomes +100.
    EXPECT_NEAR(camera->getPosition().y, 100.0f, 1e-3f);
}

TEST_F(GameFieldCamera, AFixtureMayReachTenPointsBeyondTheFrame) {
    b2World physics(b2Vec2(0.0f, 0.0f));
    struct Case {
        float beyond;
        bool inside;
    };
    // A 40-point box whose right side lies that far beyond the frame's right edge.
    const Case cases[] = {{-5, true}, {9.5f, true}, {10.5f, false}, {30, false}};
    for (const Case& c : cases) {
        b2BodyDef definition;
        // A box's right side lies 20 points from its centre, so centre = 1136 + beyond - 20 puts
        // that side exactly beyond past the edge. 9.5 passes and 10.5 fails, so the allowance lies
        // between them.
        const float centre = 1136.0f + c.beyond - 20.0f;
        definition.position.Set(centre * 0.05f, 320.0f * 0.05f);
        b2Body* body = physics.CreateBody(&definition);
        b2PolygonShape box;
        box.SetAsBox(1.0f, 1.0f);
        b2Fixture* fixture = body->CreateFixture(&box, 1.0f);
        EXPECT_EQ(camera->isInsideFrame(fixture), c.inside) << c.beyond;
        // Disabling the body takes its fixture out of the broad phase, which leaves the fixture
        // with no bounding box.
        body->SetEnabled(false);
        EXPECT_TRUE(camera->isInsideFrame(fixture)) << "a fixture without a box counts as inside";
    }
}
