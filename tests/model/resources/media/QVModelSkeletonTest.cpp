/*
 * Tests that a skeleton model's tree of nodes (id, transform and children) survives packing into a
 * message-pack record and unpacking again, and how unpacking treats missing fields, integer
 * transforms, mistyped entries and nesting that is too deep. The fixture installs the "nodes" and
 * "transform" key names before each test. On teardown it cleans the shared model controller and
 * installs an empty key table, so every test starts from the same keys. The helpers build nodes
 * with a translation of (t, 2, 3) and hand-made records whose maps are filled by a lambda, all
 * allocated in a zone the caller owns. That zone must outlive every record built from it.
 */
#include <gtest/gtest.h>

#include <msgpack.hpp>

#include "model/ModelTestSupport.h"
#include "model/QVModelController.h"
#include "model/resources/media/QVModelSkeleton.h"

using engine::NodeData;

namespace {
class QVModelSkeletonTest : public ::testing::Test {
protected:
    QVModelSkeletonTest() { installModelKeys({"nodes", "transform"}); }
    ~QVModelSkeletonTest() override {
        QVModelController::shared()->clean();
        installKeyTable({});
    }

    // Each skeleton is made with an empty name; no test depends on the name.
    static std::shared_ptr<QVModelSkeleton> makeSkeleton() { return QVModel::makeModel<QVModelSkeleton>(""); }

    // Only the x translation varies, so a read-back node can be matched to its source by transform
    // while y and z stay at 2 and 3; children start empty.
    static std::unique_ptr<NodeData> node(const std::string& id, float translation = 0.0f) {
        auto result = std::make_unique<NodeData>();
        result->id = id;
        result->transform = engine::Mat4::createTranslation(translation, 2.0f, 3.0f);
        return result;
    }

    // A record holding only "nodes" with the given node maps.
    static QVMessagePackMap recordWithNodes(msgpack::zone& zone, const msgpack::object& nodes) {
        QVMessagePackMap record(zone);
        record.setObject("nodes", nodes);
        return record;
    }

    // Copies the listed objects into an ARRAY object whose storage is taken from the zone, so it
    // is valid as long as the zone is.
    static msgpack::object array(msgpack::zone& zone, std::initializer_list<msgpack::object> items) {
        return msgpack::object(std::vector<msgpack::object>(items), zone);
    }

    // The lambda sets the map's entries before toObject turns the map into a MAP object in the
    // zone; a lambda that sets nothing yields an empty node map.
    static msgpack::object nodeMap(msgpack::zone& zone, const std::function<void(QVMessagePackMap&)>& fill) {
        QVMessagePackMap map(zone);
        fill(map);
        return map.toObject(zone);
    }
};
}  // namespace

// Two top-level nodes, the first three levels deep with an unnamed leaf, so the test covers
// sibling order, nesting and an empty id that must come back as an empty string.
TEST_F(QVModelSkeletonTest, NodeTreesRoundTripThroughARecord) {
    auto source = makeSkeleton();
    auto root = node("root", 1.0f);
    root->children.push_back(node("arm", 4.0f));
    root->children[0]->children.push_back(node(""));
    source->nodes().push_back(std::move(root));
    source->nodes().push_back(node("tail"));

    msgpack::zone zone;
    QVMessagePackMap record(zone);
    source->pack(record);
    // The handle is declared before read and lives to the end of the test, so the parsed data read
    // refers to stays alive while the target unpacks it.
    msgpack::object_handle handle;
    QVMessagePackMap read = throughBuffer(record, handle);

    auto target = makeSkeleton();
    target->unpack(read);
    ASSERT_EQ(target->nodes().size(), 2u);
    const NodeData& readRoot = *target->nodes()[0];
    EXPECT_EQ(readRoot.id, "root");
    // Only the root's transform is compared exactly; its x of 1 comes from node("root", 1.0f).
    EXPECT_EQ(readRoot.transform, engine::Mat4::createTranslation(1.0f, 2.0f, 3.0f));
    ASSERT_EQ(readRoot.children.size(), 1u);
    EXPECT_EQ(readRoot.children[0]->id, "arm");
    ASSERT_EQ(readRoot.children[0]->children.size(), 1u);
    EXPECT_EQ(readRoot.children[0]->children[0]->id, "");
    EXPECT_EQ(target->nodes()[1]->id, "tail");
    EXPECT_TRUE(target->nodes()[1]->children.empty());
}

