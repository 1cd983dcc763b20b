#pragma once

class QVGameBuilder;
class QVModelAsset;
class QVModelScene;

// The sample 3D scene's meshes: a textured "pack_mesh" cube on the crate
// asset, a rock asset of an ".obj" mesh placed beside the crates, and a sun
// that lights them and casts their shadows. They show once the mesh component
// draws its mesh.
class QVSampleMeshes {
public:
    static void add(QVGameBuilder& game, QVModelScene& scene, QVModelAsset& crate);
};
