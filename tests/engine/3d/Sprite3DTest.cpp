/*
 * Tests Sprite3D and Mesh with a GL context but no drawn scene. Sprites are loaded from .obj files
 * written to a temporary directory, and from NodeDatas, MeshDatas and MaterialDatas built in
 * memory. The tests check sharing through Sprite3DCache, the log line for each refused input,
 * bounding boxes, how a material is cloned, and which default program follows a mesh's attributes
 * and skin. Mesh::draw is checked to queue a single MeshCommand with the right queue flags and
 * depth state, and to leave GL in its default state for the next command.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "engine/3d/Bundle3D.h"
#include "engine/3d/MaterialData.h"
#include "engine/3d/Mesh.h"
#include "engine/3d/MeshCommand.h"
#include "engine/3d/MeshData.h"
#include "engine/3d/MeshSkin.h"
#include "engine/3d/MeshVertexData.h"
#include "engine/3d/NodeData.h"
#include "engine/3d/Scene3DTest.h"
#include "engine/3d/Sprite3D.h"
#include "engine/3d/Sprite3DCache.h"
#include "engine/base/Director.h"
#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/GLContextTest.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Material.h"
#include "engine/renderer/Pass.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Technique.h"
#include "engine/renderer/Texture2D.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

using namespace engine;

namespace {

// A cube from -1 to 1 with its faces as quads (fans).
const char* kCube =
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";

class Sprite3DTest : public GLContextTest {
protected:
    // The ofstream is a temporary, so the file is closed and flushed at the end of that statement,
    // before the path is returned.
    std::string writeFile(const std::string& name, const std::string& text) {
        std::ofstream(dir.file(name)) << text;
        return dir.file(name);
    }
    TempDirectory dir;
};

// Three vertices of three floats each, as one submesh "tri"; tests change copies of it.
MeshData triangleData() {
    MeshData data;
    data.vertex = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    data.vertexSizeInFloat = 3;
    data.attribs = {MeshVertexAttrib::floats(GLProgram::VERTEX_ATTRIB_POSITION, 3)};
    data.subMeshIndices = {{0, 1, 2}};
    data.subMeshIds = {"tri"};
    return data;
}

// Finds which default program the mesh uses by comparing pointers with the cache's entries, and
// returns "other" for any program not in the list.
const char* programName(Mesh* mesh) {
    GLProgram* program = mesh->getGLProgramState()->getGLProgram();
    for (const char* name : {GLProgram::SHADER_3D_POSITION_TEXTURE, GLProgram::SHADER_3D_POSITION_NORMAL_TEXTURE,
                             GLProgram::SHADER_3D_SKINPOSITION_TEXTURE,
                             GLProgram::SHADER_3D_SKINPOSITION_NORMAL_TEXTURE})
        if (GLProgramCache::getInstance()->getGLProgram(name) == program) return name;
    return "other";
}

}  // namespace

// Each of the six quads is fanned into two triangles: 12 triangles of 3 indices make 36. The file
// has no normals or texture coordinates, yet the expected program is the position-texture one.
TEST_F(Sprite3DTest, AnObjFileBecomesOneMeshWithItsBox) {
    Sprite3D* sprite = Sprite3D::create(writeFile("cube.obj", kCube));
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->getMeshCount(), 1);
    Mesh* mesh = sprite->getMesh();
    EXPECT_EQ(mesh->getName(), "cube");
    EXPECT_EQ(mesh->getMeshVertexData()->getVertexCount(), 8u);
    EXPECT_EQ(mesh->getMeshVertexData()->getSubMesh(0)->indexCount, 36);
    EXPECT_EQ(sprite->getAABB().min, Vec3(-1, -1, -1));
    EXPECT_EQ(sprite->getAABB().max, Vec3(1, 1, 1));
    EXPECT_STREQ(programName(mesh), GLProgram::SHADER_3D_POSITION_TEXTURE);
}

TEST_F(Sprite3DTest, ASecondSpriteOfOneKeySharesTheCachedVertexData) {
    std::string path = writeFile("cube.obj", kCube);
    Sprite3D* first = Sprite3D::create(path);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(Sprite3DCache::getInstance()->getSpriteData(path), nullptr);
    // The second sprite never reads the file.
    std::filesystem::remove(path);
    Sprite3D* second = Sprite3D::create(path);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getMesh()->getMeshVertexData(), first->getMesh()->getMeshVertexData());
    EXPECT_NE(second->getMesh(), first->getMesh());
    // The meshes and program states belong to each sprite, while the vertex data and the program
    // are shared.
    EXPECT_NE(second->getMesh()->getGLProgramState(), first->getMesh()->getGLProgramState());
    EXPECT_EQ(second->getMesh()->getGLProgramState()->getGLProgram(),
              first->getMesh()->getGLProgramState()->getGLProgram());
    EXPECT_EQ(second->getAABB().max, Vec3(1, 1, 1));
}

namespace {

struct RefusedFile {
    const char* name;
    const char* file;
    // The path then names a file that does not exist.
    const char* text;  // null: no file is written
    const char* logLine;
};

void PrintTo(const RefusedFile& c, std::ostream* out) { *out << c.name; }

class Sprite3DRefusesFiles : public Sprite3DTest, public ::testing::WithParamInterface<RefusedFile> {};

}  // namespace

// Every logLine in the cases holds one "%s", which is replaced by the full path. A refused file
// also leaves no cache entry.
TEST_P(Sprite3DRefusesFiles, WithALogLine) {
    const RefusedFile& c = GetParam();
    std::string path = c.text ? writeFile(c.file, c.text) : dir.file(c.file);
    LogCapture log;
    EXPECT_EQ(Sprite3D::create(path), nullptr);
    std::string expected = c.logLine;
    expected.replace(expected.find("%s"), 2, path);
    EXPECT_TRUE(log.contains(expected)) << expected;
    EXPECT_EQ(Sprite3DCache::getInstance()->getSpriteData(path), nullptr);
}

// "empty.OBJ" is refused for having no faces, not for its extension, so the extension check
// ignores case. "f 1 1 2" refers to vertex 2 of a file that has only one.
INSTANTIATE_TEST_SUITE_P(
    Files, Sprite3DRefusesFiles,
    ::testing::Values(RefusedFile{"OtherExtension", "cube.c3b", kCube, "Sprite3D: unsupported model file: %s"},
                      RefusedFile{"MissingFile", "none.obj", nullptr, "Bundle3D: no such file: %s"},
                      RefusedFile{"IndexOutOfRange", "bad.obj", "v 0 0 0\nf 1 1 2\n",
                                  "Bundle3D: %s refused: line 2: index 2 out of range"},
                      RefusedFile{"NoFaces", "empty.OBJ", "v 0 0 0\n", "Bundle3D: %s refused: no faces"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sprite3DTest, RefusedMeshDataFailsInitFromWithALogLine) {
    MeshDatas meshes;
    meshes.meshDatas.push_back(std::make_unique<MeshData>(triangleData()));
    // The third index, 7, is at or past the three vertices.
    meshes.meshDatas[0]->subMeshIndices[0][2] = 7;
    NodeDatas nodes;
    MaterialDatas materials;
    LogCapture log;
    Sprite3D* sprite = Sprite3D::create();
    EXPECT_FALSE(sprite->initFrom(nodes, meshes, materials));
    EXPECT_TRUE(log.contains("MeshVertexData: mesh data refused: index 7 at or past the vertex count 3"));
    // A failed initFrom leaves no meshes on the sprite.
    EXPECT_EQ(sprite->getMeshCount(), 0);
}

TEST_F(Sprite3DTest, MeshCreateRefusesDataThatIsNotWholeVertices) {
    LogCapture log;
    // Eight floats at three a vertex leave 8 % 3 = 2 floats over.
    EXPECT_EQ(Mesh::create({0, 0, 0, 1, 0, 0, 0, 1}, 3, {0, 1, 2},
                           {MeshVertexAttrib::floats(GLProgram::VERTEX_ATTRIB_POSITION, 3)}),
              nullptr);
    EXPECT_TRUE(log.contains("MeshVertexData: mesh data refused: vertex data is not whole vertices"));
}

TEST_F(Sprite3DTest, NodesWithATransformGetAChildSpriteAndMaterialsGiveTextures) {
    Image image;
    unsigned char red[4] = {255, 0, 0, 255};
    image.initWithRawData(red, 4, 1, 1, 8);
    image.saveToFile(dir.file("red.png"));
    MeshDatas meshes;
    meshes.meshDatas.push_back(std::make_unique<MeshData>(triangleData()));
    MaterialDatas materials;
    // The material "paint" has one diffuse texture, and both models refer to it by id.
    materials.materials.push_back({"paint", {{"d", dir.file("red.png"), TextureData::Usage::DIFFUSE}}});
    NodeDatas nodes;
    // The node at x = 0 has an identity transform and becomes the sprite's own mesh "here"; the
    // translated node becomes a child Sprite3D "moved".
    for (float x : {0.0f, 5.0f}) {
        auto node = std::make_unique<NodeData>();
        node->id = x == 0 ? "here" : "moved";
        node->transform = Mat4::createTranslation(x, 0, 0);
        auto model = std::make_unique<ModelData>();
        model->subMeshId = "tri";
        model->materialId = "paint";
        node->modelNodeDatas.push_back(std::move(model));
        nodes.nodes.push_back(std::move(node));
    }
    Sprite3D* sprite = Sprite3D::create();
    ASSERT_TRUE(sprite->initFrom(nodes, meshes, materials));
    ASSERT_EQ(sprite->getMeshCount(), 1);
    EXPECT_EQ(sprite->getMesh()->getName(), "here");
    ASSERT_NE(sprite->getMesh()->getTexture(), nullptr);
    ASSERT_EQ(sprite->getChildrenCount(), 1u);
    auto* moved = dynamic_cast<Sprite3D*>(sprite->getChildren()[0]);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->getName(), "moved");
    EXPECT_EQ(moved->getPosition3D(), Vec3(5, 0, 0));
    EXPECT_EQ(moved->getMesh()->getMeshVertexData(), sprite->getMesh()->getMeshVertexData());
    // The recursive box reaches the child's triangle in the parent's space.
    AABB all = sprite->getAABBRecursively();
    EXPECT_EQ(all.min, Vec3(0, 0, 0));
    // The triangle spans 0..1 in x and y; the child's copy is shifted by 5, so the box reaches x =
    // 6.
    EXPECT_EQ(all.max, Vec3(6, 1, 0));
    // Loading again replaces the model, child sprites included.
    ASSERT_TRUE(sprite->initFrom(nodes, meshes, materials));
    // Still one child, not two, so the old child sprite was removed.
    EXPECT_EQ(sprite->getChildrenCount(), 1u);
}

TEST_F(Sprite3DTest, BoundingBoxIsTheBoxsExtentInTheParent) {
    Sprite3D* sprite = Sprite3D::create(writeFile("cube.obj", kCube));
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(Vec2(10, 5));
    sprite->setScale(2.0f);
    Rect box = sprite->getBoundingBox();
    // The cube's -1..1, scaled by 2, gives -2..2; offset by (10, 5), that makes origin (8, 3) and
    // size 4.
    EXPECT_FLOAT_EQ(box.origin.x, 8);
    EXPECT_FLOAT_EQ(box.origin.y, 3);
    EXPECT_FLOAT_EQ(box.size.width, 4);
    EXPECT_FLOAT_EQ(box.size.height, 4);
    // A sprite with no meshes has an empty box.
    EXPECT_EQ(Sprite3D::create()->getBoundingBox().size.width, 0);
}

TEST_F(Sprite3DTest, AMaterialGoesToTheFirstMeshAndClonesToTheOthers) {
    Sprite3D* sprite = Sprite3D::create();
    sprite->addMesh(squareMesh(1));
    sprite->addMesh(squareMesh(2));
    GLProgramState* state = sprite->getMesh()->getGLProgramState();
    Material* material = Material::createWithGLStateProgram(state);
    material->getStateBlock().setDepthWrite(false);
    sprite->setMaterial(material);
    EXPECT_EQ(sprite->getMaterial(0), material);
    Material* clone = sprite->getMaterial(1);
    ASSERT_NE(clone, material);
    // The clone keeps the depth-write setting that was made on the original.
    EXPECT_TRUE(clone->getStateBlock().isDepthWriteSet());
    EXPECT_NE(clone->getTechnique(), material->getTechnique());
    // The clone has its own technique, but its pass still uses the first mesh's program state.
    EXPECT_EQ(clone->getTechnique()->getPassByIndex(0)->getGLProgramState(), state);
    // Each mesh's state block is its own.
    sprite->getMaterial(1)->getStateBlock().setCullFace(false);
    // Changing the clone's block leaves the original's unset.
    EXPECT_FALSE(material->getStateBlock().isCullFaceSet());
}

TEST_F(Sprite3DTest, CullingIsSetInEveryMeshsMaterial) {
    Sprite3D* sprite = Sprite3D::create();
    sprite->addMesh(squareMesh(1));
    sprite->addMesh(squareMesh(2));
    sprite->setCullFaceEnabled(false);
    for (Mesh* mesh : sprite->getMeshes()) {
        const RenderState::StateBlock& block = mesh->getMaterial()->getStateBlock();
        EXPECT_TRUE(block.isCullFaceSet());
        // Disabling culling sets cull face to false in each material, so the flag counts as set.
        EXPECT_FALSE(block.isCullFace());
    }
}

TEST_F(Sprite3DTest, DefaultProgramsFollowTheAttributesAndTheSkin) {
    using A = MeshVertexAttrib;
    // 14 floats a vertex: position, normal, 4 blend weights, 4 blend indices. The loop puts
    // positions at (1, 0, 0), (0, 1, 0) and (0, 0, 1).
    std::vector<float> vertices(3 * 14, 0.0f);
    for (int v = 0; v < 3; ++v) vertices[v * 14 + v] = 1.0f;
    Mesh* skinned = Mesh::create(vertices, 14, {0, 1, 2},
                                 {A::floats(GLProgram::VERTEX_ATTRIB_POSITION, 3),
                                  A::floats(GLProgram::VERTEX_ATTRIB_NORMAL, 3),
                                  A::floats(GLProgram::VERTEX_ATTRIB_BLEND_WEIGHT, 4),
                                  A::floats(GLProgram::VERTEX_ATTRIB_BLEND_INDEX, 4)});
    ASSERT_NE(skinned, nullptr);
    EXPECT_STREQ(programName(skinned), GLProgram::SHADER_3D_POSITION_NORMAL_TEXTURE);
    skinned->setSkin(MeshSkin::create(2));
    EXPECT_STREQ(programName(skinned), GLProgram::SHADER_3D_SKINPOSITION_NORMAL_TEXTURE);
    skinned->setSkin(nullptr);
    EXPECT_STREQ(programName(skinned), GLProgram::SHADER_3D_POSITION_NORMAL_TEXTURE);
    // A program of the user's own stays.
    skinned->setGLProgramState(GLProgramState::create(GLProgramCache::getInstance()->getGLProgram(
        GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR)));
    skinned->setSkin(MeshSkin::create(2));
    EXPECT_STREQ(programName(skinned), "other");
}

namespace {

struct QueueCase {
    const char* name;
    bool force2D;
    bool transparent;
    bool forceDepthWrite;
    bool queued3D;
    // The effective value once the command's block is laid over the group's.
    bool depthTest;   // as the command's block says, over the default
    bool depthWrite;  // likewise, in the group it joins
};

void PrintTo(const QueueCase& c, std::ostream* out) { *out << c.name; }

class MeshQueueing : public Sprite3DTest, public ::testing::WithParamInterface<QueueCase> {};

}  // namespace

TEST_P(MeshQueueing, SetsTheGroupAndDepthState) {
    const QueueCase& c = GetParam();
    Mesh* mesh = squareMesh(1);
    mesh->setForce2DQueue(c.force2D);
    mesh->setTransparent(c.transparent);
    mesh->setBlendFunc(BlendFunc::DISABLE);
    Renderer renderer;
    // Draws with global order 3, with depth writes forced as the case says; exactly one command
    // must be queued.
    mesh->draw(&renderer, 3.0f, Mat4::IDENTITY, 0, 1, Vec4(1, 1, 1, 1), c.forceDepthWrite);
    std::vector<RenderCommand*> queued = renderer.getExecutionOrder();
    ASSERT_EQ(queued.size(), 1u);
    auto* command = static_cast<MeshCommand*>(queued[0]);
    EXPECT_EQ(command->is3D(), c.queued3D);
    EXPECT_EQ(command->isTransparent(), c.transparent);
    EXPECT_FLOAT_EQ(command->getGlobalOrder(), 3.0f);
    // What the renderer's group would leave for unset depth state.
    RenderState::StateBlock group;
    group.setDepthTest(c.queued3D);
    group.setDepthWrite(!c.transparent);
    RenderState::StateBlock state = command->getStateBlock().over(group);
    EXPECT_EQ(state.isDepthTest(), c.depthTest);
    EXPECT_EQ(state.isDepthWrite(), c.depthWrite);
    EXPECT_FALSE(state.isBlend());
}

// In the forced-2D cases there is neither depth test nor depth write, even with forceDepthWrite
// set.
INSTANTIATE_TEST_SUITE_P(Flags, MeshQueueing,
                         ::testing::Values(QueueCase{"Opaque", false, false, false, true, true, true},
                                           QueueCase{"Transparent", false, true, false, true, true, false},
                                           QueueCase{"TransparentForcedToWriteDepth", false, true, true, true, true,
                                                     true},
                                           QueueCase{"Forced2D", true, false, false, false, false, false},
                                           QueueCase{"Forced2DTransparent", true, true, true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sprite3DTest, TrianglesListGivesEveryCornerInIndexOrder) {
    std::vector<Vec3> corners = Bundle3D::getTrianglesList(writeFile("quad.obj", "v 0 0 0\nv 2 0 0\nv 2 2 0\nv 0 2 0\n"
                                                                                  "f 1 2 3 4\n"));
    // The quad 1 2 3 4 is fanned into 1 2 3 and 1 3 4, in that order.
    EXPECT_EQ(corners, (std::vector<Vec3>{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 0, 0}, {2, 2, 0}, {0, 2, 0}}));
    LogCapture log;
    EXPECT_TRUE(Bundle3D::getTrianglesList(writeFile("quad.dae", "")).empty());
    EXPECT_TRUE(log.contains("Bundle3D: " + dir.file("quad.dae") + " is not an .obj file"));
    // A missing file gives an empty list as well.
    EXPECT_TRUE(Bundle3D::getTrianglesList(dir.file("none.obj")).empty());
}

TEST_F(Sprite3DTest, AfterAMeshCommandGLIsWhatTheNextCommandExpects) {
    Mesh* mesh = squareMesh(1);
    Material* material = mesh->getMaterial();
    material->getStateBlock().setCullFaceSide(RenderState::StateBlock::CullFaceSide::FRONT);
    material->getStateBlock().setDepthWrite(false);
    mesh->setBlendFunc(BlendFunc::ADDITIVE);
    Renderer renderer;
    mesh->draw(&renderer, 0, Mat4::IDENTITY, 0, 1, Vec4(1, 1, 1, 1), false);
    // The starting values all differ from the expected ones, so a func that never runs fails the
    // test.
    struct Seen {
        GLint cullSide = 0;
        bool blend = true;
        GLboolean depthWrite = GL_FALSE;
        GLint arrayBuffer = -1, elementBuffer = -1;
    } seen;
    CustomCommand next;
    next.set3D(true);
    next.setTransparent(false);
    next.func = [&seen] {
        glGetIntegerv(GL_CULL_FACE_MODE, &seen.cullSide);
        seen.blend = glIsEnabled(GL_BLEND) == GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &seen.depthWrite);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &seen.arrayBuffer);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &seen.elementBuffer);
    };
    renderer.addCommand(&next);
    renderer.render();
    // The mesh drew with front culling, no depth writes and additive blending, yet the next
    // command finds back culling, no blending, depth writes on, and no buffers bound.
    EXPECT_EQ(seen.cullSide, GL_BACK);
    EXPECT_FALSE(seen.blend);
    EXPECT_EQ(seen.depthWrite, GL_TRUE);
    EXPECT_EQ(seen.arrayBuffer, 0);
    EXPECT_EQ(seen.elementBuffer, 0);
    EXPECT_EQ(Director::getInstance()->getRenderer()->getDrawnBatches(), 1u);
}
