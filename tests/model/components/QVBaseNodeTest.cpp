/*
 * Tests the base node and the logic node through minimal subclasses that give the identity
 * template only a class name and a default name. The BaseNode fixture registers a target node with
 * id 12 in a controller, so links naming that id can resolve. It builds connections records
 * holding an attributesCount and one nested link map per port name, read back through a buffer.
 * Unpacking must recreate output ports only when the count differs from the node's and the link
 * names a nonzero model id. Recreated ports must survive cloning.
 */
#include <gtest/gtest.h>

#include "model/QVAttribute.h"
#include "model/QVModelController.h"
#include "model/QVModelIdentity.h"
#include "model/components/ComponentTestSupport.h"
#include "model/components/QVBaseNode.h"
#include "model/components/QVModelNode.h"
#include "model/objects/screens/QVModelScreen.h"
#include "support/ControllerTest.h"

namespace {

class TestNode : public QVModelIdentity<TestNode, QVBaseNode> {
public:
    static constexpr const char* kClassName = "TestNode";
    static constexpr const char* kDefaultName = "Node";
    using QVModelIdentity::QVModelIdentity;
    TestNode(const TestNode& source) = default;
};

class TestLogicNode : public QVModelIdentity<TestLogicNode, QVModelNode> {
public:
    static constexpr const char* kClassName = "TestLogicNode";
    static constexpr const char* kDefaultName = "Logic";
    using QVModelIdentity::QVModelIdentity;
    TestLogicNode(const TestLogicNode& source) = default;
};

class BaseNode : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        // The target is added to the controller before any record is read, so links naming id 12
        // find its Load port.
        target = std::static_pointer_cast<TestNode>(TestNode::create());
        target->setId(12);
        controller->addModel(target);
        node = std::static_pointer_cast<TestNode>(TestNode::create());
        // The extra names cover the count key and the port names Next and Other used in the
        // records.
        installKeysFor(*node, {"attributesCount", "Next", "Other", "connectedModels", "connectedAttributes"});
    }

    // A connections record with the count and one nested map per named link.
    QVMessagePackMap connections(std::uint32_t count,
                                 std::initializer_list<std::pair<std::string, QVMessagePackMap>> links) {
        QVMessagePackMap written(zone);
        written.setUInt("id", node->id());
        written.setUInt("attributesCount", count);
        for (const auto& [name, link] : links) written.setMap(name, link);
        // The returned map reads from the handle in keep, a fixture member, so it stays valid for
        // the rest of the test.
        return throughBuffer(written, keep);
    }

    // With withId false, connectedModelId is left out, giving a link that names no model. Every
    // link points at an attribute named Load.
    QVMessagePackMap link(std::uint32_t modelId, bool withId = true) {
        QVMessagePackMap map(zone);
        if (withId) map.setUInt("connectedModelId", modelId);
        map.setString("attributeName", "Load");
        return map;
    }

    msgpack::zone zone;
    msgpack::object_handle keep;
    std::shared_ptr<TestNode> target;
    std::shared_ptr<TestNode> node;
};

}  // namespace

TEST_F(BaseNode, HasAPositionAndAnInputLoad) {
    // Name, Position and Load, in that order, make up the count of 3 that records are compared
    // against.
    EXPECT_EQ(attributeNames(*node), (std::vector<std::string>{"Name", "Position", "Load"}));
    EXPECT_EQ(node->loadPort()->connectionType(), QVBaseAttribute::kInputPort);
    EXPECT_TRUE(node->isInput(node->loadPort()));
    EXPECT_TRUE(node->isInput(node->attribute("Position")));
    EXPECT_TRUE(node->isKindOf(QVModel::staticTypeId()));
}

TEST_F(BaseNode, AWrittenNodeReadsBackWithoutNewPorts) {
    QVMessagePackMap written(zone);
    node->packConnections(written);
    std::uint32_t count = 0;
    ASSERT_TRUE(written.getUInt("attributesCount", count));
    EXPECT_EQ(count, 3u);

    auto read = std::static_pointer_cast<TestNode>(TestNode::create());
    read->unpackConnections(throughBuffer(written, keep));
    // A record whose count equals the node's own adds no ports.
    EXPECT_EQ(read->attributeCount(), 3u);
}

