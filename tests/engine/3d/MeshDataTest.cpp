/*
 * Checks MeshData::validate against a well-formed triangle and against a table of one-fault copies
 * of it, each expecting an exact reason string. It also checks the vertex size, offset and count
 * helpers, and how Bundle3D::calculateAABB builds a box from indexed vertices only. Every fault
 * case copies triangle() and applies a single lambda, so only one field differs from a mesh that
 * is known to pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/3d/Bundle3D.h"
#include "engine/3d/MeshData.h"
#include "engine/renderer/GLProgram.h"

using namespace engine;

namespace {

constexpr int kPosition = GLProgram::VERTEX_ATTRIB_POSITION;
constexpr int kTexCoord = GLProgram::VERTEX_ATTRIB_TEX_COORD;

// A triangle of positions and texture coordinates, five floats a vertex.
MeshData triangle() {
    MeshData data;
    data.vertex = {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    data.vertexSizeInFloat = 5;
    data.attribs = {MeshVertexAttrib::floats(kPosition, 3), MeshVertexAttrib::floats(kTexCoord, 2)};
    data.subMeshIndices = {{0, 1, 2}};
    return data;
}

// name labels the case in output and in the test name, spoil breaks one field of the copy, and
// reason is the exact text validate must return.
struct Fault {
    const char* name;
    void (*spoil)(MeshData&);
    std::string reason;
};

void PrintTo(const Fault& c, std::ostream* out) { *out << c.name; }

class MeshDataRefuses : public ::testing::TestWithParam<Fault> {};

}  // namespace

TEST(MeshData, AWellFormedTriangleIsAccepted) {
    EXPECT_EQ(triangle().validate(), "");
    EXPECT_EQ(triangle().getVertexCount(), 3u);
    // The vertex size is in bytes, 5 floats × 4 = 20, while attribute offsets are in floats. The
    // texture coordinate follows the 3 position floats, and an absent attribute reports -1.
    EXPECT_EQ(triangle().getPerVertexSize(), 20);
    EXPECT_EQ(triangle().getAttribOffset(kTexCoord), 3);
    EXPECT_EQ(triangle().getAttribOffset(GLProgram::VERTEX_ATTRIB_NORMAL), -1);
}

TEST_P(MeshDataRefuses, WithTheReason) {
    MeshData data = triangle();
    GetParam().spoil(data);
    EXPECT_EQ(data.validate(), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MeshDataRefuses,
    ::testing::Values(
        Fault{"ZeroStride", [](MeshData& d) { d.vertexSizeInFloat = 0; }, "zero vertex stride"},
        Fault{"NoVertices", [](MeshData& d) { d.vertex.clear(); }, "no vertices"},
        Fault{"NotWholeVertices", [](MeshData& d) { d.vertex.pop_back(); }, "vertex data is not whole vertices"},
        Fault{"TooManyVertices", [](MeshData& d) { d.vertex.assign(65537 * 5, 0.0f); },
              "more vertices than 16-bit indices reach"},
        Fault{"IndexAtTheVertexCount", [](MeshData& d) { d.subMeshIndices[0][2] = 3; },
              "index 3 at or past the vertex count 3"},
        Fault{"IndexFarPastTheEnd", [](MeshData& d) { d.subMeshIndices.push_back({0, 1, 65535}); },
              "index 65535 at or past the vertex count 3"},
        Fault{"NanPosition", [](MeshData& d) { d.vertex[6] = std::nanf(""); }, "non-finite position at vertex 1"},
        Fault{"InfinitePosition", [](MeshData& d) { d.vertex[12] = std::numeric_limits<float>::infinity(); },
              "non-finite position at vertex 2"},
        Fault{"AttributesWiderThanTheVertex",
              [](MeshData& d) { d.attribs.push_back(MeshVertexAttrib::floats(GLProgram::VERTEX_ATTRIB_NORMAL, 3)); },
              "vertex attributes wider than the vertex"},
        Fault{"AttributeOfFiveFloats", [](MeshData& d) { d.attribs[1] = MeshVertexAttrib::floats(kTexCoord, 5); },
              "malformed vertex attribute on slot 2"},
        Fault{"AttributeBytesDisagree", [](MeshData& d) { d.attribs[1].attribSizeBytes = 4; },
              "malformed vertex attribute on slot 2"},
        Fault{"AttributeSlotOutOfRange", [](MeshData& d) { d.attribs[1].vertexAttrib = 9; },
              "malformed vertex attribute on slot 9"},
        Fault{"NoPosition", [](MeshData& d) { d.attribs[0].vertexAttrib = GLProgram::VERTEX_ATTRIB_NORMAL; },
              "no position attribute"}),
    [](const auto& info) { return std::string(info.param.name); });

// Float 3 is vertex 0's u. Only position floats are checked for finite values.
TEST(MeshData, NonFiniteValuesOutsideThePositionAreAccepted) {
    MeshData data = triangle();
    data.vertex[3] = std::nanf("");
    EXPECT_EQ(data.validate(), "");
}

TEST(Bundle3D, BoxCoversTheIndexedVerticesOnly) {
    // Vertex 1 is not indexed; the box comes from vertices 0, 2 and 3.
    std::vector<float> v = {1, 2, 3, 9, -50, 50, 50, 0, -1, 0, 5, 0, 4, 4, -4, 0};
    // With a stride of 4, index 0 is (1,2,3), 2 is (-1,0,5) and 3 is (4,4,-4). The repeated index
    // 2 changes nothing, and vertex 1's far corner (-50,50,50) is left out.
    AABB box = Bundle3D::calculateAABB(v, 4, {0, 2, 3, 2});
    EXPECT_EQ(box.min, Vec3(-1, 0, -4));
    EXPECT_EQ(box.max, Vec3(4, 4, 5));
}

TEST(Bundle3D, BoxSkipsIndicesOutsideTheData) {
    std::vector<float> v = {1, 2, 3, 4, 5, 6};
    // Only vertex 0 exists in full: index 2 would need floats 6 to 8 and index 65535 much more, so
    // both are skipped.
    AABB box = Bundle3D::calculateAABB(v, 3, {0, 2, 65535});
    EXPECT_EQ(box.min, Vec3(1, 2, 3));
    EXPECT_EQ(box.max, Vec3(1, 2, 3));
    EXPECT_TRUE(Bundle3D::calculateAABB(v, 0, {0}).isEmpty());
    EXPECT_TRUE(Bundle3D::calculateAABB(v, 3, {}).isEmpty());
    // A position offset past the data reads nothing.
    EXPECT_TRUE(Bundle3D::calculateAABB(v, 3, {1}, 2).isEmpty());
}

TEST(Bundle3D, BoxReadsThePositionWhereverItSits) {
    std::vector<float> v = {0.5f, 1, 2, 3, 0.5f, -1, -2, -3};
    // With offset 1, vertex 0 reads floats 1 to 3, giving (1,2,3), and vertex 1 reads floats 5 to
    // 7, giving (-1,-2,-3).
    AABB box = Bundle3D::calculateAABB(v, 4, {0, 1}, 1);
    EXPECT_EQ(box.min, Vec3(-1, -2, -3));
    EXPECT_EQ(box.max, Vec3(1, 2, 3));
}

TEST(MeshData, SubMeshBoxIsComputedWhenNotGiven) {
    MeshData data = triangle();
    // triangle() sets no stored box, so the box comes from the positions (0,0,0), (1,0,0) and
    // (0,1,0). Asking for a submesh that does not exist gives an empty box.
    AABB box = data.getSubMeshAABB(0);
    EXPECT_EQ(box.min, Vec3(0, 0, 0));
    EXPECT_EQ(box.max, Vec3(1, 1, 0));
    EXPECT_TRUE(data.getSubMeshAABB(1).isEmpty());
}
