/*
 * Tests the Follow component, which lays copies of a mesh along the track its entity leaves, and
 * also the LevelPath and Distance components, each in a running world. A fixture graph hosted on
 * an asset entity gets a box mesh named "Mesh" and a Follow copying it. build() starts a "World"
 * scene and returns the live Follow. travel() moves the entity along x and steps once per move.
 * Table cases call fresh() so that each case starts from its own graph.
 */
#include <gtest/gtest.h>

#include <limits>

#include "components/QVComponentAnimationCurve.h"
#include "components/QVComponentDistance.h"
#include "components/QVComponentFollow.h"
#include "components/QVComponentLevelPath.h"
#include "components/media/MediaTestSupport.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/animation/QVModelComponentAnimation3D.h"
#include "model/components/logic/QVModelComponentAnimationCurve.h"
#include "model/components/logic/QVModelComponentDistance.h"
#include "model/components/logic/QVModelComponentFollow.h"
#include "model/components/logic/QVModelComponentLevelPath.h"
#include "model/references/QVAttributeMesh.h"
#include "world3d/path/QVScenePath.h"

namespace {

// An asset entity in a running world with a box mesh "Mesh" and a Follow of it.
class Follow : public MediaTest {
protected:
    std::shared_ptr<QVModelComponentFollow> addFollow(float copies, float space) {
        auto mesh = graph().add<QVModelComponentAnimation3D>("Mesh");
        mesh->attributeAs<QVAttributeMesh>("Mesh")->setModel(boxMesh("Box"));
        mesh->attributeAs<QVAttributeBool>("Enabled")->setValue(true, true);
        auto follow = graph().add<QVModelComponentFollow>("Follow");
        follow->attributeAs<QVAttributeStringList>("Model To Copy")->setValue("Mesh", true);
        follow->attributeAs<QVAttributeFloat>("Copies")->setValue(copies, true);
        follow->attributeAs<QVAttributeFloat>("Space")->setValue(space, true);
        return follow;
    }
    QVComponentFollow* build() {
        // The world must be running before the graph is built, since the copies live in it.
        graph().build(runWorld(registered<QVModelScene>("World")));
        return graph().component<QVComponentFollow>("Follow");
    }
    // The entity moves along x by `by` node units a step.
    void travel(int steps, float by) {
        for (int step = 0; step < steps; ++step) {
            graph().entity()->setPositionX(graph().entity()->getPositionX() + by);
            graph().step();
        }
    }

    // A new graph in place of the last one, for a case of a table.
    void fresh() {
        // The old graph is destroyed before the new one is made, so two graphs never exist at
        // once.
        holder_.reset();
        holder_ = std::make_unique<SignalGraph>(SignalGraph::Host::AssetEntity);
    }

