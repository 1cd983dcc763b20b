#include <gtest/gtest.h>

#include <algorithm>

#include "components/QVComponentPhysics3D.h"
#include "model/components/animation/QVModelComponentAnimation.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/components/QVModelEntityAsset.h"
#include "support/LogCapture.h"
#include "world3d/WorldTestSupport.h"
#include "world3d/entities/QVEntityAssetCc.h"

namespace {

using Log = std::vector<std::string>;

class Compound : public ::testing::Test {
protected:
    ProbeKind kind;
    Log& log = probeLog();
};

}  // namespace

TEST_F(Compound, TakesTheAssetsComponentsThenTheEntitysNestedOnesDepthFirst) {
    auto asset = QVModel::makeModel<QVModelAssetObstacle>("Crate");
    auto first = probeModel("first");
    first->appendChild(probeModel("nested"));
    asset->appendChild(first);
    asset->appendChild(probeModel("second"));
    auto entity = QVModel::makeModel<QVModelEntityAsset>("", asset);
    entity->appendChild(probeModel("third"));
    QVEntityAssetCc* node = QVEntityAssetCc::create(entity, nullptr);
    node->initComponents();
    EXPECT_EQ(log, (Log{"init first", "init nested", "init second", "init third"}));
}

TEST_F(Compound, StartsTheRigidBodyLast) {
    QVComponentFactory::addKind(QVModelComponentPhysics3D::staticTypeId(), [] { return new QVComponentPhysics3D(); });
    auto scene = QVModel::makeModel<QVModelScene>("World");
    scene->appendChild(QVModel::makeModel<QVModelComponentPhysics3D>("Body"));
    scene->appendChild(probeModel("X"));
    scene->appendChild(probeModel("Y"));
    QVCompound compound(scene);
    compound.startComponents();
    QVComponentFactory::removeKind(QVModelComponentPhysics3D::staticTypeId());
    EXPECT_EQ(log, (Log{"start X", "start Y"}));
    ASSERT_EQ(compound.components().size(), 3u);
    compound.removeComponent(compound.components()[0]);
    EXPECT_FALSE(compound.components()[0]->removed) << "a rigid body is never removed";
}

TEST_F(Compound, DeletesFlaggedComponentsHighestFirstThenUpdatesTheRest) {
    auto scene = QVModel::makeModel<QVModelScene>("World");
    for (const char* name : {"a", "b", "c"}) scene->appendChild(probeModel(name));
    QVCompound compound(scene);
    compound.removeComponent(compound.components()[0]);
    compound.removeComponent(compound.components()[2]);
    compound.update(0.1f);
    EXPECT_EQ(log, (Log{"delete c", "delete a", "update b"}));
}

TEST_F(Compound, DeliversInConnectionOrderAndSkipsRemovedAndForeignTargets) {
    auto scene = QVModel::makeModel<QVModelScene>("World");
    auto sender = probeModel("sender");
    QVBaseAttribute* out = addPort(*sender, "Signal", QVBaseAttribute::kOutputPort);
    std::vector<std::shared_ptr<QVModelComponentDelay>> targets;
    for (const char* name : {"t1", "t2", "t3"}) {
        targets.push_back(probeModel(name));
        out->connect(addPort(*targets.back(), "Probe In", QVBaseAttribute::kInputPort), true);
        scene->appendChild(targets.back());
    }
    auto foreign = probeModel("foreign");
    out->connect(addPort(*foreign, "Probe In", QVBaseAttribute::kInputPort), true);
    scene->appendChild(sender);
    QVCompound compound(scene);
    compound.removeComponent(compound.getComponentByName("t2"));
    compound.emitBool(compound.getComponentByName("sender"), out, true);
    EXPECT_EQ(log, (Log{"t1 got Probe In true", "t3 got Probe In true"}));
}

TEST_F(Compound, CreatesAStartedEnabledComponentOfAKnownKindOnly) {
    QVComponentFactory::addKind(QVModelComponentAnimation::staticTypeId(), [] { return new ProbeComponent(); });
    auto scene = QVModel::makeModel<QVModelScene>("World");
    QVCompound compound(scene);
    QVComponent* created = compound.createComponent("Animation", "Walk");
    QVComponentFactory::removeKind(QVModelComponentAnimation::staticTypeId());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(log, (Log{"init Walk", "start Walk"}));
    EXPECT_TRUE(created->isEnabled());
    EXPECT_TRUE(scene->children().empty());
    EXPECT_EQ(compound.createComponent("Jump", "x"), nullptr);
}

TEST_F(Compound, CutsASignalLoopWithOneLogLineNamingThePort) {
    auto scene = QVModel::makeModel<QVModelScene>("World");
    auto echo = probeModel("echo");
    QVBaseAttribute* in = addPort(*echo, "Probe In", QVBaseAttribute::kInputPort);
    QVBaseAttribute* out = addPort(*echo, "Probe Out", QVBaseAttribute::kOutputPort);
    out->connect(in, true);
    scene->appendChild(echo);
    QVCompound compound(scene);
    LogCapture capture;
    compound.emitBool(compound.components()[0], out, true);
    EXPECT_EQ(log.size(), static_cast<std::size_t>(QVCompound::kMaxSignalDepth));
    const auto lines = capture.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("signal loop cut at port \"Probe Out\"") != std::string::npos; }),
              1);
}

// Two rings through one fanning port, as a game whose outputs are wired back to
// its inputs: walked to the depth limit on every path, one signal took about
// 300,000 deliveries and as many log lines.
TEST_F(Compound, CutsABranchingLoopAfterFewDeliveriesLoggingTheFirstCutAndTheCount) {
    auto scene = QVModel::makeModel<QVModelScene>("World");
    std::vector<QVBaseAttribute*> in, out;
    for (const char* name : {"p0", "p1", "p2", "p3"}) {
        auto probe = probeModel(name);
        in.push_back(addPort(*probe, "Probe In", QVBaseAttribute::kInputPort));
        out.push_back(addPort(*probe, "Probe Out", QVBaseAttribute::kOutputPort));
        scene->appendChild(probe);
    }
    for (auto [from, to] : {std::pair{0, 1}, {0, 2}, {1, 2}, {2, 3}, {3, 0}}) out[from]->connect(in[to], true);
    QVCompound compound(scene);
    LogCapture capture;
    compound.emitBool(compound.getComponentByName("p0"), out[0], true);
    EXPECT_GE(log.size(), static_cast<std::size_t>(QVCompound::kMaxSignalDepth));
    EXPECT_LE(log.size(), static_cast<std::size_t>(3 * QVCompound::kMaxSignalDepth));
    std::vector<std::string> cuts;
    for (const std::string& line : capture.lines())
        if (line.find("signal loop cut") != std::string::npos) cuts.push_back(line);
    ASSERT_FALSE(cuts.empty());
    ASSERT_LE(cuts.size(), 2u);
    EXPECT_NE(cuts[0].find("signal loop cut at port \"Probe Out\""), std::string::npos) << cuts[0];

    // Each later signal is walked afresh and cut again, while the log only
    // counts: a line each time the cuts double, not a line a signal.
    LogCapture again;
    for (int signal = 0; signal < 1000; ++signal) {
        log.clear();
        compound.emitBool(compound.getComponentByName("p0"), out[0], true);
        ASSERT_GE(log.size(), static_cast<std::size_t>(QVCompound::kMaxSignalDepth));
    }
    const auto lines = again.lines();
    EXPECT_GE(lines.size(), 1u);
    EXPECT_LE(lines.size(), 12u);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("cuts so far"), std::string::npos) << lines.back();
}
