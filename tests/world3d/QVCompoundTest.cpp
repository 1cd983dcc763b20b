/*
 * Checks how a QVCompound builds, starts, updates and removes the components of a scene or asset
 * entity, and how it delivers bool signals along port connections. Probe components record each
 * call in the shared log the fixture exposes; Echoes wires up probes whose output repeats every
 * bool they receive, so chains, loops, diamonds and fans can be built from connections alone. The
 * signal tests pin the compound's limits: a loop is cut where a port would nest a third time, a
 * chain stops at kMaxSignalDepth, a port sending more than kSendsPerPort times is cut, and
 * repeated cuts are logged at doubling counts, not once per signal.
 */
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
    // A reference to the one log every probe writes, so tests read it and clear it between
    // signals.
    Log& log = probeLog();
};

// Probes in a scene, each with a "Probe In" and a "Probe Out" port, which it
// passes every bool it gets on through.
struct Echoes {
    // in[i] and out[i] belong to the i-th probe added.
    std::vector<QVBaseAttribute*> in, out;

    // Returns the new probe's index into in and out, for use with link.
    int add(QVModelScene& scene, const std::string& name) {
        auto probe = probeModel(name);
        in.push_back(addPort(*probe, "Probe In", QVBaseAttribute::kInputPort));
        out.push_back(addPort(*probe, "Probe Out", QVBaseAttribute::kOutputPort));
        scene.appendChild(probe);
        return static_cast<int>(out.size()) - 1;
    }
    // The order of links from one port is the order its deliveries leave in, as the delivery-order
    // test shows.
    void link(int from, int to) { out[from]->connect(in[to], true); }
};

// A chain of echoes p0 to p<length - 1>, each passing on to the next.
Echoes chainOfEchoes(QVModelScene& scene, int length) {
    // A length of 1 gives a lone probe with no links.
    Echoes echoes;
    for (int n = 0; n < length; ++n) echoes.add(scene, "p" + std::to_string(n));
    for (int n = 0; n + 1 < length; ++n) echoes.link(n, n + 1);
    return echoes;
}

bool anyLineHas(const Log& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace

// initComponents inits the asset's children before the entity's own, descending into first's child
// before moving on to second.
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
    // The physics kind is registered only for this test and removed before any assertion, so a
    // failing one cannot leave it registered.
    QVComponentFactory::addKind(QVModelComponentPhysics3D::staticTypeId(), [] { return new QVComponentPhysics3D(); });
    auto scene = QVModel::makeModel<QVModelScene>("World");
    scene->appendChild(QVModel::makeModel<QVModelComponentPhysics3D>("Body"));
    scene->appendChild(probeModel("X"));
    scene->appendChild(probeModel("Y"));
    QVCompound compound(scene);
    compound.startComponents();
    QVComponentFactory::removeKind(QVModelComponentPhysics3D::staticTypeId());
    // The body logs nothing, so only X and Y appear, in scene order.
    EXPECT_EQ(log, (Log{"start X", "start Y"}));
    ASSERT_EQ(compound.components().size(), 3u);
    // Index 0 is the body, the scene's first child; removeComponent leaves it unflagged.
    compound.removeComponent(compound.components()[0]);
    EXPECT_FALSE(compound.components()[0]->removed) << "a rigid body is never removed";
}

TEST_F(Compound, DeletesFlaggedComponentsHighestFirstThenUpdatesTheRest) {
    auto scene = QVModel::makeModel<QVModelScene>("World");
    for (const char* name : {"a", "b", "c"}) scene->appendChild(probeModel(name));
    QVCompound compound(scene);
    compound.removeComponent(compound.components()[0]);
    compound.removeComponent(compound.components()[2]);
    // update first deletes the flagged components from the highest index down, c at 2 before a at
    // 0, then updates those left.
    compound.update(0.1f);
    EXPECT_EQ(log, (Log{"delete c", "delete a", "update b"}));
}

// t1 to t3 and foreign are connected in that order; foreign is never added to the scene, so it
// gets no component, and t2 is removed before the emit, leaving t1 and t3.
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
    // The sender joins the scene after its targets, so delivery order comes from the connections,
    // not from the scene.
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
    // "Animation" resolves to the kind registered above; the new component is inited, started and
    // enabled without adding a child to the scene model, while an unregistered kind gives null.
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
    // The emit reaches echo once; echo repeats through Probe Out, now nested once, and is reached
    // again; its third emit through that port would close the loop and is cut, with one log line.
    compound.emitBool(compound.components()[0], out, true);
    EXPECT_EQ(log, (Log{"echo got Probe In true", "echo got Probe In true"}))
        << "the echo answers once through its own port; its next emit closes the loop";
    EXPECT_EQ(capture.lines(), (Log{"[QVCompound] signal loop cut at port \"Probe Out\" of \"echo\""}));
}