// A node with no children must not write a "children" entry, which is why the leaf map holds
// exactly two entries.
TEST_F(QVModelSkeletonTest, ALeafNodeWritesOnlyItsIdAndTransform) {
    auto skeleton = makeSkeleton();
    skeleton->nodes().push_back(node("bone"));
    msgpack::zone zone;
    QVMessagePackMap record(zone);
    skeleton->pack(record);

    const msgpack::object* nodes = record.find("nodes");
    ASSERT_NE(nodes, nullptr);
    ASSERT_EQ(nodes->via.array.size, 1u);
    QVMessagePackMap leaf;
    leaf.addEntries(nodes->via.array.ptr[0]);
    EXPECT_EQ(leaf.size(), 2u);
    const msgpack::object* transform = leaf.find("transform");
    ASSERT_NE(transform, nullptr);
    // The transform is written as 16 float32 values; entries 12 and 13 hold the x and y
    // translation, 0 and 2 for node("bone").
    ASSERT_EQ(transform->via.array.size, 16u);
    EXPECT_EQ(transform->via.array.ptr[0].type, msgpack::type::FLOAT32);
    EXPECT_EQ(transform->via.array.ptr[12].as<float>(), 0.0f);
    EXPECT_EQ(transform->via.array.ptr[13].as<float>(), 2.0f);
}

// An empty skeleton leaves out the "nodes" key altogether instead of writing an empty array.
TEST_F(QVModelSkeletonTest, ASkeletonWithoutNodesWritesNoNodesKey) {
    msgpack::zone zone;
    QVMessagePackMap record(zone);
    makeSkeleton()->pack(record);
    EXPECT_EQ(record.find("nodes"), nullptr);
}

TEST_F(QVModelSkeletonTest, ANodeWithoutTransformKeepsTheIdentityAndIntegersAreAccepted) {
    msgpack::zone zone;
    std::vector<msgpack::object> numbers;
    // The integers 0 to 15 form a valid transform, showing that integer entries are accepted where
    // floats are written.
    for (int i = 0; i < 16; ++i) numbers.emplace_back(i);
    auto record = recordWithNodes(zone, array(zone, {nodeMap(zone, [](QVMessagePackMap& m) { m.setString("id", "a"); }),
                                                     nodeMap(zone, [&](QVMessagePackMap& m) {
                                                         m.setObject("transform", msgpack::object(numbers, zone));
                                                     })}));
    auto skeleton = makeSkeleton();
    skeleton->unpack(record);
    ASSERT_EQ(skeleton->nodes().size(), 2u);
    EXPECT_EQ(skeleton->nodes()[0]->transform, engine::Mat4::IDENTITY);
    EXPECT_EQ(skeleton->nodes()[1]->id, "");
    // The last integer, 15, lands in m[15], and the second node's missing id reads as an empty
    // string.
    EXPECT_EQ(skeleton->nodes()[1]->transform.m[15], 15.0f);
}

// Each bad node follows a good one, so the test shows that unpacking throws msgpack::type_error
// yet keeps the node appended before the failure instead of rolling back.
TEST_F(QVModelSkeletonTest, MalformedNodesRaiseTheTypeErrorAndKeepEarlierNodes) {
    msgpack::zone zone;
    std::vector<float> fifteen(15, 1.0f);
    // Sixteen floats with a string at index 3, so only the element type is wrong, not the count.
    std::vector<msgpack::object> withText(16, msgpack::object(1.0f));
    withText[3] = msgpack::object("x", zone);
    const struct {
        const char* what;
        msgpack::object bad;
    } cases[] = {
        {"15 transform entries", nodeMap(zone, [&](QVMessagePackMap& m) { m.setObject("transform", msgpack::object(fifteen, zone)); })},
        {"text in transform", nodeMap(zone, [&](QVMessagePackMap& m) { m.setObject("transform", msgpack::object(withText, zone)); })},
        {"numeric id", nodeMap(zone, [](QVMessagePackMap& m) { m.setInt("id", 3); })},
        {"children not an array", nodeMap(zone, [](QVMessagePackMap& m) { m.setInt("children", 3); })},
        {"node not a map", msgpack::object(7)},
    };
    for (const auto& c : cases) {
        auto skeleton = makeSkeleton();
        auto good = nodeMap(zone, [](QVMessagePackMap& m) { m.setString("id", "good"); });
        // The good node is rebuilt in the same zone on each pass; the zone grows but every object
        // stays valid until the test ends.
        EXPECT_THROW(skeleton->unpack(recordWithNodes(zone, array(zone, {good, c.bad}))), msgpack::type_error) << c.what;
        ASSERT_EQ(skeleton->nodes().size(), 1u) << c.what;
        EXPECT_EQ(skeleton->nodes()[0]->id, "good");
    }
    auto skeleton = makeSkeleton();
    // A "nodes" value that is not an array also throws the type error.
    EXPECT_THROW(skeleton->unpack(recordWithNodes(zone, msgpack::object(1))), msgpack::type_error);
}

