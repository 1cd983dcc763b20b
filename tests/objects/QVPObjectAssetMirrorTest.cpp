#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/RenderSceneTest.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/objects/QVModelObjectMirror.h"
#include "model/objects/screens/QVNodeScene.h"
#include "objects/QVPObjectAssetMirror.h"
#include "screens/QVPScreen.h"
#include "screens/QVPScreenUiController.h"
#include "screens/World2DTestSupport.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace {

constexpr const char* kTintShader =
    "uniform sampler2D u_texture0;\n"
    "uniform vec4 u_shadeColor;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_texCoord;\n"
    "void main() { gl_FragColor = texture2D(u_texture0, v_texCoord) * v_color * u_shadeColor; }\n";

// A world "Field" whose first section holds a mirror, run in a folder of its
// own where the test writes the reflection shader or leaves it out.
class MirrorWorld : public World2DTest {
protected:
    void writeShader(const std::string& text) {
        std::filesystem::create_directories("data/shaders");
        std::ofstream("data/shaders/WaterReflection.fsh") << text;
    }

    std::shared_ptr<QVModelObjectMirror> addMirror(const engine::Vec2& scale) {
        // Wide enough that the world queues it once.
        auto section = addSection("Pond", 0.0f, -1.0f, 3000.0f);
        auto mirror = registered<QVModelObjectMirror>("Mirror");
        mirror->setPosition({300, 200});
        mirror->setScale(scale);
        mirror->colorAttribute()->setValue(engine::Color4F(255, 128, 0, 255), true);
        section->appendChild(mirror);
        return mirror;
    }

    QVPScreenScene* run() {
        auto node = registered<QVNodeScene>("Field Node");
        node->appendChild(field);
        QVPScreenScene::installWorldSceneCreator();
        QVPScreenUiController::getInstance()->navigateTo(node);
        // The first frame shows the world, the second draws it with its mirror.
        frames(2);
        return dynamic_cast<QVPScreenScene*>(QVPScreen::runningScreenScene());
    }

    void TearDown() override {
        QVPObjectAssetMirror::setTextureMaker(nullptr);
        QVPNavigationController::setWorldSceneCreator(nullptr);
        World2DTest::TearDown();
    }

    static QVPObjectAssetMirror* mirrorOf(QVPScreenScene* world) {
        return world && world->mirrors().size() == 1 ? dynamic_cast<QVPObjectAssetMirror*>(world->mirrors()[0])
                                                     : nullptr;
    }

    TempDirectory folder{TempDirectory::Options{true}};
};

}  // namespace

TEST(MirrorSize, IsTheScaleTimesAHundredWithinOneAndTheLimit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float scale;
        int side;
    };
    const Case cases[] = {{2.0f, 200}, {0.5f, 50}, {-2.0f, 200}, {0.0f, 1}, {0.004f, 1},
                          {40.96f, 2048}, {nan, 1}, {inf, 1}, {-inf, 1}};
    for (const Case& c : cases) EXPECT_EQ(QVPObjectAssetMirror::textureSide(c.scale, 2048), c.side) << c.scale;
    EXPECT_EQ(QVPObjectAssetMirror::textureSide(100.0f, 4096), 4096);
}

TEST_F(MirrorWorld, ItsTextureTakesItsScaleAndTheShaderTintsIt) {
    writeShader(kTintShader);
    addMirror({2.0f, 0.5f});
    QVPScreenScene* world = run();
    QVPObjectAssetMirror* mirror = mirrorOf(world);
    ASSERT_NE(mirror, nullptr);
    ASSERT_NE(mirror->renderTexture(), nullptr);
    EXPECT_EQ(mirror->renderTexture()->getPixelsWide(), 200);
    EXPECT_EQ(mirror->renderTexture()->getPixelsHigh(), 50);
    EXPECT_TRUE(mirror->isShaded());
    EXPECT_TRUE(mirror->isVisible()) << "shown again after its capture";
}

