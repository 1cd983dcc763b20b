/*
 * Bone trees for skeletons: each node is an engine NodeData with an id, a 4x4 transform and owned
 * children. pack writes them recursively into zone-allocated MessagePack maps, unpack reads them
 * back with a depth limit, and the copy constructor duplicates every tree.
 */
#include "model/resources/media/QVBaseModelSkeleton.h"

#include <array>

#include <msgpack.hpp>

#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/QVRecordNumbers.h"

using engine::NodeData;

namespace {
// Recursive deep copy; only id, transform and children are carried over.
std::unique_ptr<NodeData> copyNode(const NodeData& source) {
    auto node = std::make_unique<NodeData>();
    node->id = source.id;
    node->transform = source.transform;
    for (const auto& child : source.children) node->children.push_back(copyNode(*child));
    return node;
}

// Declared ahead because it and nodeObject call each other.
msgpack::object nodeArrayObject(const QVBaseModelSkeleton::Nodes& nodes, msgpack::zone& zone);

msgpack::object nodeObject(const NodeData& node, msgpack::zone& zone) {
    QVMessagePackMap map(zone);
    map.setString("id", node.id);
    std::array<float, 16> transform;
    // The matrix is copied out as 16 floats in storage order.
    std::copy(std::begin(node.transform.m), std::end(node.transform.m), transform.begin());
    map.setObject("transform", floatArrayObject(transform, zone));
    // A leaf gets no "children" key, and reading treats a missing key as no children.
    if (!node.children.empty()) map.setObject("children", nodeArrayObject(node.children, zone));
    return map.toObject(zone);
}

msgpack::object nodeArrayObject(const QVBaseModelSkeleton::Nodes& nodes, msgpack::zone& zone) {
    msgpack::object array;
    array.type = msgpack::type::ARRAY;
    array.via.array.size = static_cast<std::uint32_t>(nodes.size());
    // The elements live in the zone, so the object is valid only as long as the map's zone.
    array.via.array.ptr = static_cast<msgpack::object*>(
        zone.allocate_align(sizeof(msgpack::object) * nodes.size(), alignof(msgpack::object)));
    for (std::size_t i = 0; i < nodes.size(); ++i) array.via.array.ptr[i] = nodeObject(*nodes[i], zone);
    return array;
}

// Appends the nodes of an array of node maps; depth counts the levels above them.
void readNodes(const msgpack::object& array, QVBaseModelSkeleton::Nodes& nodes, int depth) {
    // Checked before the depth so a non-array fails as a type error.
    if (array.type != msgpack::type::ARRAY) throw msgpack::type_error();
    // Top level is depth 0, so arrays at depths 0 to 63 are read; an array at 64 throws.
    if (depth >= QVBaseModelSkeleton::kMaxNodeDepth)
        throw msgpack::depth_size_overflow("QVBaseModelSkeleton::unpack - nodes nested too deeply");
    for (std::uint32_t i = 0; i < array.via.array.size; ++i) {
        QVMessagePackMap map;
        map.addEntries(array.via.array.ptr[i]);
        auto node = std::make_unique<NodeData>();
        map.getString("id", node->id);
        // Without "transform" the node keeps NodeData's default transform.
        if (const msgpack::object* transform = map.find("transform")) {
            const std::array<float, 16> values = floatArray<16>(*transform);
            node->transform = engine::Mat4(values.data());
        }
        // Children go straight into the node's own list; if they throw, the unique_ptr frees this
        // node before it is added.
        if (const msgpack::object* children = map.find("children")) readNodes(*children, node->children, depth + 1);
        // Only a node read in full joins the list.
        nodes.push_back(std::move(node));
    }
}
}  // namespace

QVBaseModelSkeleton::QVBaseModelSkeleton(const std::string& name) : QVModel(name) {}

QVBaseModelSkeleton::QVBaseModelSkeleton(const QVBaseModelSkeleton& source) : QVModel(source) {
    // Each tree is copied in full so the copy owns nodes separate from the source's.
    for (const auto& node : source.nodes_) nodes_.push_back(copyNode(*node));
}

void QVBaseModelSkeleton::registerKeys() const {
    QVModel::registerKeys();
    // Registers the four key names the node maps use.
    for (const char* key : {"nodes", "id", "transform", "children"}) registerKeyName(key);
}

void QVBaseModelSkeleton::pack(QVMessagePackMap& map) const {
    QVModel::pack(map);
    // An empty skeleton writes no "nodes" key at all.
    if (nodes_.empty()) return;
    map.setObject("nodes", nodeArrayObject(nodes_, map.zone()));
}

void QVBaseModelSkeleton::unpack(const QVMessagePackMap& map) {
    QVModel::unpack(map);
    // Nodes are appended, not replaced, so unpacking twice doubles the list.
    if (const msgpack::object* nodes = map.find("nodes")) readNodes(*nodes, nodes_, 0);
}