// Unpacking does not clear the nodes already held, so a second unpack of the same record adds a
// second copy.
TEST_F(QVModelSkeletonTest, UnpackingTwiceAppendsTheNodesTwice) {
    msgpack::zone zone;
    auto record = recordWithNodes(zone, array(zone, {nodeMap(zone, [](QVMessagePackMap& m) { m.setString("id", "a"); })}));
    auto skeleton = makeSkeleton();
    skeleton->unpack(record);
    skeleton->unpack(record);
    ASSERT_EQ(skeleton->nodes().size(), 2u);
    EXPECT_EQ(skeleton->nodes()[1]->id, "a");
}

TEST_F(QVModelSkeletonTest, NodesNestedBeyondTheBoundAreRefused) {
    msgpack::zone zone;
    // chain(depth) gives depth levels: depth 1 is just the leaf, and each further level wraps the
    // previous array as the "children" of a new node.
    auto chain = [&](int depth) {
        msgpack::object nodes = array(zone, {nodeMap(zone, [](QVMessagePackMap& m) { m.setString("id", "leaf"); })});
        for (int level = 1; level < depth; ++level)
            nodes = array(zone, {nodeMap(zone, [&](QVMessagePackMap& m) { m.setObject("children", nodes); })});
        return recordWithNodes(zone, nodes);
    };
    auto deepest = makeSkeleton();
    // Exactly kMaxNodeDepth levels are accepted, and one level more throws
    // msgpack::depth_size_overflow.
    EXPECT_NO_THROW(deepest->unpack(chain(QVBaseModelSkeleton::kMaxNodeDepth)));
    EXPECT_THROW(makeSkeleton()->unpack(chain(QVBaseModelSkeleton::kMaxNodeDepth + 1)), msgpack::depth_size_overflow);
}

TEST_F(QVModelSkeletonTest, AVeryDeepChainIsRefusedWithoutRunningAway) {
    // Built in place: one map {children: [map]} per level, nothing copied.
    msgpack::zone zone;
    // Record maps are keyed by numeric key ids, so the hand-built maps use the id for "children"
    // rather than the string.
    const std::uint32_t childrenKey = keyIdForWriting("children");
    // The innermost "children" is an empty array, so the chain ends without a leaf node.
    msgpack::object nodes = msgpack::object(std::vector<int>{}, zone);
    for (int level = 0; level < 100000; ++level) {
        // Each pair and element is allocated in the zone, and each new level points at the
        // previous one instead of copying it, so 100000 levels cost linear time and memory.
        auto* pair = static_cast<msgpack::object_kv*>(zone.allocate_align(sizeof(msgpack::object_kv)));
        pair->key = msgpack::object(childrenKey);
        pair->val = nodes;
        msgpack::object map;
        map.type = msgpack::type::MAP;
        map.via.map.size = 1;
        map.via.map.ptr = pair;
        auto* element = static_cast<msgpack::object*>(zone.allocate_align(sizeof(msgpack::object)));
        *element = map;
        nodes.type = msgpack::type::ARRAY;
        nodes.via.array.size = 1;
        nodes.via.array.ptr = element;
    }
    QVMessagePackMap record;
    // top lives on the stack and topMap points at it; record reads its entries from topMap via
    // addEntries.
    msgpack::object_kv top{msgpack::object(keyIdForWriting("nodes")), nodes};
    msgpack::object topMap;
    topMap.type = msgpack::type::MAP;
    topMap.via.map.size = 1;
    topMap.via.map.ptr = &top;
    record.addEntries(topMap);

    auto skeleton = makeSkeleton();
    EXPECT_THROW(skeleton->unpack(record), msgpack::depth_size_overflow);
    // The failure happens inside the first top-level node, so nothing is appended.
    EXPECT_TRUE(skeleton->nodes().empty());
}

TEST_F(QVModelSkeletonTest, ACopyOwnsADeepCopyOfTheNodes) {
    auto source = makeSkeleton();
    source->nodes().push_back(node("root", 5.0f));
    source->nodes()[0]->children.push_back(node("child"));
    // Clearing the source afterwards shows that the copy holds its own nodes: its root and child
    // are still intact.
    auto copy = std::static_pointer_cast<QVModelSkeleton>(source->clone(false, false));
    source->nodes().clear();
    ASSERT_EQ(copy->nodes().size(), 1u);
    EXPECT_EQ(copy->nodes()[0]->id, "root");
    EXPECT_EQ(copy->nodes()[0]->transform, engine::Mat4::createTranslation(5.0f, 2.0f, 3.0f));
    ASSERT_EQ(copy->nodes()[0]->children.size(), 1u);
    EXPECT_EQ(copy->nodes()[0]->children[0]->id, "child");
}

// registerKeys must add "id" and "children" as well as the two keys the fixture installs.
TEST_F(QVModelSkeletonTest, RegistersTheKeysOfItsNodeRecords) {
    auto skeleton = makeSkeleton();
    skeleton->registerKeys();
    const auto& names = registeredKeyNames();
    for (const char* key : {"nodes", "id", "transform", "children"}) EXPECT_TRUE(names.count(key)) << key;
}
