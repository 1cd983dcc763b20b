#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/3d/NodeData.h"
#include "model/QVModel.h"

// Generated half of the skeleton model: the bone tree, kept in its own record
// under "nodes" as maps of "id", "transform" (16 floats, m[0] to m[15]) and
// "children". The 3D world builds its skeletons from these nodes.
class QVBaseModelSkeleton : public QVModel {
public:
    using Nodes = std::vector<std::unique_ptr<engine::NodeData>>;

    // Deeper node trees are refused when read, so no record can make the
    // recursion of reading, writing, copying or freeing run away.
    static constexpr int kMaxNodeDepth = 64;

    explicit QVBaseModelSkeleton(const std::string& name);
    // Copies the base and every node tree, deeply.
    QVBaseModelSkeleton(const QVBaseModelSkeleton& source);

    void registerKeys() const override;
    void pack(QVMessagePackMap& map) const override;
    // Appends the record's nodes. A wrongly typed value raises the MessagePack
    // type error and a tree deeper than kMaxNodeDepth a depth overflow; the
    // nodes read before stay.
    void unpack(const QVMessagePackMap& map) override;

    const Nodes& nodes() const { return nodes_; }
    Nodes& nodes() { return nodes_; }

private:
    Nodes nodes_;
};