// No shader file, and one that does not compile.
class MirrorWithoutShader : public MirrorWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(MirrorWithoutShader, StillReflectsUntintedAndSaysSo) {
    if (*GetParam()) writeShader(GetParam());
    addMirror({1.0f, 1.0f});
    LogCapture log;
    QVPObjectAssetMirror* mirror = mirrorOf(run());
    ASSERT_NE(mirror, nullptr);
    EXPECT_NE(mirror->renderTexture(), nullptr);
    EXPECT_FALSE(mirror->isShaded());
    bool logged = false;
    for (const std::string& line : log.lines())
        logged = logged || line.rfind("[QVPObjectAssetMirror] data/shaders/WaterReflection.fsh", 0) == 0;
    EXPECT_TRUE(logged);
}

INSTANTIATE_TEST_SUITE_P(MissingOrBroken, MirrorWithoutShader, ::testing::Values("", "void main() { not GLSL }"));

TEST_F(MirrorWorld, EachMirrorDrawsTheWorldOnceMoreAFrameUntilItGoes) {
    addMirror({1.0f, 1.0f});
    QVPScreenScene* world = run();
    ASSERT_NE(mirrorOf(world), nullptr);
    int before = world->treeDrawCount();
    frames(1);
    EXPECT_EQ(world->treeDrawCount() - before, 2);
    world->mirrors()[0]->setState(QVPObject::kRemoved);
    frames(1);
    EXPECT_TRUE(world->mirrors().empty()) << "a mirror leaves the list as it goes";
    before = world->treeDrawCount();
    frames(1);
    EXPECT_EQ(world->treeDrawCount() - before, 1);
}

// A texture the GL refuses (out of memory, say) leaves the mirror without a
// reflection: logged once, and the world is drawn once a frame, not twice.
TEST_F(MirrorWorld, ATextureThatCannotBeMadeSkipsTheMirrorAndSaysSoOnce) {
    writeShader(kTintShader);
    QVPObjectAssetMirror::setTextureMaker([](int, int) -> engine::RenderTexture* { return nullptr; });
    addMirror({2.0f, 0.5f});
    LogCapture log;
    QVPScreenScene* world = run();
    QVPObjectAssetMirror* mirror = mirrorOf(world);
    ASSERT_NE(mirror, nullptr);
    const int before = world->treeDrawCount();
    frames(3);
    EXPECT_EQ(world->treeDrawCount() - before, 3) << "no extra pass for the skipped mirror";
    EXPECT_EQ(mirror->renderTexture(), nullptr);
    EXPECT_FALSE(mirror->isShaded());
    EXPECT_TRUE(mirror->isVisible());
    int logged = 0;
    for (const std::string& line : log.lines())
        logged += line == "[QVPObjectAssetMirror] no reflection of 200 x 50 pixels: the mirror is skipped" ? 1 : 0;
    EXPECT_EQ(logged, 1) << "tried once";
}

// The capture places the world above the mirror into the texture; on screen
// the world stays in place and the mirror shows the capture upside down.
TEST_F(MirrorWorld, ShowsTheWorldInPlaceAndItsReflectionBelowTheMirror) {
    writeShader(kTintShader);
    addMirror({1.0f, 1.0f});
    QVPScreenScene* world = run();
    ASSERT_NE(mirrorOf(world), nullptr);
    // White, 40 points square, just above the mirror's top edge at y 250.
    engine::Sprite* block = solidSprite(40, 40, {255, 255, 255, 255});
    block->setPosition(300, 280);
    world->gameFieldCamera()->addChild(block);
    frames(3);
    window->draw();
    EXPECT_TRUE(window->regionIs(290, 270, 20, 20, {255, 255, 255})) << "the block where it stands";
    // Mirrored about y 250 and tinted by the mirror's orange.
    EXPECT_TRUE(window->regionIs(290, 210, 20, 20, {255, 128, 0}, 12)) << "its reflection";
    EXPECT_TRUE(window->regionIs(290, 160, 20, 20, {0, 0, 0})) << "nothing reflected further down";
}
