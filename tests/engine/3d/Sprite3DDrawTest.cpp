/*
 * Pixel tests of Sprite3D drawing through Scene3DTest's camera, where the origin is at the window
 * centre and one unit is about 2.2 pixels. They cover depth order, blending of translucent meshes
 * from back to front, back-face culling, culling of meshes outside the view, a 2D label under a 3D
 * parent, and a mesh skinned by its matrix palette. Each test shows nodes for the USER1 camera,
 * draws one frame, and then checks window regions, most of them the 8 x 8 block around the centre.
 * Parameterised cases use PrintTo or a name lambda so that the test names show the case.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <utility>
#include <vector>

#include "engine/2d/Label.h"
#include "engine/3d/Mesh.h"
#include "engine/3d/MeshSkin.h"
#include "engine/3d/Scene3DTest.h"
#include "engine/3d/Sprite3D.h"
#include "engine/renderer/Image.h"
#include "support/TempDirectory.h"

using namespace engine;

namespace {

const Color3B kRed{255, 0, 0};
const Color3B kGreen{0, 255, 0};
const Color3B kBlue{0, 0, 255};

class Sprite3DDraw : public Scene3DTest {};

// The parameter is whether the near square is shown first.
class NearerMeshWins : public Scene3DTest, public ::testing::WithParamInterface<bool> {};

}  // namespace

TEST_P(NearerMeshWins, WhateverTheQueueOrder) {
    bool nearFirst = GetParam();
    // The far square is wider, so both show.
    Sprite3D* nearSquare = squareSprite(10, kGreen, 5);
    // At z = 5, 35 units from the camera, the near square's half-side of 5 covers about 13 pixels;
    // the far square's half-side of 15 covers about 33. So x = 70, 30 pixels left of the centre,
    // shows only red.
    Sprite3D* farSquare = squareSprite(30, kRed, 0);
    show(nearFirst ? nearSquare : farSquare);
    show(nearFirst ? farSquare : nearSquare);
    window.draw();
    EXPECT_TRUE(window.regionIs(96, 46, 8, 8, {0, 255, 0}));
    EXPECT_TRUE(window.regionIs(70, 48, 4, 4, {255, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(QueueOrders, NearerMeshWins, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "NearFirst" : "FarFirst"; });

TEST_F(Sprite3DDraw, TranslucentMeshesBlendBackToFront) {
    // Queued middle, near, far; drawn far, middle, near whatever that order.
    struct Layer {
        Color3B color;
        float z;
    };
    // Blue, at z 2, is nearest and green is in the middle, so drawn back to front each layer
    // halves what is below: red 128, then red 64 with green 128, then red 32, green 64 and blue
    // 128.
    for (Layer layer : {Layer{kGreen, 1}, Layer{kBlue, 2}, Layer{kRed, 0}}) {
        Sprite3D* square = show(squareSprite(20, layer.color, layer.z));
        square->setOpacity(128);
        // Opacity and the transparent flag together make the mesh blend instead of drawing opaque.
        square->getMesh()->setTransparent(true);
    }
    window.draw();
    // Black, then each colour at half strength over what is there.
    EXPECT_TRUE(window.regionIs(96, 46, 8, 8, {32, 64, 128}, 6));
}

TEST_F(Sprite3DDraw, OpaqueMeshesShowTheirColourAndOpacityIsNotBlendedAway) {
    show(squareSprite(20, Color3B{200, 100, 50}));
    window.draw();
    // The 20 x 20 pixel region is about 9 units wide, inside the square's 20 units; the corner
    // checks that the background is black.
    EXPECT_TRUE(window.regionIs(90, 40, 20, 20, {200, 100, 50}, 2));
    EXPECT_TRUE(window.regionIs(0, 0, 10, 10, {0, 0, 0}, 0));
}

namespace {

struct CullCase {
    const char* name;
    bool cull;
    bool shown;
};

// Lets gtest print the case by its name.
void PrintTo(const CullCase& c, std::ostream* out) { *out << c.name; }

class BackFace : public Scene3DTest, public ::testing::WithParamInterface<CullCase> {};

}  // namespace

TEST_P(BackFace, IsHiddenOnlyWithCulling) {
    Sprite3D* square = show(squareSprite(20, kGreen));
    // Turned about y, the face that points to +z now faces away from the camera at z = 40.
    square->setRotation3D(Vec3(0, 180, 0));
    square->setCullFaceEnabled(GetParam().cull);
    window.draw();
    std::array<int, 3> expected = GetParam().shown ? std::array<int, 3>{0, 255, 0} : std::array<int, 3>{0, 0, 0};
    EXPECT_TRUE(window.regionIs(96, 46, 8, 8, expected));
}

INSTANTIATE_TEST_SUITE_P(Culling, BackFace,
                         ::testing::Values(CullCase{"Culled", true, false}, CullCase{"TwoSided", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sprite3DDraw, AMeshOutsideTheViewIsNotQueued) {
    // setPosition moves only x and y; x = 500 is far outside the view.
    show(squareSprite(4, kGreen))->setPosition(Vec2(500, 0));
    show(squareSprite(4, kRed));
    window.draw();
    // Only the red square's command ran.
    EXPECT_EQ(Director::getInstance()->getRenderer()->getDrawnBatches(), 1u);
}

namespace {

// A font whose 'A' is a solid white block of 8 x 10.
const char* kFont =
    "common lineHeight=12 base=10 scaleW=16 scaleH=16 pages=1\n"
    "page id=0 file=\"block.png\"\n"
    "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=10 page=0\n";

// coveredPixel is the colour expected where the cover square overlaps the label.
struct LabelCase {
    const char* name;
    bool underSprite3D;
    std::array<int, 3> coveredPixel;
};

void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.name; }

class LabelBehindMesh : public Scene3DTest, public ::testing::WithParamInterface<LabelCase> {
protected:
    // The font's page is a 16 x 16 all-white RGBA image written next to the .fnt file; the write
    // is skipped, like the base setup, when the test is skipped.
    void SetUp() override {
        Scene3DTest::SetUp();
        if (IsSkipped()) return;
        std::vector<unsigned char> white(16 * 16 * 4, 255);
        Image image;
        image.initWithRawData(white.data(), white.size(), 16, 16, 8);
        image.saveToFile(dir.file("block.png"));
        std::ofstream(dir.file("block.fnt")) << kFont;
    }
    TempDirectory dir;
};

}  // namespace

// The covered part is blue under a Sprite3D holder but stays white under a plain Node, so only the
// Sprite3D parent lets the nearer square hide the label.
TEST_P(LabelBehindMesh, IsHiddenOnlyUnderA3DSprite) {
    Node* holder = GetParam().underSprite3D ? Sprite3D::create() : Node::create();
    Label* label = Label::createWithBMFont(dir.file("block.fnt"), "A");
    ASSERT_NE(label, nullptr);
    label->setScale(2.0f);  // 16 x 20 units around the origin
    holder->addChild(label);
    show(holder);
    // A nearer square covers the label's left half.
    Sprite3D* cover = show(squareSprite(20, kBlue, 10));
    // At z = 10 with side 20, the square spans x -20..0 and covers the label's left half.
    cover->setPositionX(-10);
    window.draw();
    // The covered part (left of the centre) and the free part (right of it).
    EXPECT_TRUE(window.regionIs(88, 46, 6, 8, GetParam().coveredPixel));
    EXPECT_TRUE(window.regionIs(104, 46, 6, 8, {255, 255, 255}));
}

INSTANTIATE_TEST_SUITE_P(
    Holders, LabelBehindMesh,
    ::testing::Values(LabelCase{"UnderSprite3D", true, {0, 0, 255}},
                      LabelCase{"UnderPlainNode", false, {255, 255, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sprite3DDraw, ASkinnedMeshFollowsItsMatrixPalette) {
    // A square of side 10 whose corners all hang on bone 0 with full weight.
    std::vector<float> vertices;
    // 11 floats a vertex: position, blend weights (1, 0, 0, 0), and blend indices all 0.
    for (auto [x, y] : {std::pair{-5, -5}, {5, -5}, {5, 5}, {-5, 5}})
        vertices.insert(vertices.end(), {float(x), float(y), 0, 1, 0, 0, 0, 0, 0, 0, 0});
    using A = MeshVertexAttrib;
    Mesh* mesh = Mesh::create(vertices, 11, {0, 1, 2, 0, 2, 3},
                              {A::floats(GLProgram::VERTEX_ATTRIB_POSITION, 3),
                               A::floats(GLProgram::VERTEX_ATTRIB_BLEND_WEIGHT, 4),
                               A::floats(GLProgram::VERTEX_ATTRIB_BLEND_INDEX, 4)});
    ASSERT_NE(mesh, nullptr);
    // A skin of one bone.
    MeshSkin* skin = MeshSkin::create(1);
    // Bone 0 moves 20 units along x.
    skin->setMatrixPalette({Vec4(1, 0, 0, 20), Vec4(0, 1, 0, 0), Vec4(0, 0, 1, 0)});
    mesh->setSkin(skin);
    Sprite3D* sprite = show(Sprite3D::create());
    sprite->addMesh(mesh);
    sprite->setColor(kGreen);
    window.draw();
    // About 2.2 pixels a unit: the square now sits around x = 143.
    EXPECT_TRUE(window.regionIs(139, 46, 8, 8, {0, 255, 0}));
    // With 20 units at about 2.2 pixels each, the square moved about 44 pixels right; its ±5 units
    // span about 133..155, leaving the centre black.
    EXPECT_TRUE(window.regionIs(96, 46, 8, 8, {0, 0, 0}));
}
