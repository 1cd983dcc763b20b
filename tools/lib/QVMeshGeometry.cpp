/*
 * Describes mesh data as named vertex attributes with a float count each, the vertices' floats
 * interleaved in that order, 16-bit indices and bones. box builds a box of six faces from a table
 * of face directions, four vertices and two triangles a face, eight floats a vertex: position,
 * normal, texture coordinate. boxWithEveryAttribute and skinnedBar copy box's vertices and widen
 * each one with more attributes, so both depend on that eight-float layout.
 */
#include "QVMeshGeometry.h"

namespace {

struct Face {
    float normal[3];
    float u[3];  // the face's right direction
    float v[3];  // its up direction
};
// Right × up is the normal, so corners listed (-u,-v), (u,-v), (u,v), (-u,v) wind outwards.
const Face kFaces[] = {
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
};
// The corners in the order the faces' comment needs for outward winding.
const float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

}  // namespace

// The floats in one vertex: 3 + 3 + 2 = 8 for box.
int QVMeshGeometry::vertexSizeInFloats() const {
    int size = 0;
    for (const Attribute& attribute : attributes) size += attribute.vertexSize;
    return size;
}

// Counts floats up to the named attribute, so in box "vertexTexCoord" starts at 6; -1 when no
// attribute has that name.
int QVMeshGeometry::offsetOf(const std::string& name) const {
    int offset = 0;
    for (const Attribute& attribute : attributes) {
        if (attribute.name == name) return offset;
        offset += attribute.vertexSize;
    }
    return -1;
}

QVMeshGeometry QVMeshGeometry::box(float width, float height, float depth) {
    QVMeshGeometry mesh;
    mesh.attributes = {{"vertexPosition", 3}, {"vertexNormal", 3}, {"vertexTexCoord", 2}};
    const float half[3] = {width / 2, height / 2, depth / 2};
    for (const Face& face : kFaces) {
        // Eight floats a vertex, so this is the index of the face's first vertex; the 24 vertices
        // fit in 16 bits.
        const auto first = static_cast<std::uint16_t>(mesh.vertices.size() / 8);
        for (const auto& corner : kCorners) {
            for (int axis = 0; axis < 3; ++axis)
                mesh.vertices.push_back(
                    (face.normal[axis] + corner[0] * face.u[axis] + corner[1] * face.v[axis]) * half[axis]);
            mesh.vertices.insert(mesh.vertices.end(), face.normal, face.normal + 3);
            // Maps the corner's -1..1 onto 0..1 across the face.
            mesh.vertices.push_back((corner[0] + 1) / 2);
            // Flipped, so the face's lower edge gets 1 and its upper edge 0.
            mesh.vertices.push_back((1 - corner[1]) / 2);
        }
        // Two triangles sharing the 0-2 diagonal, in the corners' winding.
        for (int k : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(static_cast<std::uint16_t>(first + k));
    }
    return mesh;
}

QVMeshGeometry QVMeshGeometry::boxWithEveryAttribute(float width, float height, float depth) {
    const QVMeshGeometry plain = box(width, height, depth);
    QVMeshGeometry mesh = plain;
    mesh.attributes.push_back({"vertexTexCoord1", 2});
    mesh.attributes.push_back({"vertexJointWeights", 4});
    mesh.attributes.push_back({"vertexJointIndices", 4});
    mesh.vertices.clear();
    // Each 8-float vertex becomes 16: its own floats, its texture coordinate again as the second
    // one, weights 1, 0, 0, 0 and joint indices all 0, so every vertex follows joint 0 fully.
    for (size_t i = 0; i < plain.vertices.size(); i += 8) {
        mesh.vertices.insert(mesh.vertices.end(), plain.vertices.begin() + i, plain.vertices.begin() + i + 8);
        mesh.vertices.insert(mesh.vertices.end(), plain.vertices.begin() + i + 6, plain.vertices.begin() + i + 8);
        mesh.vertices.insert(mesh.vertices.end(), {1, 0, 0, 0, 0, 0, 0, 0});
    }
    // The bone's own transform keeps its default, the identity: braces here would zero it.
    Bone root;
    root.id = "root";
    mesh.bones.push_back(root);
    return mesh;
}

QVMeshGeometry QVMeshGeometry::skinnedBar(float width, float segment) {
    const QVMeshGeometry box = QVMeshGeometry::box(width, segment, width);
    QVMeshGeometry mesh;
    mesh.attributes = {{"vertexPosition", 3},     {"vertexNormal", 3},      {"vertexTexCoord", 2},
                       {"vertexJointWeights", 4}, {"vertexJointIndices", 4}};
    // 24 for a box; the second copy's indices are offset by this much.
    const std::size_t boxVertices = box.vertices.size() / 8;
    for (int bone = 0; bone < 2; ++bone) {
        // Each box is one segment high, so lifting by half a segment and by one and a half stacks
        // them from 0 to twice the segment: with a segment of 2, 0 to 2 and 2 to 4.
        const float lift = segment * (static_cast<float>(bone) + 0.5f);
        for (std::size_t i = 0; i < box.vertices.size(); i += 8) {
            mesh.vertices.insert(mesh.vertices.end(), box.vertices.begin() + static_cast<long>(i),
                                 box.vertices.begin() + static_cast<long>(i) + 8);
            // Seven floats from the end is the y of the vertex just copied.
            mesh.vertices[mesh.vertices.size() - 7] += lift;
            // Weight 1 on a single joint, numbered by the box's bone, gives 16 floats matching the
            // five attributes.
            mesh.vertices.insert(mesh.vertices.end(), {1, 0, 0, 0, static_cast<float>(bone), 0, 0, 0});
        }
        for (std::uint16_t index : box.indices)
            mesh.indices.push_back(static_cast<std::uint16_t>(index + bone * boxVertices));
    }
    // Each bone's inverse bind pose takes the bar back to its joint.
    Bone base;
    base.id = "Base";
    mesh.bones.push_back(base);
    Bone tip;
    tip.id = "Tip";
    // The one entry moved from the default, set to minus one segment, the height where the second
    // box begins.
    tip.transform[13] = -segment;
    mesh.bones.push_back(tip);
    return mesh;
}
