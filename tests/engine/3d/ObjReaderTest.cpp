/*
 * Feeds OBJ text to ObjReader::read and checks the MeshData it fills. The faces used decide the
 * layout: 3 floats per vertex for positions only, plus 2 with texture coordinates and 3 with
 * normals. Each distinct corner tuple becomes one vertex, polygons are fanned from their first
 * corner, and texture v is flipped. Refused input must produce an exact "line N:" message and
 * leave the mesh emptied, with its stride reset to 0 even if it held a value before.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/3d/MeshData.h"
#include "engine/3d/ObjReader.h"
#include "engine/renderer/GLProgram.h"

using namespace engine;

namespace {

// A unit square in the z = 0 plane, with texture coordinates and one normal.
const char* kSquare =
    "# a square\n"
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
    "vn 0 0 1\n";

// faces is appended to the square, vertices is the expected count of distinct corners, indices is
// the single submesh, and floatsPerVertex is the expected stride.
struct Accepted {
    const char* name;
    std::string faces;
    size_t vertices;
    std::vector<uint16_t> indices;
    int floatsPerVertex;
};

void PrintTo(const Accepted& c, std::ostream* out) { *out << c.name; }

class ObjReaderAccepts : public ::testing::TestWithParam<Accepted> {};

}  // namespace

TEST_P(ObjReaderAccepts, FacesBecomeTrianglesOfDistinctCorners) {
    const Accepted& c = GetParam();
    MeshData mesh;
    std::string error;
    ASSERT_TRUE(ObjReader::read(std::string(kSquare) + c.faces, &mesh, &error)) << error;
    EXPECT_EQ(mesh.vertexSizeInFloat, c.floatsPerVertex);
    EXPECT_EQ(mesh.getVertexCount(), c.vertices);
    ASSERT_EQ(mesh.subMeshIndices.size(), 1u);
    EXPECT_EQ(mesh.subMeshIndices[0], c.indices);
    // All faces land in one submesh, whose id is "1".
    EXPECT_EQ(mesh.subMeshIds, std::vector<std::string>{"1"});
    EXPECT_EQ(mesh.validate(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ObjReaderAccepts,
    ::testing::Values(
        Accepted{"PositionsOnly", "f 1 2 3\n", 3, {0, 1, 2}, 3},
        Accepted{"PositionsAndTexCoords", "f 1/1 2/2 3/3\n", 3, {0, 1, 2}, 5},
        Accepted{"PositionsAndNormals", "f 1//1 2//1 3//1\n", 3, {0, 1, 2}, 6},
        Accepted{"AllThree", "f 1/1/1 2/2/1 3/3/1\n", 3, {0, 1, 2}, 8},
        Accepted{"QuadIsAFan", "f 1 2 3 4\n", 4, {0, 1, 2, 0, 2, 3}, 3},
        Accepted{"PentagonIsAFan", "v 0.5 2 0\nf 1 2 3 5 4\n", 5, {0, 1, 2, 0, 2, 3, 0, 3, 4}, 3},
        Accepted{"NegativeIndicesCountBack", "f -4 -3 -2\n", 3, {0, 1, 2}, 3},
        Accepted{"NegativeIndicesWithTexCoordsAndNormals", "f -4/-4/-1 -3/-3/-1 -2/-2/-1\n", 3, {0, 1, 2}, 8},
        Accepted{"SharedCornersShareAVertex", "f 1 2 3\nf 1 3 4\n", 4, {0, 1, 2, 0, 2, 3}, 3},
        Accepted{"SamePositionOtherTexCoordIsAnotherVertex", "f 1/1 2/2 3/3\nf 1/2 3/3 4/4\n", 5,
                 {0, 1, 2, 3, 2, 4}, 5},
        Accepted{"MixedFormsFillMissingWithZero", "f 1 2 3\nf 1/1 3/3 4/4\n", 6, {0, 1, 2, 3, 4, 5}, 5},
        Accepted{"UnknownKeywordsAreSkipped",
                 "mtllib a.mtl\no thing\ng group\ns 1\nusemtl red\nl 1 2\nvp 0.5\nf 1 2 3 # trailing\n", 3,
                 {0, 1, 2}, 3},
        Accepted{"CarriageReturnsAndTabs", "f\t1 2\t3\r\n", 3, {0, 1, 2}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The vertex layout is position, normal, then texture coordinate. vt 0.75 is stored as 1 - 0.75 =
// 0.25, and the box spans the three positions.
TEST(ObjReader, InterleavesPositionNormalAndFlippedTexCoord) {
    MeshData mesh;
    ASSERT_TRUE(ObjReader::read("v 1 2 3\nv 4 5 6\nv 7 8 9\nvt 0.25 0.75\nvn 0 1 0\nf 1/1/1 2/1/1 3/1/1\n", &mesh,
                                nullptr));
    ASSERT_EQ(mesh.attribs.size(), 3u);
    EXPECT_EQ(mesh.attribs[0], MeshVertexAttrib::floats(GLProgram::VERTEX_ATTRIB_POSITION, 3));
    EXPECT_EQ(mesh.attribs[1], MeshVertexAttrib::floats(GLProgram::VERTEX_ATTRIB_NORMAL, 3));
    EXPECT_EQ(mesh.attribs[2], MeshVertexAttrib::floats(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2));
    std::vector<float> first(mesh.vertex.begin(), mesh.vertex.begin() + 8);
    EXPECT_EQ(first, (std::vector<float>{1, 2, 3, 0, 1, 0, 0.25f, 0.25f}));
    ASSERT_EQ(mesh.subMeshAABB.size(), 1u);
    EXPECT_EQ(mesh.subMeshAABB[0].min, Vec3(1, 2, 3));
    EXPECT_EQ(mesh.subMeshAABB[0].max, Vec3(7, 8, 9));
}

namespace {

struct Refused {
    const char* name;
    std::string text;
    std::string error;
};

void PrintTo(const Refused& c, std::ostream* out) { *out << c.name; }

class ObjReaderRefuses : public ::testing::TestWithParam<Refused> {};

}  // namespace

TEST_P(ObjReaderRefuses, WithTheReasonAndNoMesh) {
    const Refused& c = GetParam();
    MeshData mesh;
    // A stride of 7 is set in advance, so the test can see a refused read reset it to 0.
    mesh.vertexSizeInFloat = 7;
    std::string error;
    EXPECT_FALSE(ObjReader::read(c.text, &mesh, &error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(mesh.vertex.empty());
    EXPECT_EQ(mesh.vertexSizeInFloat, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ObjReaderRefuses,
    ::testing::Values(
        Refused{"IndexPastTheEnd", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "line 4: index 4 out of range"},
        Refused{"IndexZero", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "line 4: index 0 out of range"},
        Refused{"NegativeIndexBeforeTheStart", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -4 1 2\n",
                "line 4: index -4 out of range"},
        Refused{"ElementsAfterTheFaceDoNotCount", "v 0 0 0\nv 1 0 0\nf 1 2 3\nv 0 1 0\n",
                "line 3: index 3 out of range"},
        Refused{"TexCoordOutOfRange", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/2 3/1\n",
                "line 5: index 2 out of range"},
        Refused{"NormalOutOfRange", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//1 2//1 3//1\n", "line 4: index 1 out of range"},
        Refused{"TwoCorners", "v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: face of fewer than three corners"},
        Refused{"MalformedCorner", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2/ 3\n", "line 4: malformed corner '2/'"},
        Refused{"TooManySlashes", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2/1/1/1 3\n",
                "line 4: malformed corner '2/1/1/1'"},
        Refused{"NumberThatDoesNotParse", "v 0 0 zero\n", "line 1: number does not parse: 'zero'"},
        Refused{"NumberWithTrailingText", "v 0 0 1x\n", "line 1: number does not parse: '1x'"},
        Refused{"NonFiniteNumber", "v 0 0 nan\n", "line 1: number does not parse: 'nan'"},
        Refused{"IndexThatDoesNotParse", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 three\n",
                "line 4: number does not parse: 'three'"},
        Refused{"PositionWithTwoNumbers", "v 0 0\n", "line 1: 'v' needs 3 numbers"},
        Refused{"NoFaces", "v 0 0 0\n", "no faces"},
        Refused{"Empty", "", "no faces"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObjReader, RefusesMoreCornersThanSixteenBitIndicesReach) {
    // 65537 distinct corners: one position each.
    std::string text;
    // Each face takes three new positions, so every corner is a new vertex and the total passes
    // what 16-bit indices can reach.
    for (int i = 0; i < 65539; ++i) text += "v " + std::to_string(i) + " 0 0\n";
    for (int i = 1; i + 2 <= 65539; i += 3)
        text += "f " + std::to_string(i) + " " + std::to_string(i + 1) + " " + std::to_string(i + 2) + "\n";
    MeshData mesh;
    std::string error;
    EXPECT_FALSE(ObjReader::read(text, &mesh, &error));
    EXPECT_EQ(error, "more vertices than 16-bit indices reach");
}
