#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "QVMeshGeometry.h"

// The structure of a "pack_mesh" file, as written: buffers of bytes, the
// attribute entries that say what they hold, and bones. Tests edit it to
// write faulty files.
struct QVPackMeshFile {
    struct Buffer {
        std::vector<std::uint8_t> bytes;
        bool asStr = false;  // "data" as a MessagePack str instead of bin
    };
    struct Attribute {
        int type = 0;  // 0 vertex attribute, 1 index buffer
        int buffer = 0;
        std::string name;  // type 0 only
        int vertexSize = 0;
    };
    struct Bone {
        std::string id;
        std::vector<float> transform;
    };

    std::vector<Buffer> buffers;
    std::vector<Attribute> attributes;
    std::vector<Bone> bones;
    bool keysAsBin = false;

    // Buffer 0 holds the vertices, buffer 1 the indices.
    static QVPackMeshFile from(const QVMeshGeometry& mesh);
    std::vector<std::uint8_t> pack() const;
    // Throws std::runtime_error when the file cannot be written.
    void write(const std::filesystem::path& path) const;
};