// Only the delivery that closes the loop is cut: another listener of the
// looping port gets the signal.
TEST_F(Compound, DeliversToAListenerOfALoopingPortThatIsNotOnTheLoop) {
    auto scene = QVModel::makeModel<QVModelScene>("World");
    auto echo = probeModel("echo");
    QVBaseAttribute* out = addPort(*echo, "Probe Out", QVBaseAttribute::kOutputPort);
    out->connect(addPort(*echo, "Probe In", QVBaseAttribute::kInputPort), true);
    auto listener = probeModel("listener");
    out->connect(addPort(*listener, "Probe In", QVBaseAttribute::kInputPort), true);
    scene->appendChild(echo);
    scene->appendChild(listener);
    QVCompound compound(scene);
    // Depth first in connection order, echo is reached twice, then listener once from the nested
    // emit and once more from the outer one.
    compound.emitBool(compound.getComponentByName("echo"), out, true);
    EXPECT_EQ(log, (Log{"echo got Probe In true", "echo got Probe In true", "listener got Probe In true",
                        "listener got Probe In true"}));
}

// Two rings through one fanning port, as a game whose outputs are wired back to
// its inputs: walked to the depth limit on every path, one signal took about
// 300,000 deliveries and as many log lines.
TEST_F(Compound, CutsABranchingLoopAfterFewDeliveriesLoggingTheFirstCutAndTheCount) {
    auto scene = QVModel::makeModel<QVModelScene>("World");
    Echoes echoes;
    for (const char* name : {"p0", "p1", "p2", "p3"}) echoes.add(*scene, name);
    // Links p0 to p1, p0 to p2, p1 to p2, p2 to p3 and p3 to p0 make two rings through p0's port:
    // p0, p1, p2, p3 and p0, p2, p3.
    for (auto [from, to] : {std::pair{0, 1}, {0, 2}, {1, 2}, {2, 3}, {3, 0}}) echoes.link(from, to);
    const std::vector<QVBaseAttribute*>& out = echoes.out;
    QVCompound compound(scene);
    LogCapture capture;
    compound.emitBool(compound.getComponentByName("p0"), out[0], true);
    // Every way round the rings until p0's port would nest a third time.
    constexpr std::size_t kDeliveries = 21;
    EXPECT_EQ(log.size(), kDeliveries);
    std::vector<std::string> cuts;
    for (const std::string& line : capture.lines())
        if (line.find("signal loop cut") != std::string::npos) cuts.push_back(line);
    ASSERT_FALSE(cuts.empty());
    // The first signal is cut at most three times, and its first cut is named in full.
    ASSERT_LE(cuts.size(), 3u);
    EXPECT_NE(cuts[0].find("signal loop cut at port \"Probe Out\" of \"p0\""), std::string::npos) << cuts[0];

    // Each later signal is walked afresh and cut again, while the log only
    // counts: a line each time the cuts double, not a line a signal.
    LogCapture again;
    // At no more than three cuts a signal, a thousand signals add a few thousand cuts, and a line
    // at each doubling of the running count stays within twelve lines.
    for (int signal = 0; signal < 1000; ++signal) {
        log.clear();
        compound.emitBool(compound.getComponentByName("p0"), out[0], true);
        ASSERT_EQ(log.size(), kDeliveries);
    }
    const auto lines = again.lines();
    EXPECT_GE(lines.size(), 1u);
    EXPECT_LE(lines.size(), 12u);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("cuts so far"), std::string::npos) << lines.back();
}

// Each of two loops, one cut several times before the other closes, is named
// the first time it is cut.
TEST_F(Compound, NamesEachLoopTheFirstTimeItIsCut) {
    auto scene = QVModel::makeModel<QVModelScene>("World");
    Echoes echoes;
    for (const char* name : {"first", "second"}) {
        const int echo = echoes.add(*scene, name);
        echoes.link(echo, echo);
    }
    QVCompound compound(scene);
    LogCapture capture;
    for (int signal = 0; signal < 4; ++signal)
        compound.emitBool(compound.getComponentByName("first"), echoes.out[0], true);
    compound.emitBool(compound.getComponentByName("second"), echoes.out[1], true);
    EXPECT_EQ(capture.lines(), (Log{"[QVCompound] signal loop cut at port \"Probe Out\" of \"first\"",
                                    "[QVCompound] signal loop cut at port \"Probe Out\" of \"first\": 2 cuts so far",
                                    "[QVCompound] signal loop cut at port \"Probe Out\" of \"first\": 4 cuts so far",
                                    "[QVCompound] signal loop cut at port \"Probe Out\" of \"second\""}));
}

TEST_F(Compound, DeliversAChainOfTwoHundredPortsInFull) {
    auto scene = QVModel::makeModel<QVModelScene>("World");
    const Echoes chain = chainOfEchoes(*scene, 200);
    QVCompound compound(scene);
    LogCapture capture;
    compound.emitBool(compound.getComponentByName("p0"), chain.out[0], true);
    // Two hundred probes give 199 deliveries, none cut and nothing logged.
    ASSERT_EQ(log.size(), 199u);
    EXPECT_EQ(log.back(), "p199 got Probe In true");
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
}

