/*
 * Builds a "pack_mesh" structure from a mesh and serialises it as MessagePack. from copies
 * vertices and indices into two little-endian byte buffers and lists one attribute entry per
 * vertex attribute plus one for the indices. pack then writes buffers, attributes and, when there
 * are any, bones. Every key passes through Writer, so keysAsBin switches all keys between str and
 * bin at once.
 */
#include "QVPackMeshFile.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

#include <msgpack.hpp>

namespace {

using Packer = msgpack::packer<msgpack::sbuffer>;

// Copies the value's bytes into a zeroed 32-bit word and appends its lowest sizeof(T) bytes,
// lowest first, so T may be at most four bytes.
template <class T>
void appendLittleEndian(std::vector<std::uint8_t>& bytes, T value) {
    std::uint32_t word = 0;
    std::memcpy(&word, &value, sizeof(T));
    for (std::size_t b = 0; b < sizeof(T); ++b) bytes.push_back(static_cast<std::uint8_t>(word >> (8 * b)));
}

class Writer {
public:
    Writer(Packer& packer, bool keysAsBin) : packer_(packer), keysAsBin_(keysAsBin) {}

    // Every map key goes through here; with keysAsBin it is written as a bin of the same bytes
    // instead of a str.
    void key(const std::string& text) {
        if (keysAsBin_) {
            packer_.pack_bin(static_cast<std::uint32_t>(text.size()));
            packer_.pack_bin_body(text.data(), static_cast<std::uint32_t>(text.size()));
        } else {
            packer_.pack(text);
        }
    }
    Packer& packer() { return packer_; }

private:
    Packer& packer_;
    bool keysAsBin_;
};

void packBuffer(Writer& out, const QVPackMeshFile::Buffer& buffer) {
    out.packer().pack_map(1);
    out.key("data");
    const auto size = static_cast<std::uint32_t>(buffer.bytes.size());
    const char* data = reinterpret_cast<const char*>(buffer.bytes.data());
    if (buffer.asStr) {
        out.packer().pack_str(size);
        out.packer().pack_str_body(data, size);
    } else {
        out.packer().pack_bin(size);
        out.packer().pack_bin_body(data, size);
    }
}

void packAttribute(Writer& out, const QVPackMeshFile::Attribute& attribute) {
    // The map size must match the keys written: type 0 also writes name and vertexSize (4
    // entries), other types only type and buffer (2).
    out.packer().pack_map(attribute.type == 0 ? 4 : 2);
    out.key("type");
    out.packer().pack(attribute.type);
    out.key("buffer");
    out.packer().pack(attribute.buffer);
    if (attribute.type != 0) return;
    out.key("name");
    out.packer().pack(attribute.name);
    out.key("vertexSize");
    out.packer().pack(attribute.vertexSize);
}

void packBone(Writer& out, const QVPackMeshFile::Bone& bone) {
    out.packer().pack_map(2);
    out.key("id");
    out.packer().pack(bone.id);
    out.key("transform");
    out.packer().pack(bone.transform);
}

template <class T, class Pack>
void packArray(Writer& out, const std::vector<T>& items, Pack pack) {
    out.packer().pack_array(static_cast<std::uint32_t>(items.size()));
    for (const T& item : items) pack(out, item);
}

}  // namespace

QVPackMeshFile QVPackMeshFile::from(const QVMeshGeometry& mesh) {
    QVPackMeshFile file;
    file.buffers.resize(2);
    // Each float takes four bytes and each index two: 10 floats and 6 indices give buffers of 40
    // and 12 bytes.
    for (float value : mesh.vertices) appendLittleEndian(file.buffers[0].bytes, value);
    for (std::uint16_t index : mesh.indices) appendLittleEndian(file.buffers[1].bytes, index);
    for (const QVMeshGeometry::Attribute& attribute : mesh.attributes)
        file.attributes.push_back({0, 0, attribute.name, attribute.vertexSize});
    // The index entry points at buffer 1; its empty name and zero size are never written, as
    // packAttribute leaves them out for type 1.
    file.attributes.push_back({1, 1, "", 0});
    for (const QVMeshGeometry::Bone& bone : mesh.bones)
        file.bones.push_back({bone.id, std::vector<float>(bone.transform.begin(), bone.transform.end())});
    return file;
}

std::vector<std::uint8_t> QVPackMeshFile::pack() const {
    msgpack::sbuffer buffer;
    Packer packer(buffer);
    Writer out(packer, keysAsBin);
    // The "bones" key is left out, not written empty, when there are no bones.
    packer.pack_map(bones.empty() ? 2 : 3);
    out.key("buffers");
    packArray(out, buffers, packBuffer);
    out.key("attributes");
    packArray(out, attributes, packAttribute);
    if (!bones.empty()) {
        out.key("bones");
        packArray(out, bones, packBone);
    }
    return {buffer.data(), buffer.data() + buffer.size()};
}

void QVPackMeshFile::write(const std::filesystem::path& path) const {
    std::filesystem::create_directories(path.parent_path());
    const std::vector<std::uint8_t> bytes = pack();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("Cannot write " + path.string());
}
