#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A mesh built in code: interleaved float vertices laid out as its
// attributes (named as the "pack_mesh" format names them), triangle indices
// and the skin's bones.
struct QVMeshGeometry {
    struct Attribute {
        std::string name;
        int vertexSize = 0;
    };
    struct Bone {
        std::string id;
        std::array<float, 16> transform{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    };

    std::vector<Attribute> attributes;
    std::vector<float> vertices;
    std::vector<std::uint16_t> indices;
    std::vector<Bone> bones;

    int vertexSizeInFloats() const;
    int offsetOf(const std::string& attribute) const;  // -1 when absent

    // A box centred on the origin, 24 vertices with position, normal and
    // texture coordinate, faces wound counter-clockwise seen from outside.
    static QVMeshGeometry box(float width, float height, float depth);
    // The same with every attribute the format knows and one bone.
    static QVMeshGeometry boxWithEveryAttribute(float width, float height, float depth);
    // Two boxes of the segment's height stacked upwards from the origin: the
    // lower hangs on bone 0 "Base" (at the origin), the upper on bone 1 "Tip"
    // (jointed on top of the lower box).
    static QVMeshGeometry skinnedBar(float width, float segment);
};