TEST_F(Compound, CutsAChainPastTheDepthLimitAsTooDeepNotAsALoop) {
    auto scene = QVModel::makeModel<QVModelScene>("World");
    const Echoes chain = chainOfEchoes(*scene, QVCompound::kMaxSignalDepth + 10);
    QVCompound compound(scene);
    LogCapture capture;
    compound.emitBool(compound.getComponentByName("p0"), chain.out[0], true);
    // Deliveries to p1 through p<kMaxSignalDepth> make exactly kMaxSignalDepth lines; the next
    // emit, from that last probe's port, is the one cut.
    ASSERT_EQ(log.size(), static_cast<std::size_t>(QVCompound::kMaxSignalDepth));
    const std::string last = "p" + std::to_string(QVCompound::kMaxSignalDepth);
    EXPECT_EQ(log.back(), last + " got Probe In true");
    const Log lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("signal chain too deep"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"Probe Out\" of \"" + last + "\""), std::string::npos) << lines[0];
    // The limit is reported once, and as depth, since no port repeats along a chain.
    EXPECT_FALSE(anyLineHas(lines, "loop"));
}

// Diamonds in a row: each doubles the ways to the next, so the last joint is
// reached along 2^24 paths though nothing loops. The start also feeds a
// bystander, served after the diamonds.
TEST_F(Compound, CutsAPortReachedAlongTooManyPathsAndServesTheRestOfTheWiring) {
    auto scene = QVModel::makeModel<QVModelScene>("World");
    constexpr int kDiamonds = 24;
    Echoes echoes;
    int joint = echoes.add(*scene, "j0");
    for (int d = 0; d < kDiamonds; ++d) {
        const int left = echoes.add(*scene, "l" + std::to_string(d));
        const int right = echoes.add(*scene, "r" + std::to_string(d));
        const int next = echoes.add(*scene, "j" + std::to_string(d + 1));
        for (int side : {left, right}) {
            echoes.link(joint, side);
            echoes.link(side, next);
        }
        joint = next;
    }
    // Linked last from j0, the bystander is served after every diamond, so a cut deep inside them
    // still leaves it its delivery.
    echoes.link(0, echoes.add(*scene, "bystander"));
    QVCompound compound(scene);
    LogCapture capture;
    // Each port sends at most its share, through at most two links.
    constexpr std::size_t kMostDeliveries =
        QVCompound::kSendsCountedAfter + 2u * QVCompound::kSendsPerPort * (3 * kDiamonds + 1);
    // The second signal is cut at the same port, and the count carries across signals, giving "2
    // cuts so far".
    for (int signal = 0; signal < 2; ++signal) {
        log.clear();
        compound.emitBool(compound.getComponentByName("j0"), echoes.out[0], true);
        EXPECT_LE(log.size(), kMostDeliveries) << "signal " << signal;
        EXPECT_EQ(log.back(), "bystander got Probe In true") << "signal " << signal;
        // Despite the cut, the last joint is still reached.
        EXPECT_TRUE(anyLineHas(log, "j" + std::to_string(kDiamonds) + " got")) << "signal " << signal;
    }
    const Log lines = capture.lines();
    // Delivered depth first, the signal reaches the deepest joints most often first.
    const std::string cut = "[QVCompound] signal sent more than " + std::to_string(QVCompound::kSendsPerPort) +
                            " times through one port (wiring that fans out and joins again), cut at port "
                            "\"Probe Out\" of \"j" + std::to_string(kDiamonds - 1) + "\"";
    EXPECT_EQ(lines, (Log{cut, cut + ": 2 cuts so far"}));
}

// One port fanning out to thousands, each sending once into a collector:
// many deliveries, but no port sends more than once.
TEST_F(Compound, DeliversAWideFanOutAndAWideJoinInFull) {
    auto scene = QVModel::makeModel<QVModelScene>("World");
    // Three thousand listeners each get one delivery from source and give one to collector, so the
    // delivery count is twice kWide.
    constexpr int kWide = 3000;
    Echoes echoes;
    const int source = echoes.add(*scene, "source");
    const int collector = echoes.add(*scene, "collector");
    for (int n = 0; n < kWide; ++n) {
        const int listener = echoes.add(*scene, "listener" + std::to_string(n));
        echoes.link(source, listener);
        echoes.link(listener, collector);
    }
    QVCompound compound(scene);
    LogCapture capture;
    compound.emitBool(compound.getComponentByName("source"), echoes.out[source], true);
    const auto count = [&](const std::string& text) {
        return std::count_if(log.begin(), log.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_EQ(count(" got Probe In"), 2 * kWide) << "each listener and the collector once a listener";
    EXPECT_EQ(count("collector got Probe In"), kWide);
    // A wide fan-out and join is neither a loop nor too deep, so nothing is logged.
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
}
