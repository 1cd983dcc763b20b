/*
 * Adds the sample 3D scene's mesh content: a textured box component on the crate asset passed in,
 * a rock asset whose generated geometry is stored as an "obj" mesh and placed beside the crates,
 * and a sun light. addMesh writes geometry through the game's media writer and registers the mesh,
 * while meshComponent only points a component at it. add registers its other models in one loop at
 * the end.
 */
#include "QVSampleMeshes.h"

#include "QVGameBuilder.h"
#include "QVMeshGeometry.h"
#include "model/QVAttributeString.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/animation/QVModelComponentAnimation3D.h"
#include "model/components/entities/QVModelLightSun.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/references/QVAttributeMesh.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/media/QVModelMesh.h"

namespace {

std::shared_ptr<QVModelMesh> addMesh(QVGameBuilder& game, const std::string& name, const std::string& extension,
                                     QVMeshGeometry geometry) {
    auto mesh = QVModel::makeModel<QVModelMesh>(name);
    mesh->attributeAs<QVAttributeString>("Extension")->setValue(extension, true);
    game.writer().media().setMesh(*mesh, std::move(geometry));
    game.addModel(mesh);
    return mesh;
}

std::shared_ptr<QVModelComponentAnimation3D> meshComponent(const std::shared_ptr<QVModelMesh>& mesh) {
    auto component = QVModel::makeModel<QVModelComponentAnimation3D>("Mesh");
    component->attributeAs<QVAttributeMesh>("Mesh")->setModel(mesh);
    return component;
}

// A rough boulder: a box whose upper corners lean in.
QVMeshGeometry rock() {
    // Vertices are interleaved with stride vertexSizeInFloats, x, y, z first. Each vertex above y
    // = 0 has x scaled by 0.6 and z by 0.7, so a top corner at x 0.6, z 0.5 moves in to x 0.36, z
    // 0.35; vertices at or below 0 keep theirs.
    QVMeshGeometry mesh = QVMeshGeometry::box(1.2f, 0.8f, 1.0f);
    const auto stride = static_cast<size_t>(mesh.vertexSizeInFloats());
    for (size_t v = 0; v < mesh.vertices.size(); v += stride)
        if (mesh.vertices[v + 1] > 0) {
            mesh.vertices[v] *= 0.6f;
            mesh.vertices[v + 2] *= 0.7f;
        }
    return mesh;
}

}  // namespace

void QVSampleMeshes::add(QVGameBuilder& game, QVModelScene& scene, QVModelAsset& crate) {
    // The crate's texture is a 64 by 64 brown picture with a 6 pixel darker frame, and the cube
    // component goes onto the caller's crate asset.
    auto cube = meshComponent(addMesh(game, "Crate Mesh", "pack_mesh", QVMeshGeometry::box(1, 1, 1)));
    cube->attributeAs<QVAttributeSprite>("Texture")
        ->setSprite(game.addPicture("Crate Texture", QVMediaImage::framed(64, 64, {150, 100, 50, 255},
                                                                         {90, 60, 30, 255}, 6)));
    crate.appendChild(cube);

    auto rockAsset = QVModel::makeModel<QVModelAssetObstacle>("Rock");
    rockAsset->appendChild(meshComponent(addMesh(game, "Rock Mesh", "obj", rock())));
    auto rockEntity = QVModel::makeModel<QVModelEntityAsset>("Rock", rockAsset);
    rockEntity->setPosition(engine::Vec3(2.0f, 0.0f, 0.0f));
    scene.appendChild(rockEntity);

    auto sun = QVModel::makeModel<QVModelLightSun>("Sun");
    // The sun's rotation of -60, 30, 0 sets the angle its light comes from.
    sun->setRotation(engine::Vec3(-60.0f, 30.0f, 0.0f));
    scene.appendChild(sun);

    // Registers the cube, the rock asset and entity, and the sun; the rock's mesh was already
    // registered by addMesh.
    for (const std::shared_ptr<QVModel>& model :
         {std::shared_ptr<QVModel>(cube), std::shared_ptr<QVModel>(rockAsset), std::shared_ptr<QVModel>(rockEntity),
          std::shared_ptr<QVModel>(sun)})
        game.addModel(model);
}
