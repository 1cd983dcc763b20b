/*
 * Tests the reader that turns a msgpack mesh file into mesh, node and material records. Each file
 * comes from a writer-side helper built from box geometry, may be edited by a case, and is packed
 * to bytes. readPackMeshData then either fills the records and returns true or refuses the file.
 * The cases cover buffers and attribute entries, vertex and index bounds, bone matrix sizes,
 * choosing buffers by the last typed entries, and malformed or truncated msgpack.
 */
#include <gtest/gtest.h>

#include <functional>

#include <msgpack.hpp>

#include "QVMeshGeometry.h"
#include "QVPackMeshFile.h"
#include "engine/3d/MaterialData.h"
#include "engine/3d/MeshData.h"
#include "engine/3d/ModelData.h"
#include "engine/3d/NodeData.h"
#include "engine/renderer/GLProgram.h"
#include "world3d/QVPackMeshReader.h"

namespace {

using Edit = std::function<void(QVPackMeshFile&)>;

QVPackMeshFile cubeFile() { return QVPackMeshFile::from(QVMeshGeometry::box(2, 2, 2)); }

// Every table case starts from the same 2 × 2 × 2 box and reads it under the name Cube.
bool reads(const Edit& edit, QVPackMeshRecords& records) {
    QVPackMeshFile file = cubeFile();
    edit(file);
    return readPackMeshData(file.pack(), "Cube", records);
}

struct ReaderCase {
    const char* name;
    Edit edit;
    // Whether readPackMeshData must return true. The records' meshes must be set exactly when it
    // does.
    bool accepted;
};

const ReaderCase kReaderCases[] = {
    {"as written", [](QVPackMeshFile&) {}, true},
    {"keys as bin", [](QVPackMeshFile& f) { f.keysAsBin = true; }, true},
    {"no buffers", [](QVPackMeshFile& f) { f.buffers.clear(); }, false},
    {"no attributes", [](QVPackMeshFile& f) { f.attributes.clear(); }, false},
    {"single buffer: no index data", [](QVPackMeshFile& f) {
         // Keeping only the first buffer drops the index data, and pop_back drops the last
         // attribute entry with it. The reader still refuses the file.
         f.buffers.resize(1);
         f.attributes.pop_back();
     }, false},
    {"str data in an unused buffer", [](QVPackMeshFile& f) { f.buffers.push_back({{1, 2, 3, 4}, true}); }, false},
    {"bin data in an unused buffer", [](QVPackMeshFile& f) { f.buffers.push_back({{1, 2, 3, 4}, false}); }, true},
    {"odd index byte", [](QVPackMeshFile& f) { f.buffers[1].bytes.push_back(0xFF); }, true},
    {"an index past the vertices", [](QVPackMeshFile& f) { f.buffers[1].bytes[0] = 0xFF; }, false},
    {"a partial vertex", [](QVPackMeshFile& f) {
         // Removing four bytes, one float, leaves the vertex buffer holding a partial vertex.
         auto& bytes = f.buffers[0].bytes;
         bytes.erase(bytes.end() - 4, bytes.end());
     }, false},
    {"vertex size 0", [](QVPackMeshFile& f) { f.attributes[1].vertexSize = 0; }, false},
    {"no position", [](QVPackMeshFile& f) { f.attributes[0].name = "vertexPlace"; }, false},
    {"unknown attribute last still moves the vertex buffer",
     [](QVPackMeshFile& f) { f.attributes.insert(f.attributes.end() - 1, {0, 5, "vertexExtra", 1}); }, false},
    {"bone of 16 numbers", [](QVPackMeshFile& f) {
         // Sixteen numbers fill one 4 × 4 matrix. The cases below refuse 15 and 17.
         f.bones.push_back({"root", std::vector<float>(16, 1.0f)});
     }, true},
    {"bone of 15 numbers", [](QVPackMeshFile& f) { f.bones.push_back({"root", std::vector<float>(15, 0.5f)}); }, false},
    {"bone of 17 numbers", [](QVPackMeshFile& f) { f.bones.push_back({"root", std::vector<float>(17, 0.5f)}); }, false},
};

// Serializes whatever write packs into an sbuffer and copies those bytes out. This builds files
// the writer helper cannot produce.
std::vector<std::uint8_t> packed(const std::function<void(msgpack::packer<msgpack::sbuffer>&)>& write) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    write(packer);
    return {buffer.data(), buffer.data() + buffer.size()};
}

}  // namespace

TEST(QVPackMeshReader, AcceptsAndRefusesWriterMadeFiles) {
    for (const ReaderCase& c : kReaderCases) {
        QVPackMeshRecords records;
        // Each case gets fresh records, so an earlier success cannot leave meshes set.
        EXPECT_EQ(reads(c.edit, records), c.accepted) << c.name;
        EXPECT_EQ(records.meshes != nullptr, c.accepted) << c.name;
    }
}

