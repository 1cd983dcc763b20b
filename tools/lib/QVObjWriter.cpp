/*
 * Turns a code-built mesh into ".obj" text or a file. Position, texture-coordinate and normal
 * lines each run in vertex order, so one 1-based number indexes all three in every face. write
 * adds directory creation and an error check around text.
 */
#include "QVObjWriter.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Writes one line per whole vertex, read at the attribute's offset within each stride. An absent
// attribute (offset -1) writes nothing, and a trailing partial vertex is skipped.
void writeLines(std::ostringstream& out, const QVMeshGeometry& mesh, const char* keyword, int offset, int count,
                bool flipV) {
    if (offset < 0) return;
    const auto stride = static_cast<std::size_t>(mesh.vertexSizeInFloats());
    for (std::size_t v = 0; v + stride <= mesh.vertices.size(); v += stride) {
        out << keyword;
        for (int k = 0; k < count; ++k) {
            float value = mesh.vertices[v + static_cast<std::size_t>(offset + k)];
            // The reader turns v over, as images run top to bottom.
            if (flipV && k == 1) value = 1 - value;
            out << ' ' << value;
        }
        out << '\n';
    }
}

}  // namespace

std::string QVObjWriter::text(const QVMeshGeometry& mesh) {
    std::ostringstream out;
    out << "# written by qvgamedata\n";
    const int normal = mesh.offsetOf("vertexNormal");
    const int uv = mesh.offsetOf("vertexTexCoord");
    writeLines(out, mesh, "v", mesh.offsetOf("vertexPosition"), 3, false);
    writeLines(out, mesh, "vt", uv, 2, true);
    writeLines(out, mesh, "vn", normal, 3, false);
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        out << 'f';
        for (std::size_t k = 0; k < 3; ++k) {
            // OBJ counts from 1, so index 0 becomes 1.
            const int index = mesh.indices[i + k] + 1;
            out << ' ' << index;
            // Gives "1/1/1" with both attributes, "1//1" with normals only, "1/1" with texture
            // coordinates only, and a bare "1" with neither.
            if (uv >= 0 || normal >= 0) out << '/' << (uv >= 0 ? std::to_string(index) : "");
            if (normal >= 0) out << '/' << index;
        }
        out << '\n';
    }
    return out.str();
}

void QVObjWriter::write(const std::filesystem::path& path, const QVMeshGeometry& mesh) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text(mesh);
    if (!out) throw std::runtime_error("Cannot write " + path.string());
}