    std::unique_ptr<SignalGraph> holder_ = std::make_unique<SignalGraph>(SignalGraph::Host::AssetEntity);
    SignalGraph& graph() { return *holder_; }
};

TEST_F(Follow, CopiesLieSpaceApartAlongTheTrackAndGatherAtItsEnd) {
    const struct {
        float space;
        int steps;
        // After 20 steps of 5 the lead copy is at 95 and the next copies are 10 apart: 85 and 75.
        // With space 0 all three stack at 95. With space 100 after 6 steps the lead is at 25, and
        // the copies that would lie before the track's first point, 5, are held there.
        float expected[3];  // x of each copy; the chain reads the track of the step before
    } cases[] = {{10.0f, 20, {95.0f, 85.0f, 75.0f}}, {0.0f, 20, {95.0f, 95.0f, 95.0f}}, {100.0f, 6, {25.0f, 5.0f, 5.0f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.space);
        fresh();
        addFollow(3.0f, c.space);
        QVComponentFollow* follow = build();
        ASSERT_EQ(follow->copies().size(), 3u);
        travel(c.steps, 5.0f);
        for (int index = 0; index < 3; ++index)
            EXPECT_NEAR(follow->copies()[index]->getPositionX(), c.expected[index], 1e-3f) << index;
    }
}

TEST_F(Follow, TheTrackKeepsOnlyWhatTheChainReaches) {
    addFollow(3.0f, 10.0f);
    QVComponentFollow* follow = build();
    travel(400, 5.0f);
    // 20 units of chain need two or three points of √200 apart, plus one segment.
    EXPECT_LE(follow->track().size(), 5u);
    // After 400 steps of 5 the track's last read point is 1995, and the third copy is 20 behind
    // it, at 1975.
    EXPECT_NEAR(follow->copies()[2]->getPositionX(), 1995.0f - 20.0f, 1e-2f);
}

TEST_F(Follow, CopyCountsAreCappedAndCutSafely) {
    const struct {
        float made;
        float received;
        std::size_t left;
    } cases[] = {
        {1000.0f, 1000.0f, QVComponentFollow::kMaxCopies},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 0},
        {3.0f, 2.9f, 3},
        {3.0f, 1.5f, 2},
        {3.0f, -5.0f, 0},
        {3.0f, std::numeric_limits<float>::infinity(), 3},
        {3.0f, -std::numeric_limits<float>::infinity(), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.made) + " then " + std::to_string(c.received));
        fresh();
        auto model = addFollow(c.made, 1.0f);
        QVComponentFollow* follow = build();
        follow->receiveNumber(nullptr, model->attribute("Copies"), c.received);
        EXPECT_EQ(follow->copies().size(), c.left);
    }
}

TEST_F(Follow, AnAnimationCurveOnAnyInputGivesTheScaleCurve) {
    auto model = addFollow(2.0f, 1.0f);
    auto curve = graph().add<QVModelComponentAnimationCurve>("Curve");
    // The curve is linked to "Copies", but the Follow takes it as its scale curve and the copy
    // count stays 2.
    graph().link(*curve, "Output", *model, "Copies");
    QVComponentFollow* follow = build();
    graph().step();
    EXPECT_EQ(follow->scaleCurve(), graph().component<QVComponentAnimationCurve>("Curve")->curve());
    EXPECT_EQ(follow->copies().size(), 2u);
}

TEST_F(Follow, LevelPathAnchorsItsOffsetAndDistanceReachesOnce) {
    auto path = graph().add<QVModelComponentLevelPath>("Path");
    graph().toSink(*path, "Position Out", "Position Out");
    graph().toSink(*path, "Rotation Out", "Rotation Out");
    auto distance = graph().add<QVModelComponentDistance>("Distance");
    // The Distance target of 1e6 is set before the build.
    distance->attributeAs<QVAttributeFloat>("Target")->setValue(1e6f, true);
    graph().toSink(*distance, "Reached", "Reached");
    graph().build(runWorld(registered<QVModelScene>("World")));
    graph().component("Path")->receiveVec3(nullptr, path->attribute("Position"), {0, 10, 0});
    graph().component("Path")->receiveVec3(nullptr, path->attribute("Rotation"), {0, 90, 0});
    graph().step(3);
    const engine::Vec3 anchor = graph().entity()->scene()->getScenePath()->getAnchorPosition();
    // Built with numberText so that it matches the text the sink records for a vector: the anchor
    // raised by the 10 sent to "Position".
    const std::string above = "(" + numberText(anchor.x) + ", " + numberText(anchor.y + 10) + ", " + numberText(anchor.z) + ")";
    int positions = 0;
    int reached = 0;
    for (const Signal& signal : graph().signals) {
        if (signal.port == "Position Out") positions += signal.value == above;
        if (signal.port == "Reached") ++reached;
    }
    // Each of the 3 steps reports the anchored position once, and "Reached" fires only once across
    // them.
    EXPECT_EQ(positions, 3);
    EXPECT_EQ(reached, 1);
}

}  // namespace
