/*
 * Tests the navigation graph of the screen model: how new scene and UI nodes are named, which
 * attributes each node kind has and which of them count as ports or inputs, how output ports come
 * back from written records, and how QVModelRandomNode::nextModel picks a target. Every link here
 * runs from a named output to the target's "Load" attribute. The random node's navigator is static
 * state, so the fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include "base/QVRandom.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/objects/screens/QVModelRandomNode.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/objects/screens/QVNodeScene.h"
#include "model/objects/screens/QVNodeUI.h"
#include "model/objects/screens/QVNodeUIStart.h"
#include "model/objects/screens/ScreenTestSupport.h"
#include "support/ControllerTest.h"
#include "support/LogCapture.h"

namespace {

class NavigationNode : public ControllerTest {
protected:
    // The navigator is static on QVModelRandomNode; clearing it here and again in TearDown keeps a
    // callback set by one test from running in the next.
    void SetUp() override {
        ControllerTest::SetUp();
        QVModelRandomNode::setNavigator(nullptr);
    }
    void TearDown() override {
        QVModelRandomNode::setNavigator(nullptr);
        ControllerTest::TearDown();
    }

    // makeModel returns the base type, so the result is cast down. The name defaults to "Random";
    // the cycle test passes A, B and C so that its log line can name the node.
    static std::shared_ptr<QVModelRandomNode> makeRandomNode(const std::string& name = "Random") {
        return std::static_pointer_cast<QVModelRandomNode>(QVModel::makeModel<QVModelRandomNode>(name));
    }
    // Connects the named output of from to the "Load" attribute of to.
    static void link(QVModel& from, const std::string& output, QVModel& to) {
        from.attribute(output)->connect(to.attribute("Load"));
    }
};

}  // namespace

// The test expects scene numbering to skip only scene names: with scenes 1 and 3 taken, a UI node
// named "New World 2" does not block 2, and the first UI node still gets "New UI 1".
TEST_F(NavigationNode, UnnamedNodesTakeTheFirstFreeNumber) {
    makeRegistered<QVNodeScene>("New World 1");
    makeRegistered<QVNodeScene>("New World 3");
    makeRegistered<QVNodeUI>("New World 2");
    EXPECT_EQ(QVNodeScene::create()->name(), "New World 2");
    EXPECT_EQ(QVNodeUI::create()->name(), "New UI 1");
}

TEST_F(NavigationNode, AWorldNodeHasAUIOutputThatCountsAsInput) {
    auto world = std::static_pointer_cast<QVNodeScene>(QVNodeScene::create());
    // UI is an output port, yet isInput reports it as an input. Position also counts as an input,
    // but port() does not return it.
    EXPECT_EQ(attributeNames(*world), (std::vector<std::string>{"Name", "Position", "Load", "UI"}));
    EXPECT_EQ(world->uiPort()->connectionType(), QVBaseAttribute::kOutputPort);
    EXPECT_TRUE(world->isInput(world->uiPort()));
    EXPECT_TRUE(world->isInput(world->attribute("Load")));
    EXPECT_TRUE(world->isInput(world->attribute("Position")));
    EXPECT_EQ(world->port("UI"), world->uiPort());
    EXPECT_EQ(world->port("Position"), nullptr);
    EXPECT_TRUE(world->isKindOf(QVNode::staticTypeId()));
}

TEST_F(NavigationNode, TheStartNodeTurnsItsInputIntoAnOutput) {
    auto start = std::static_pointer_cast<QVNodeUIStart>(QVNodeUIStart::create());
    // "---" has no port at all, and Load, an input on the other nodes, is an output here.
    EXPECT_EQ(attributeNames(*start), (std::vector<std::string>{"Name", "Position", "---", "Load"}));
    EXPECT_EQ(start->attribute("---")->connectionType(), QVBaseAttribute::kNoPort);
    EXPECT_EQ(start->attribute("Load")->connectionType(), QVBaseAttribute::kOutputPort);
    EXPECT_TRUE(start->isKindOf(QVNodeUI::staticTypeId()));
    EXPECT_TRUE(start->isKindOf(QVNode::staticTypeId()));

    // screenModel is expected to return the screen appended as a child, and targetOf("Load") the
    // node whose Load is wired to the start's Load.
    auto screen = QVModelScreen::create();
    start->appendChild(screen);
    EXPECT_EQ(std::static_pointer_cast<QVModel>(start->screenModel()), screen);
    auto first = std::static_pointer_cast<QVNodeUI>(QVNodeUI::create());
    start->attribute("Load")->connect(first->attribute("Load"));
    EXPECT_EQ(start->targetOf("Load"), first);
}

// A UI node written with an extra output (in the editor's single-link form) re-creates it
// from the connections record.
TEST_F(NavigationNode, OutputPortsComeBackFromTheConnectionsRecord) {
    auto target = makeRegistered<QVNodeUI>("Target");
    auto node = std::static_pointer_cast<QVNodeUI>(QVNodeUI::create());
    installKeysFor(*node, {"attributesCount", "Shop"});
    msgpack::zone zone;
    QVMessagePackMap link(zone);
    link.setUInt("connectedModelId", target->id());
    link.setString("attributeName", "Load");
    // The record claims four attributes, one more than a fresh UI node's Name, Position and Load.
    // The fourth, Shop, is given as a single-link map of target id and attribute name.
    QVMessagePackMap written(zone);
    written.setUInt("id", node->id());
    written.setUInt("attributesCount", 4);
    written.setMap("Shop", link);
    // keep holds the decoded object, so it must outlive every map read through throughBuffer.
    msgpack::object_handle keep;
    node->unpackConnections(throughBuffer(written, keep));

    // Shop exists only because unpackConnections rebuilt it: it is appended after Load as an
    // output and is not an input.
    QVBaseAttribute* port = node->port("Shop");
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(attributeNames(*node), (std::vector<std::string>{"Name", "Position", "Load", "Shop"}));
    EXPECT_EQ(port->connectionType(), QVBaseAttribute::kOutputPort);
    EXPECT_FALSE(node->isInput(port));
    EXPECT_EQ(node->targetOf("Shop"), target);
}

TEST_F(NavigationNode, NodeRecordRoundTrip) {
    auto world = std::static_pointer_cast<QVNodeScene>(QVNodeScene::create());
    world->positionAttribute()->setValue(engine::Vec2(120.0f, -40.0f));
    auto read = throughAttributesRecord(*world);
    EXPECT_EQ(read->positionAttribute()->value(), engine::Vec2(120.0f, -40.0f));
    EXPECT_EQ(read->name(), world->name());

    auto start = std::static_pointer_cast<QVNodeUIStart>(QVNodeUIStart::create());
    start->setName("Begin");
    EXPECT_EQ(throughAttributesRecord(*start)->name(), "Begin");
}

TEST_F(NavigationNode, ARandomNodeHasThreeSingleLinkOutputs) {
    auto node = makeRandomNode();
    // Unlike scene nodes, this node has no Position, and each of the three outputs takes a single
    // link.
    EXPECT_EQ(attributeNames(*node), (std::vector<std::string>{"Name", "Load", "Out 1", "Out 2", "Out 3"}));
    for (const char* name : {"Out 1", "Out 2", "Out 3"}) {
        EXPECT_EQ(node->attribute(name)->connectionType(), QVBaseAttribute::kOutputPort);
        EXPECT_FALSE(node->attribute(name)->multipleConnections());
    }
    EXPECT_TRUE(node->isKindOf(QVModelNode::staticTypeId()));
    EXPECT_EQ(node->nextModel(), nullptr);
}

TEST_F(NavigationNode, OutputNamesInTheRecordAddTheMissingOutputs) {
    auto node = makeRandomNode();
    node->setName("Dice");
    installKeysFor(*node, {"outputNames"});
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    node->pack(written);
    // The written record is the node's own plus an outputNames list naming one output more than
    // the node has. Reading it into a fresh node appends Out 4 as an output port.
    written.setStringArray("outputNames", {"Out 1", "Out 2", "Out 3", "Out 4"});
    msgpack::object_handle keep;
    auto read = makeRandomNode();
    read->unpack(throughBuffer(written, keep));
    EXPECT_EQ(read->name(), "Dice");
    EXPECT_EQ(attributeNames(*read), (std::vector<std::string>{"Name", "Load", "Out 1", "Out 2", "Out 3", "Out 4"}));
    EXPECT_EQ(read->attribute("Out 4")->connectionType(), QVBaseAttribute::kOutputPort);

    // This map holds only an empty outputNames, so nothing is added and the default five
    // attributes remain.
    QVMessagePackMap empty(zone);
    empty.setStringArray("outputNames", {});
    auto unchanged = makeRandomNode();
    unchanged->unpack(throughBuffer(empty, keep));
    EXPECT_EQ(unchanged->attributeCount(), 5u);
}

TEST_F(NavigationNode, ARandomNodeWithOneLinkedOutputAlwaysTakesIt) {
    auto node = makeRandomNode();
    auto target = QVModelScreen::create();
    // Only Out 2 is linked, so all 20 draws must return its target.
    link(*node, "Out 2", *target);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(node->nextModel(), target);
}

// Seeded, so the counts are the same on every run; a fair choice lands well inside the bounds.
TEST_F(NavigationNode, ARandomNodeChoosesEvenlyAmongItsLinkedOutputs) {
    // A fixed seed makes the draws repeat from run to run.
    QVRandom::seed(20261214);
    auto node = makeRandomNode();
    auto first = QVModelScreen::create();
    auto second = QVModelScreen::create();
    auto third = QVModelScreen::create();
    link(*node, "Out 1", *first);
    link(*node, "Out 3", *second);
    node->attribute("Out 2")->connect(third->attribute("Load"));
    // Out 2 was linked, then the link is undone from the target's side, so only the two remaining
    // links take part.
    third->attribute("Load")->disconnectAll();  // an output whose link is gone does not count

    std::map<std::shared_ptr<QVModel>, int> counts;
    constexpr int kDraws = 6000;
    for (int i = 0; i < kDraws; ++i) ++counts[node->nextModel()];
    // Two keys means every draw gave first or second, never nullptr or third. Each is expected
    // about 3000 times, with 250 as the allowed spread.
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_NEAR(counts[first], kDraws / 2, 250);
    EXPECT_NEAR(counts[second], kDraws / 2, 250);
}

TEST_F(NavigationNode, TheNavigatorGoesOnToTheChosenModel) {
    std::vector<std::shared_ptr<QVModel>> visited;
    // The navigator receives the chosen model and returns it. This one records each call and
    // passes the model through unchanged.
    QVModelRandomNode::setNavigator([&](const std::shared_ptr<QVModel>& model) {
        visited.push_back(model);
        return model;
    });
    auto node = makeRandomNode();
    auto target = QVModelScreen::create();
    link(*node, "Out 1", *target);
    EXPECT_EQ(node->nextModel(), target);
    EXPECT_EQ(visited, (std::vector<std::shared_ptr<QVModel>>{target}));
}

TEST_F(NavigationNode, ChainedRandomNodesLeadToTheirEnd) {
    auto first = makeRandomNode("A");
    auto second = makeRandomNode("B");
    auto target = QVModelScreen::create();
    link(*first, "Out 1", *second);
    link(*second, "Out 3", *target);
    // A's only link leads into random node B, so nextModel goes on through B's Out 3 and returns
    // the screen rather than B.
    EXPECT_EQ(first->nextModel(), target);
}

TEST_F(NavigationNode, RandomNodesLeadingBackIntoEachOtherStopWithALogLine) {
    auto first = makeRandomNode("A");
    auto second = makeRandomNode("B");
    link(*first, "Out 1", *second);
    link(*second, "Out 1", *first);
    LogCapture log;
    // A and B lead into each other, so after kMaxHops random nodes in a row nextModel returns
    // nullptr. The log line names A, where navigation began.
    EXPECT_EQ(first->nextModel(), nullptr);
    const std::string expected = "[QVModelRandomNode] navigation stopped at A: " +
                                 std::to_string(QVModelRandomNode::kMaxHops) +
                                 " random nodes in a row lead back into random nodes";
    EXPECT_EQ(log.lines(), (std::vector<std::string>{expected}));
    // The next navigation starts counting afresh.
    auto target = QVModelScreen::create();
    auto third = makeRandomNode("C");
    link(*third, "Out 1", *target);
    // C reaches its target right after, so the hop count from the cycle does not carry over.
    EXPECT_EQ(third->nextModel(), target);
}
