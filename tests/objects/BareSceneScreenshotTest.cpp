/*
 * Draws objects in a bare scene inside a real window and samples pixel colours to check them. One
 * test checks that a background layer tiles, drifts and wraps its picture. Another checks that an
 * animation object draws its image and hides it at zero alpha. Pictures are built in memory and
 * added to the sprite frame cache, so no image files are involved. Each check looks at a 3 by 3
 * patch around a point.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/renderer/Texture2D.h"
#include "model/attributes/QVAttributeSize.h"
#include "model/objects/QVModelObjectBackground.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/media/QVModelSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "objects/QVPAnimationObject.h"
#include "objects/QVPObjectBackgroundLayer.h"
#include "screens/ScreenTestSupport.h"

namespace {

using Rgb = std::array<int, 3>;
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGreen{0, 255, 0};

// A bare scene (a plain node as world layer) in a real window, with pictures
// made in memory: a background tile red on its left half, blue on its right.
class BareScene : public ScreenTest {
protected:
    // When the base fixture skips the test, scene and worldLayer stay null and no test body
    // touches them. The world layer is a plain node, so objects are drawn without any gameplay
    // layer.
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped()) return;
        scene = engine::Scene::create();
        worldLayer = engine::Node::create();
        scene->addChild(worldLayer);
        window->run(scene);
    }

    // The sprite's Size and SourceSize both take the picture size, and the container holding the
    // sprite is what image attributes accept.
    std::shared_ptr<QVModelSpriteContainer> picture(int width, int height, Rgb left, Rgb right) {
        auto sprite = registered<QVModelSprite>("");
        const engine::Size size(static_cast<float>(width), static_cast<float>(height));
        sprite->attributeAs<QVAttributeSize>("Size")->setValue(size, true);
        sprite->attributeAs<QVAttributeSize>("SourceSize")->setValue(size, true);
        auto container = registered<QVModelSpriteContainer>("");
        container->appendChild(sprite);
        std::vector<unsigned char> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Pixels are RGBA, four bytes each, with alpha always 255. With width 200, columns
                // 0 to 99 take the left colour and 100 to 199 the right one.
                const Rgb& colour = x < width / 2 ? left : right;
                for (int channel : {colour[0], colour[1], colour[2], 255})
                    pixels.push_back(static_cast<unsigned char>(channel));
            }
        auto* texture = new engine::Texture2D();
        texture->initWithData(pixels.data(), pixels.size(), engine::Texture2D::PixelFormat::RGBA8888, width, height,
                              size);
        // The frame is keyed by the sprite model's own frame name, which ties this texture to the
        // model.
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, size.width, size.height)),
            sprite->spriteFrameName());
        texture->release();
        return container;
    }

    // A 3 by 3 region around the point.
    bool shows(int x, int y, Rgb colour) const { return window->regionIs(x - 1, y - 1, 3, 3, colour, 40); }

    // Both pointers are set only in SetUp and stay null for skipped runs.
    engine::Scene* scene = nullptr;
    engine::Node* worldLayer = nullptr;
};

}  // namespace

TEST_F(BareScene, BackgroundTilesDriftAndWrapAround) {
    auto background = registered<QVModelObjectBackground>("Sky");
    background->imageAttribute()->setSprite(picture(200, 100, kRed, kBlue));
    background->setPosition({100, 320});
    background->speedAttribute()->setValue(100.0f);
    QVPObjectBackgroundLayer* layer = QVPObjectBackgroundLayer::create(background);
    worldLayer->addChild(layer);
    window->draw();
    // Tiles start one tile and the left edge distance before the model's position.
    EXPECT_TRUE(shows(50, 320, kRed));
    EXPECT_TRUE(shows(150, 320, kBlue));
    // The strip must reach the far right of the window as well.
    EXPECT_TRUE(shows(1100, 320, kRed) || shows(1100, 320, kBlue));
    // The tile is 100 points high and centred on y = 320, so y = 200 lies below it.
    EXPECT_FALSE(shows(50, 200, kRed)) << "a strip one tile high";

    layer->update(1.0f);  // drifts "Speed" points a second to the left
    window->draw();
    // At speed 100, one second moves the strip 100 points left. The point x = 50 then shows what x
    // = 150 showed before, which is blue.
    EXPECT_TRUE(shows(50, 320, kBlue));

    // Far past the strip's own length: wrapped tiles still cover the window.
    for (int frame = 0; frame < 30; ++frame) layer->update(1.0f);
    window->draw();
    // Thirty more seconds is 3000 points of drift, so only wrapped tiles can still cover these
    // sample points.
    for (int x : {10, 400, 800, 1120}) EXPECT_TRUE(shows(x, 320, kRed) || shows(x, 320, kBlue)) << x;

    layer->restoreInitialState();
    // Restoring puts the layer back at the start position however far it drifted.
    EXPECT_EQ(layer->getPosition(), layer->startPosition());
}

// The 40 × 40 image sits at the animation's origin, so it is drawn around (300, 200).
TEST_F(BareScene, AnimationObjectShowsItsImagesWithItsAlpha) {
    auto animation = registered<QVModelAnimation>("Blink");
    animation->setDuration(1.0f);
    auto image = registered<QVModelObjectImage>("Dot");
    image->setImage(picture(40, 40, kGreen, kGreen));
    image->setPosition({0, 0});
    animation->appendChild(image);
    QVPAnimationObject* object = QVPAnimationObject::create(animation, nullptr, false);
    object->setPosition({300, 200});
    worldLayer->addChild(object);
    window->draw();
    EXPECT_TRUE(shows(300, 200, kGreen));
    // Ten frames of 1/30 s take a third of the one-second duration, so the hide is checked
    // mid-animation rather than at a wrap.
    for (int frame = 0; frame < 10; ++frame) object->update(1.0f / 30.0f);
    object->setAlpha(0.0f);
    window->draw();
    EXPECT_FALSE(shows(300, 200, kGreen));
}