TEST_F(BaseNode, RecreatesALinkedOutputPortWhenTheCountDiffers) {
    // The count 4 differs from the node's 3, and the link names model 12. So Next is appended as
    // the fourth attribute, an output port linked to the target's Load.
    node->unpackConnections(connections(4, {{"Next", link(12)}}));
    ASSERT_EQ(node->attributeCount(), 4u);
    QVBaseAttribute* next = node->attributeAt(3);
    EXPECT_EQ(next->name(), "Next");
    EXPECT_EQ(next->connectionType(), QVBaseAttribute::kOutputPort);
    EXPECT_FALSE(node->isInput(next));
    ASSERT_EQ(next->connectedAttributes().size(), 1u);
    EXPECT_EQ(next->connectedAttributes()[0], target->loadPort());
}

// The player writes its links as lists; a node it wrote gets its ports back.
TEST_F(BaseNode, RecreatesAPortWrittenInTheListForm) {
    auto written = std::static_pointer_cast<TestNode>(TestNode::create());
    auto* next = new QVAttribute("Next", written.get());
    next->setPortType(QVBaseAttribute::kOutputPort, true);
    next->connect(target->loadPort(), true);
    QVMessagePackMap record(zone);
    written->packConnections(record);
    node->unpackConnections(throughBuffer(record, keep));
    ASSERT_EQ(node->attributeCount(), 4u);
    EXPECT_EQ(node->attributeAt(3)->name(), "Next");
    ASSERT_EQ(node->attributeAt(3)->connectedAttributes().size(), 1u);
    EXPECT_EQ(node->attributeAt(3)->connectedAttributes()[0], target->loadPort());
}

TEST_F(BaseNode, CreatesNoPortFromRecordsThatNameNoModel) {
    const struct {
        const char* label;
        std::uint32_t count;
        bool withId;
        std::uint32_t modelId;
    } cases[] = {
        {"count equal to the node's", 3, true, 12},
        {"no connectedModelId", 4, false, 12},
        {"connectedModelId 0", 4, true, 0},
    };
    for (const auto& c : cases) {
        auto fresh = std::static_pointer_cast<TestNode>(TestNode::create());
        fresh->unpackConnections(connections(c.count, {{"Next", link(c.modelId, c.withId)}}));
        EXPECT_EQ(fresh->attributeCount(), 3u) << c.label;
    }
}

TEST_F(BaseNode, APortToAModelNotLoadedStaysUnlinked) {
    // Model 99 is not in the controller, so the port is still created but stays without a
    // connection.
    node->unpackConnections(connections(4, {{"Next", link(99)}}));
    ASSERT_EQ(node->attributeCount(), 4u);
    EXPECT_TRUE(node->attributeAt(3)->connectedAttributes().empty());
}

TEST_F(BaseNode, ARecreatedPortIsCopiedWithTheNode) {
    // The count 5 and two links add both Next and Other as the fourth and fifth attributes.
    node->unpackConnections(connections(5, {{"Next", link(12)}, {"Other", link(12)}}));
    ASSERT_EQ(node->attributeCount(), 5u);
    auto copy = node->clone(false, false);
    EXPECT_EQ(attributeNames(*copy), attributeNames(*node));
    EXPECT_EQ(copy->attribute("Other")->connectionType(), QVBaseAttribute::kOutputPort);
}

TEST_F(BaseNode, TheScreenModelIsTheFirstScreenChild) {
    EXPECT_EQ(node->screenModel(), nullptr);
    auto other = TestNode::create();
    auto screen = QVModelScreen::create();
    node->appendChild(other);
    // The screen follows a non-screen child, so screenModel passes over the first child and
    // returns the screen.
    node->appendChild(screen);
    EXPECT_EQ(node->screenModel(), screen);
}

TEST(ModelNode, HasAnInputLoadAndLeadsNowhereByItself) {
    auto node = std::static_pointer_cast<TestLogicNode>(TestLogicNode::create());
    // Unlike the base node, the logic node has no Position attribute.
    EXPECT_EQ(attributeNames(*node), (std::vector<std::string>{"Name", "Load"}));
    EXPECT_EQ(node->loadPort()->connectionType(), QVBaseAttribute::kInputPort);
    EXPECT_EQ(node->nextModel(), nullptr);
    // isKindOf holds for every class on the chain, including QVModelCompound between QVModelNode
    // and QVModel.
    for (QVTypeId kind : {TestLogicNode::staticTypeId(), QVModelNode::staticTypeId(), QVModelCompound::staticTypeId(),
                          QVModel::staticTypeId()})
        EXPECT_TRUE(node->isKindOf(kind));
    auto copy = std::static_pointer_cast<TestLogicNode>(node->clone(false, false));
    // The copy's load port is its own Load attribute, not the source's.
    EXPECT_EQ(copy->loadPort(), copy->attribute("Load"));
}
