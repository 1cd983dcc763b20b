/*
 * Reads a one-mesh MessagePack file into engine node, mesh and material records. readRoot takes
 * its layout from the attribute list (which buffer holds vertices, which holds indices, and which
 * named attributes fill which shader slots), decodes those two buffers from little-endian bytes,
 * adds any bones with their inverse bind poses, checks that the mesh can be drawn, and builds one
 * node holding one model over one submesh. Any fault throws; readPackMeshData catches it and
 * returns false with empty records.
 */
#include "world3d/QVPackMeshReader.h"

#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <msgpack.hpp>

#include "engine/3d/Bundle3D.h"
#include "engine/3d/MaterialData.h"
#include "engine/3d/MeshData.h"
#include "engine/3d/ModelData.h"
#include "engine/3d/NodeData.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/GLProgram.h"
#include "model/resources/media/QVBaseModelMesh.h"
#include "world3d/QVPackFields.h"

namespace {

using namespace QVPackFields;


struct AttributeSlot {
    std::string_view name;
    int slot;
};
// An attribute whose name is not in this table adds nothing to the layout, neither a slot nor
// floats to the vertex size.
const AttributeSlot kAttributeSlots[] = {
    {"vertexPosition", engine::GLProgram::VERTEX_ATTRIB_POSITION},
    {"vertexNormal", engine::GLProgram::VERTEX_ATTRIB_NORMAL},
    {"vertexTexCoord", engine::GLProgram::VERTEX_ATTRIB_TEX_COORD},
    {"vertexTexCoord1", engine::GLProgram::VERTEX_ATTRIB_TEX_COORD1},
    {"vertexJointWeights", engine::GLProgram::VERTEX_ATTRIB_BLEND_WEIGHT},
    {"vertexJointIndices", engine::GLProgram::VERTEX_ATTRIB_BLEND_INDEX},
};

std::optional<int> slotOf(std::string_view name) {
    for (const AttributeSlot& row : kAttributeSlots)
        if (row.name == name) return row.slot;
    return std::nullopt;
}

// "data" must be bin: a str is refused even where a conversion would accept it.
std::string_view bytesOf(const msgpack::object& buffer) {
    const msgpack::object& data = get(mapOf(buffer), "data");
    if (data.type != msgpack::type::BIN) throw Malformed{};
    return {data.via.bin.ptr, data.via.bin.size};
}

// Little-endian values, whole ones only (an odd trailing byte of indices is ignored).
template <class T>
std::vector<T> littleEndianValues(std::string_view bytes) {
    // Value count rounds down: 10 bytes give 5 uint16 values, or 2 floats with the last 2 bytes
    // dropped.
    std::vector<T> values(bytes.size() / sizeof(T));
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint32_t word = 0;
        for (std::size_t b = 0; b < sizeof(T); ++b)
            word |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i * sizeof(T) + b])) << (8 * b);
        // For float the assembled bits are copied, not converted, so they are read as the float
        // they encode.
        if constexpr (sizeof(T) == 4) std::memcpy(&values[i], &word, 4);
        else values[i] = static_cast<T>(word);
    }
    return values;
}

struct Layout {
    std::vector<engine::MeshVertexAttrib> attribs;
    int vertexSizeInFloat = 0;
    std::size_t vertexBuffer = 0;
    // Buffer 0 holds vertices and buffer 1 indices unless an attribute entry names others.
    std::size_t indexBuffer = 1;
};

Layout readLayout(const msgpack::object_array& attributes) {
    Layout layout;
    for (std::uint32_t i = 0; i < attributes.size; ++i) {
        const msgpack::object_map& entry = mapOf(attributes.ptr[i]);
        const std::int32_t type = integerOf(get(entry, "type"));
        // Type 1 names the index buffer, type 0 a vertex attribute; every other type is skipped.
        // Each type-0 entry sets the vertex buffer, so the last one wins.
        if (type == 1) layout.indexBuffer = static_cast<std::size_t>(integerOf(get(entry, "buffer")));
        if (type != 0) continue;
        layout.vertexBuffer = static_cast<std::size_t>(integerOf(get(entry, "buffer")));
        const std::string_view name = textOf(get(entry, "name"));
        const std::int32_t size = integerOf(get(entry, "vertexSize"));
        if (size <= 0) throw Malformed{};
        const std::optional<int> slot = slotOf(name);
        if (!slot) continue;
        layout.attribs.push_back(engine::MeshVertexAttrib::floats(*slot, size));
        // Checked before adding so the running vertex size cannot overflow int.
        if (layout.vertexSizeInFloat > std::numeric_limits<int>::max() - size) throw Malformed{};
        layout.vertexSizeInFloat += size;
    }
    return layout;
}

void readBones(const msgpack::object* bones, engine::ModelData& model) {
    if (!bones) return;
    const msgpack::object_array& list = arrayOf(*bones);
    for (std::uint32_t i = 0; i < list.size; ++i) {
        const msgpack::object_map& bone = mapOf(list.ptr[i]);
        model.bones.emplace_back(textOf(get(bone, "id")));
        const msgpack::object_array& transform = arrayOf(get(bone, "transform"));
        // Bone names and matrices are pushed in step, so the i-th bone matches the i-th inverse
        // bind pose.
        if (transform.size != 16) throw Malformed{};
        engine::Mat4 matrix;
        for (int k = 0; k < 16; ++k) matrix.m[k] = numberOf(transform.ptr[k]);
        model.invBindPose.push_back(matrix);
    }
}

