/*
 * Checks how QVSprite3D builds sprites from mesh models. The file extension picks the reader, and
 * pack meshes carry model data that a cache shares. Triangle corners can be read from a model
 * alone, two-sided drawing leaves GL face culling as it found it, and merged boxes and mesh lists
 * take in direct child sprites. Each helper registers a mesh model, sets its extension and writes
 * geometry at the path the model then reports.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>

#include "QVMeshGeometry.h"
#include "QVObjWriter.h"
#include "QVPackMeshFile.h"
#include "engine/3d/Mesh.h"
#include "engine/3d/ModelData.h"
#include "engine/base/Director.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/RenderState.h"
#include "model/QVAttributeString.h"
#include "model/resources/media/QVModelMesh.h"
#include "support/TempDirectory.h"
#include "world3d/QVSprite3D.h"
#include "world3d/WorldTestSupport.h"

namespace {

class QVSprite3DTest : public WorldTest {
protected:
    // The extension is set here, before any test reads meshPath(), and every file is written only
    // after this returns.
    std::shared_ptr<QVModelMesh> mesh(const std::string& name, const std::string& extension) {
        auto model = registered<QVModelMesh>(name);
        model->attributeAs<QVAttributeString>("Extension")->setValue(extension, true);
        return model;
    }

    // A skinned cube written as "pack_mesh".
    std::shared_ptr<QVModelMesh> packCube(const std::string& name) {
        auto model = mesh(name, "pack_mesh");
        // A 2x2x2 box, so loaded sprites report a content width of 2 and corners at x = ±1. Its
        // geometry carries every vertex attribute, and the first test expects a single root bone
        // from it.
        QVPackMeshFile::from(QVMeshGeometry::boxWithEveryAttribute(2, 2, 2)).write(folder_.file(model->meshPath()));
        return model;
    }

    // Runs one frame's queue for the sprite's visit.
    static void visitAndRender(engine::Node* node) {
        engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
        // With an identity transform and zero flags, the visit only queues commands and render()
        // then runs them, so GL state is checked after both.
        node->visit(renderer, engine::Mat4::IDENTITY, 0);
        renderer->render();
    }

    TempDirectory folder_{TempDirectory::Options{.enter = true}};
};

}  // namespace

TEST_F(QVSprite3DTest, LoadsPackMeshesAndSharesThemThroughTheCache) {
    auto model = packCube("Cube");
    QVSprite3D* first = QVSprite3D::createFromMeshModel(model);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "Cube");
    EXPECT_EQ(first->getMeshCount(), 1);
    ASSERT_NE(first->getFirstModelData(), nullptr);
    EXPECT_EQ(first->getFirstModelData()->bones, std::vector<std::string>{"root"});
    EXPECT_FLOAT_EQ(first->getContentSize().width, 2.0f);
    // The second one comes from the cache, even with the file gone.
    std::filesystem::remove(folder_.file(model->meshPath()));
    QVSprite3D* second = QVSprite3D::createFromMeshModel(model);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getFirstModelData(), first->getFirstModelData());
    EXPECT_EQ(second->getMesh()->getMeshVertexData(), first->getMesh()->getMeshVertexData());
}

TEST_F(QVSprite3DTest, TheExtensionChoosesTheReaderExactly) {
    auto upper = mesh("Upper", "PACK_MESH");
    QVPackMeshFile::from(QVMeshGeometry::box(1, 1, 1)).write(folder_.file(upper->meshPath()));
    // Upper-case PACK_MESH gives no sprite although the file is a valid pack mesh, so the
    // extension match is case-sensitive.
    EXPECT_EQ(QVSprite3D::createFromMeshModel(upper), nullptr);
    auto obj = mesh("Slab", "obj");
    QVObjWriter::write(folder_.file(obj->meshPath()), QVMeshGeometry::box(4, 1, 4));
    QVSprite3D* slab = QVSprite3D::createFromMeshModel(obj);
    ASSERT_NE(slab, nullptr);
    // OBJ files load geometry but no model data.
    EXPECT_EQ(slab->getFirstModelData(), nullptr);
    EXPECT_EQ(QVSprite3D::createFromMeshModel(mesh("Missing", "pack_mesh")), nullptr);
}

TEST_F(QVSprite3DTest, TriangleCornersComeInIndexOrder) {
    auto model = packCube("Corners");
    const std::vector<engine::Vec3> corners = QVSprite3D::getMeshTriangleVertices(model);
    // A box has 6 faces of 2 triangles with 3 corners each, 36 in all.
    ASSERT_EQ(corners.size(), 36u);
    for (const engine::Vec3& corner : corners) EXPECT_FLOAT_EQ(std::fabs(corner.x), 1.0f);
    auto obj = mesh("ObjCorners", "obj");
    QVObjWriter::write(folder_.file(obj->meshPath()), QVMeshGeometry::box(2, 2, 2));
    EXPECT_EQ(QVSprite3D::getMeshTriangleVertices(obj).size(), 36u);
    EXPECT_TRUE(QVSprite3D::getMeshTriangleVertices(mesh("None", "pack_mesh")).empty());
}

TEST_F(QVSprite3DTest, TwoSidedDrawingByCommandsRestoresWhatItFound) {
    QVSprite3D* sprite = QVSprite3D::createFromMeshModel(packCube("TwoSided"));
    ASSERT_NE(sprite, nullptr);
    // Retained so the autorelease pool cannot free the sprite between the three frames.
    sprite->retain();
    sprite->keepFaceCulling = false;
    sprite->cullFaceByCommands = true;
    // The order is culling off, on, off. Before each frame GL and the default state block agree,
    // and after rendering GL_CULL_FACE must still hold that value.
    for (bool culling : {false, true, false}) {
        if (culling) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        engine::RenderState::StateBlock::getDefault().setCullFace(culling);
        visitAndRender(sprite);
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE) == GL_TRUE, culling) << culling;
    }
    sprite->release();
    engine::RenderState::StateBlock::restoreDefault();
}

TEST_F(QVSprite3DTest, MergedBoxesAndMeshesTakeDirectChildSprites) {
    QVSprite3D* parent = QVSprite3D::createFromMeshModel(packCube("Parent"));
    ASSERT_NE(parent, nullptr);
    // The child uses the parent's model, and the empty sprite added next holds no mesh, which is
    // why two meshes are collected.
    QVSprite3D* child = QVSprite3D::createFromMeshModel(packCube("Parent"));
    child->setPosition3D(engine::Vec3(10, 0, 0));
    parent->addChild(child);
    parent->addChild(QVSprite3D::create());
    EXPECT_EQ(parent->collectMeshes().size(), 2u);
    // The child sits at x = 10, yet max.x stays at the cube's 1.
    EXPECT_FLOAT_EQ(parent->getMergedAABB().max.x, 1.0f);
    parent->forceTo2DQueue();
    EXPECT_TRUE(parent->isForce2DQueue());
    EXPECT_TRUE(parent->isForced2D());
}