TEST(QVPackMeshReader, BuildsOneMeshOneNodeAndNoMaterials) {
    QVPackMeshRecords records;
    ASSERT_TRUE(reads([](QVPackMeshFile&) {}, records));
    // The box has 4 vertices on each of its 6 faces, giving 24, and 2 triangles per face, giving
    // 36 indices. Each vertex is 8 floats, of which the normal at attribs[1] takes 3.
    const engine::MeshData& mesh = *records.meshes->meshDatas.at(0);
    EXPECT_EQ(mesh.vertexSizeInFloat, 8);
    EXPECT_EQ(mesh.getVertexCount(), 24u);
    ASSERT_EQ(mesh.subMeshIndices.size(), 1u);
    EXPECT_EQ(mesh.subMeshIndices[0].size(), 36u);
    EXPECT_EQ(mesh.subMeshIds, std::vector<std::string>{"1"});
    EXPECT_EQ(mesh.attribs[1], engine::MeshVertexAttrib::floats(engine::GLProgram::VERTEX_ATTRIB_NORMAL, 3));
    // A box of size 2 spans −1 to 1 on each axis, which the sub-mesh bounds record.
    EXPECT_FLOAT_EQ(mesh.subMeshAABB.at(0).min.x, -1.0f);
    EXPECT_FLOAT_EQ(mesh.subMeshAABB.at(0).max.z, 1.0f);
    const engine::NodeData& node = *records.nodes->nodes.at(0);
    // The node takes the name passed to readPackMeshData, and its model part refers to sub-mesh id
    // "1".
    EXPECT_EQ(node.id, "Cube");
    EXPECT_EQ(node.modelNodeDatas.at(0)->subMeshId, "1");
    // The file carries no materials, so the material records stay empty.
    EXPECT_TRUE(records.materials->materials.empty());
}

TEST(QVPackMeshReader, ReadsEveryAttributeAndTheBones) {
    QVPackMeshFile file = QVPackMeshFile::from(QVMeshGeometry::boxWithEveryAttribute(1, 1, 1));
    // Changing element 12 of the bone transform shows that the reader copies the file's numbers in
    // order into invBindPose, rather than producing an identity.
    file.bones[0].transform[12] = 5.0f;
    QVPackMeshRecords records;
    ASSERT_TRUE(readPackMeshData(file.pack(), "Skinned", records));
    const engine::MeshData& mesh = *records.meshes->meshDatas.at(0);
    EXPECT_EQ(mesh.attribs.size(), 6u);
    EXPECT_EQ(mesh.vertexSizeInFloat, 18);
    EXPECT_TRUE(mesh.hasAttrib(engine::GLProgram::VERTEX_ATTRIB_BLEND_INDEX));
    const engine::ModelData& model = *records.nodes->nodes.at(0)->modelNodeDatas.at(0);
    EXPECT_EQ(model.bones, std::vector<std::string>{"root"});
    // The tools write the bone's own pose, the identity; only the translation set above differs.
    engine::Mat4 expected = engine::Mat4::IDENTITY;
    expected.m[12] = 5.0f;
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(model.invBindPose.at(0).m[i], expected.m[i]) << "element " << i;
}

TEST(QVPackMeshReader, TheLastTypedEntriesChooseTheBuffers) {
    QVPackMeshFile file = cubeFile();
    // Vertices in buffer 2, indices in buffer 0; buffer 1 holds nothing of use.
    file.buffers = {file.buffers[1], {{9, 9, 9, 9}, false}, file.buffers[0]};
    // Type-0 entries point at buffer 2 and all others at buffer 0, matching the reordered buffers.
    for (auto& attribute : file.attributes) attribute.buffer = attribute.type == 0 ? 2 : 0;
    file.attributes.insert(file.attributes.begin(), {0, 1, "vertexPosition", 3});
    QVPackMeshRecords records;
    // The first entry's position adds to the stride, so the data are no longer whole vertices.
    EXPECT_FALSE(readPackMeshData(file.pack(), "Cube", records));
    file.attributes.erase(file.attributes.begin());
    // Without the extra entry, the reader takes the vertex and index buffers from the last entries
    // of each type and ignores buffer 1, giving the box's 24 vertices.
    ASSERT_TRUE(readPackMeshData(file.pack(), "Cube", records));
    EXPECT_EQ(records.meshes->meshDatas[0]->getVertexCount(), 24u);
}

TEST(QVPackMeshReader, RefusesWhatIsNotAMapOfTheFormatAndIgnoresTrailingBytes) {
    QVPackMeshRecords records;
    // The reader refuses empty input, an array, an empty map, and a map whose buffers list is
    // empty.
    EXPECT_FALSE(readPackMeshData({}, "x", records));
    EXPECT_FALSE(readPackMeshData(packed([](auto& p) { p.pack_array(0); }), "x", records));
    EXPECT_FALSE(readPackMeshData(packed([](auto& p) { p.pack_map(0); }), "x", records));
    EXPECT_FALSE(readPackMeshData(packed([](auto& p) {
                                      p.pack_map(1);
                                      p.pack(std::string("buffers"));
                                      p.pack_array(0);
                                  }), "x", records));
    // An integer too wide for 32 bits.
    std::vector<std::uint8_t> wide = packed([](auto& p) {
        p.pack_map(2);
        p.pack(std::string("buffers"));
        p.pack_array(1);
        p.pack_map(1);
        p.pack(std::string("data"));
        p.pack_bin(0);
        p.pack(std::string("attributes"));
        p.pack_array(1);
        p.pack_map(1);
        p.pack(std::string("type"));
        p.pack(std::uint64_t{1} << 40);
    });
    // The attribute type 1 << 40 does not fit in 32 bits, so the reader refuses the file.
    EXPECT_FALSE(readPackMeshData(wide, "x", records));
    std::vector<std::uint8_t> bytes = cubeFile().pack();
    // Bytes appended after the packed map do not stop the file from loading.
    bytes.insert(bytes.end(), {0xC1, 0xFF, 0x00});
    EXPECT_TRUE(readPackMeshData(bytes, "x", records));
    // A truncated file asks for more than its bytes hold.
    bytes = cubeFile().pack();
    bytes.resize(bytes.size() / 2);
    EXPECT_FALSE(readPackMeshData(bytes, "x", records));
}
