/*
 * Builds 3D nodes (a skinned mesh, motion streaks, particle effects and a billboarded bitmap-font
 * label), draws them through the inherited window and checks that pixel regions hold the expected
 * colours. Two tests check streak and effect state directly instead of pixels. Scripts, materials,
 * fonts and images are written into the fixture's temporary directory before they are loaded.
 * Region coordinates assume the inherited camera's scale of about 2.2 pixels a unit around the
 * centre of the window.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "QVParticleEffectFiles.h"
#include "engine/2d/Label.h"
#include "engine/3d/BillBoard.h"
#include "engine/3d/Bone3D.h"
#include "engine/3d/Mesh.h"
#include "engine/3d/MeshSkin.h"
#include "engine/3d/MotionStreak3D.h"
#include "engine/3d/NodeData.h"
#include "engine/3d/PUParticleSystem3D.h"
#include "engine/3d/Scene3DTest.h"
#include "engine/3d/Skeleton3D.h"
#include "engine/base/RandomHelper.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/TextureCache.h"
#include "support/TempDirectory.h"

using namespace engine;

namespace {

// Adds a temporary directory to the inherited scene and window, so tests can write the effect
// scripts, materials, fonts and images they load.
class Effects3DDraw : public Scene3DTest {
protected:
    TempDirectory dir;
};

// A square of side 10 whose corners all hang on bone 0 with full weight.
Mesh* squareOnOneBone() {
    // Each vertex is 11 floats: a position of 3, blend weights (1,0,0,0) and blend indices
    // (0,0,0,0), so every corner follows bone 0 alone.
    std::vector<float> vertices;
    for (auto [x, y] : {std::pair{-5, -5}, {5, -5}, {5, 5}, {-5, 5}})
        vertices.insert(vertices.end(), {float(x), float(y), 0, 1, 0, 0, 0, 0, 0, 0, 0});
    using A = MeshVertexAttrib;
    // The stride of 11 must equal the attribute widths 3 + 4 + 4, and the indices form two
    // triangles, 0-1-2 and 0-2-3, that cover the square.
    return Mesh::create(vertices, 11, {0, 1, 2, 0, 2, 3},
                        {A::floats(GLProgram::VERTEX_ATTRIB_POSITION, 3),
                         A::floats(GLProgram::VERTEX_ATTRIB_BLEND_WEIGHT, 4),
                         A::floats(GLProgram::VERTEX_ATTRIB_BLEND_INDEX, 4)});
}

}  // namespace

// The only bone, "hip", is bound with an identity inverse bind matrix, so its animated translation
// of 20 along x moves the whole green square right.
TEST_F(Effects3DDraw, ASkinnedMeshShowsItsSkeletonsPose) {
    auto bone = std::make_unique<NodeData>();
    bone->id = "hip";
    std::vector<std::unique_ptr<NodeData>> nodes;
    nodes.push_back(std::move(bone));
    Skeleton3D* skeleton = Skeleton3D::create(nodes);
    Sprite3D* sprite = show(Sprite3D::create());
    sprite->setSkeleton(skeleton);
    Mesh* mesh = squareOnOneBone();
    ASSERT_NE(mesh, nullptr);
    mesh->setSkin(MeshSkin::create(skeleton, {"hip"}, {Mat4::IDENTITY}));
    sprite->addMesh(mesh);
    sprite->setColor(Color3B{0, 255, 0});
    // The pose is set after the skin is attached and before drawing, so the draw uses the moved
    // bone.
    skeleton->getBoneByName("hip")->setAnimationValue(Vec3(20, 0, 0), Quaternion::IDENTITY, Vec3(1, 1, 1));
    window.draw();
    // About 2.2 pixels a unit: the square sits around x = 143.
    EXPECT_TRUE(window.regionIs(139, 46, 8, 8, {0, 255, 0}));
    // The square's half-width of 5 units is about 11 pixels, so around x = 143 it spans roughly
    // 132 to 154 and leaves the centre at x = 100 black.
    EXPECT_TRUE(window.regionIs(96, 46, 8, 8, {0, 0, 0}));
}

// A skin with one bone more than kMaxBones is refused by setSkin, so the mesh keeps no skin and
// still draws over the centre in white.
TEST_F(Effects3DDraw, ASkinOfTooManyBonesDrawsUnskinned) {
    Mesh* mesh = squareOnOneBone();
    ASSERT_NE(mesh, nullptr);
    MeshSkin* skin = MeshSkin::create(MeshSkin::kMaxBones + 1);
    // The palette holds three Vec4 rows per bone, so its size matches the refused bone count.
    skin->setMatrixPalette(std::vector<Vec4>((MeshSkin::kMaxBones + 1) * 3, Vec4(0, 0, 0, 0)));
    mesh->setSkin(skin);
    EXPECT_EQ(mesh->getSkin(), nullptr);
    Sprite3D* sprite = show(Sprite3D::create());
    sprite->addMesh(mesh);
    window.draw();
    EXPECT_TRUE(window.regionIs(96, 46, 8, 8, {255, 255, 255}));
}

// The arguments are fade time 1, minimum segment 1, width 10, red and the cache's white texture,
// in the order that the streak test below traces.
TEST_F(Effects3DDraw, AStreakDrawsARibbonAlongItsPath) {
    MotionStreak3D* streak = MotionStreak3D::create(1.0f, 1.0f, 10.0f, Color3B{255, 0, 0},
                                                    TextureCache::getInstance()->getWhiteTexture());
    ASSERT_NE(streak, nullptr);
    show(streak);
    streak->setOpaque(false);
    streak->setPosition3D(Vec3(-20, 0, 0));
    // Each update(0.0f) records the current position without ageing anything, and the two points
    // are 40 units apart, well past the minimum segment of 1.
    streak->update(0.0f);
    streak->setPosition3D(Vec3(20, 0, 0));
    streak->update(0.0f);
    window.draw();
    // From x = -20 to 20 the ribbon spans about 44 pixels each side of the centre, so the band
    // from x = 70 to 130 lies inside it.
    EXPECT_TRUE(window.regionIs(70, 47, 60, 6, {255, 0, 0}, 4));
    // A patch above the ribbon stays black, so the streak draws as a strip and not as a filled
    // area.
    EXPECT_TRUE(window.regionIs(96, 30, 8, 6, {0, 0, 0}));
}

TEST_F(Effects3DDraw, AnEffectShowsItsParticles) {
    // With a quota of 10, a rate of 100 a second and zero velocity, the 0.1-second update emits
    // 100 × 0.1 = 10 particles that all stay at the centre.
    std::ofstream(dir.file("dots.pu")) << "system dots\n{\n technique\n {\n  quota 10\n  material Dot\n"
                                          "  default_particle_width 10\n  default_particle_height 10\n"
                                          "  renderer Billboard\n  {\n  }\n"
                                          "  emitter Point\n  {\n   emission_rate 100\n   time_to_live 5\n"
                                          "   velocity 0\n   colour 0 0 1 1\n  }\n }\n}\n";
    // The material file is looked up by the name passed as create's second argument, and its Dot
    // entry gives alpha blending.
    std::ofstream(dir.file("dots.material")) << "material Dot\n{\n    scene_blend alpha_blend\n}\n";
    PUParticleSystem3D* effect = PUParticleSystem3D::create(dir.file("dots.pu"), "dots.material");
    ASSERT_NE(effect, nullptr);
    show(effect);
    effect->startParticleSystem();
    effect->update(0.1f);
    window.draw();
    // The 10-unit particles cover about 22 pixels, so the 12-pixel centre square is blue and a
    // patch near x = 60 stays black.
    EXPECT_TRUE(window.regionIs(94, 44, 12, 12, {0, 0, 255}, 4));
    EXPECT_TRUE(window.regionIs(60, 44, 8, 8, {0, 0, 0}));
}

TEST_F(Effects3DDraw, ABillboardedLabelFacesTheWorldCamera) {
    // A 16×16 all-white image serves as the font page, and glyph 65 takes an 8×10 block of it, so
    // "A" draws as a solid white block.
    std::vector<unsigned char> white(16 * 16 * 4, 255);
    Image image;
    image.initWithRawData(white.data(), white.size(), 16, 16, 8);
    image.saveToFile(dir.file("block.png"));
    std::ofstream(dir.file("block.fnt"))
        << "common lineHeight=12 base=10 scaleW=16 scaleH=16 pages=1\npage id=0 file=\"block.png\"\n"
           "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=10 page=0\n";
    BillBoard* board = BillBoard::create();
    Label* label = Label::createWithBMFont(dir.file("block.fnt"), "A");
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setScale(2.0f);
    board->addChild(label);
    show(board);
    // Turned away, the board still shows the text to the camera.
    board->setRotation3D(Vec3(0, 90, 0));
    window.draw();
    EXPECT_TRUE(window.regionIs(97, 47, 6, 6, {255, 255, 255}));
}

// The arguments are fade time 2, minimum segment 5, width 4 and white. Each point's life starts at
// 1 and loses dt / 2 per update, so 0.5 seconds take it to 0.75.
TEST_F(Effects3DDraw, AStreakAddsPointsAfterTheMinimumSegmentAndFadesThem) {
    MotionStreak3D* streak = MotionStreak3D::create(2.0f, 5.0f, 4.0f, Color3B{255, 255, 255},
                                                    TextureCache::getInstance()->getWhiteTexture());
    ASSERT_NE(streak, nullptr);
    streak->setSweepAxis(Vec3(0, 0, 1));
    streak->update(0.0f);
    streak->setPosition3D(Vec3(3, 0, 0));  // too short a step
    streak->update(0.5f);
    ASSERT_EQ(streak->getPoints().size(), 1u);
    EXPECT_FLOAT_EQ(streak->getPoints()[0].life, 0.75f);
    // Position 6 is 6 units from the first point, which passes the minimum of 5, so a second point
    // is added. The older point's life falls to 0.5.
    streak->setPosition3D(Vec3(6, 0, 0));
    streak->update(0.5f);
    ASSERT_EQ(streak->getPoints().size(), 2u);
    // Each point gives a pair of vertices offset ±width / 2 = ±2 along the sweep axis z. The
    // second vertex of a pair has u = 1, and the newer pair has v = 1.
    std::vector<TexturedVertex> ribbon = streak->buildVertices();
    ASSERT_EQ(ribbon.size(), 4u);
    EXPECT_FLOAT_EQ(ribbon[0].position.z, -2.0f);
    EXPECT_FLOAT_EQ(ribbon[1].position.z, 2.0f);
    EXPECT_FLOAT_EQ(ribbon[1].texCoord.x, 1.0f);
    EXPECT_FLOAT_EQ(ribbon[3].texCoord.y, 1.0f);
    // Alpha is life × 255: 0.5 × 255 = 127.5 becomes 127, and the new point's life of 1 gives 255.
    EXPECT_EQ(ribbon[0].color.a, 127);  // half its life left
    EXPECT_EQ(ribbon[2].color.a, 255);
    // The older point's life runs out first.
    streak->update(1.0f);
    ASSERT_EQ(streak->getPoints().size(), 1u);
    EXPECT_EQ(streak->getPoints()[0].position, Vec3(6, 0, 0));
    EXPECT_EQ(streak->getPosition3D(), Vec3(6, 0, 0));
    EXPECT_EQ(streak->getTexture(), TextureCache::getInstance()->getWhiteTexture());
}

// The sample script and its material come from QVParticleEffectFiles. The loaded effect must have
// one technique with a texture and additive blending, and 20 live particles half a second after
// starting.
TEST_F(Effects3DDraw, TheWrittenSampleEffectLoadsWithItsTexture) {
    QVParticleEffectFiles files;
    files.write(dir.file("effects/sparks.pu"), "pu_example.material");
    PUParticleSystem3D* effect = PUParticleSystem3D::create(dir.file("effects/sparks.pu"), "pu_example.material");
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->getTechniqueCount(), 1u);
    EXPECT_NE(effect->getTexture(0), nullptr);
    EXPECT_EQ(effect->getBlendFunc(0), BlendFunc::ADDITIVE);
    effect->startParticleSystem();
    effect->update(0.5f);
    EXPECT_EQ(effect->getAliveParticleCount(), 20u);
}
