#pragma once

#include <string>
#include <string_view>

namespace engine {

struct MeshData;

// The ".obj" subset the engine reads (engine/3d/README.md): positions (`v`),
// texture coordinates (`vt`), normals (`vn`) and faces (`f`) whose corners are
// `v`, `v/t`, `v//n` or `v/t/n`, 1-based or, when negative, counted back from
// the last element read so far. Polygons become triangle fans. Every other
// keyword (materials, groups, smoothing, ...) is skipped.
class ObjReader {
public:
    // One mesh of one sub-mesh "1": positions, then normals and texture
    // coordinates when any corner has them (zero where a corner has none);
    // one vertex per distinct corner. False with the reason ("line 3: index 9
    // out of range") on an index out of range, a face of fewer than three
    // corners, a malformed corner, a number that does not parse, no faces, or
    // more distinct corners than 16-bit indices reach.
    static bool read(std::string_view text, MeshData* mesh, std::string* error);
};

}  // namespace engine