// What the drawing needs that the format itself does not promise.
void checkDrawable(const Layout& layout, const engine::MeshData& mesh) {
    const bool hasPosition = std::any_of(layout.attribs.begin(), layout.attribs.end(), [](const auto& attrib) {
        return attrib.vertexAttrib == engine::GLProgram::VERTEX_ATTRIB_POSITION && attrib.size >= 3;
    });
    if (!hasPosition || layout.vertexSizeInFloat <= 0) throw Malformed{};
    // Vertex data must hold whole vertices: with a size of 8 floats, 80 floats make 10 vertices,
    // and any index of 10 or more is refused below.
    if (mesh.vertex.size() % static_cast<std::size_t>(layout.vertexSizeInFloat) != 0) throw Malformed{};
    const std::size_t vertexCount = mesh.vertex.size() / static_cast<std::size_t>(layout.vertexSizeInFloat);
    // front() is present because readRoot refuses a mesh without an index buffer before calling
    // this.
    for (std::uint16_t index : mesh.subMeshIndices.front())
        if (index >= vertexCount) throw Malformed{};
}

void readRoot(const msgpack::object& root, const std::string& nodeName, QVPackMeshRecords& records) {
    const msgpack::object_map& map = mapOf(root);
    if (map.size == 0) throw Malformed{};
    const msgpack::object_array& buffers = arrayOf(get(map, "buffers"));
    const msgpack::object_array& attributes = arrayOf(get(map, "attributes"));
    if (buffers.size == 0 || attributes.size == 0) throw Malformed{};
    const Layout layout = readLayout(attributes);

    auto mesh = std::make_unique<engine::MeshData>();
    bool hasIndices = false;
    for (std::uint32_t i = 0; i < buffers.size; ++i) {
        const std::string_view bytes = bytesOf(buffers.ptr[i]);
        // Buffers other than these two are ignored; if both roles name the same buffer it is taken
        // as vertices, no indices are found, and the read fails.
        if (i == layout.vertexBuffer) {
            mesh->vertex = littleEndianValues<float>(bytes);
        } else if (i == layout.indexBuffer) {
            mesh->subMeshIndices.push_back(littleEndianValues<std::uint16_t>(bytes));
            hasIndices = true;
        }
    }
    auto model = std::make_unique<engine::ModelData>();
    readBones(find(map, "bones"), *model);
    // Checked after the bones, so a faulty bone also fails the read.
    if (!hasIndices) throw Malformed{};

    mesh->attribs = layout.attribs;
    mesh->vertexSizeInFloat = layout.vertexSizeInFloat;
    checkDrawable(layout, *mesh);
    // This id becomes the model's subMeshId, linking the node's model to the mesh's only submesh.
    mesh->subMeshIds.push_back("1");
    // The box covers only the indexed vertices, read at the position attribute's offset in each
    // vertex.
    mesh->subMeshAABB.push_back(engine::Bundle3D::calculateAABB(mesh->vertex, mesh->vertexSizeInFloat,
                                                                mesh->subMeshIndices.front(),
                                                                mesh->getAttribOffset(engine::GLProgram::VERTEX_ATTRIB_POSITION)));

    model->subMeshId = mesh->subMeshIds.front();
    auto node = std::make_unique<engine::NodeData>();
    node->id = nodeName;
    node->modelNodeDatas.push_back(std::move(model));

    records.nodes = std::make_unique<engine::NodeDatas>();
    records.nodes->nodes.push_back(std::move(node));
    records.meshes = std::make_unique<engine::MeshDatas>();
    records.meshes->meshDatas.push_back(std::move(mesh));
    // Material records stay empty.
    records.materials = std::make_unique<engine::MaterialDatas>();
}

}  // namespace

bool readPackMeshData(const std::vector<std::uint8_t>& bytes, const std::string& nodeName, QVPackMeshRecords& records) {
    // Cleared first so a read that fails early leaves no earlier records behind.
    records = QVPackMeshRecords();
    if (bytes.empty()) return false;
    try {
        msgpack::zone zone(kZoneChunk);
        const msgpack::object root = unpackFirstValue(zone, bytes);
        readRoot(root, nodeName, records);
        return true;
    } catch (const Malformed&) {
    } catch (const std::exception&) {
    }
    // A fault may come after some records were set, so they are cleared again and the caller sees
    // none.
    records = QVPackMeshRecords();
    return false;
}

bool readPackMesh(const QVBaseModelMesh& model, QVPackMeshRecords& records) {
    const std::string path = model.meshPath();
    // An empty path fails without touching the file system; otherwise the node takes the model's
    // name.
    if (path.empty()) return false;
    return readPackMeshData(engine::FileUtils::getInstance()->getDataFromFile(path), model.name(), records);
}
