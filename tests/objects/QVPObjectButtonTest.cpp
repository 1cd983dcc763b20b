/*
 * Tests a plain button built from its model. It covers the interval rule that decides whether
 * create returns a button at all, the three looks made from a picture, switch looks, the initial
 * placement, visibility, the press handlers, key binding and time tracking. The fixture registers
 * models, and makes pictures from opaque white textures whose frames go into the sprite-frame
 * cache under each sprite's frame name. create is always called with a null second argument. Tests
 * that touch switch states or the input controller clear them at the end, so later tests start
 * fresh.
 */
#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/renderer/Texture2D.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeKey.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/media/QVModelSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "model/objects/buttons/QVModelObjectButtonSwitch.h"
#include "objects/QVPObjectButton.h"
#include "objects/QVPObjectButtonSwitch.h"
#include "screens/QVPInputController.h"
#include "screens/ScreenTestSupport.h"

namespace {

class PlainButton : public ScreenTest {
protected:
    // Stick to edge is switched off, so the button's position equals the model's own.
    std::shared_ptr<QVModelObjectButton> model(const std::string& name = "Button") {
        auto button = registered<QVModelObjectButton>(name);
        button->setStickToEdge(false);
        return button;
    }

    // A picture of one sprite whose frame is in the sprite-frame cache.
    std::shared_ptr<QVModelSpriteContainer> picture(float width, float height) {
        auto sprite = registered<QVModelSprite>("");
        auto container = registered<QVModelSpriteContainer>("");
        container->appendChild(sprite);
        auto* texture = new engine::Texture2D();
        // Four bytes of 255 per pixel, so a 40 x 20 picture uses 3200 bytes of opaque white RGBA.
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4), 255);
        texture->initWithData(pixels.data(), pixels.size(), engine::Texture2D::PixelFormat::RGBA8888,
                              static_cast<int>(width), static_cast<int>(height), engine::Size(width, height));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, width, height)), sprite->spriteFrameName());
        // The local reference from new is dropped once the sprite frame holds the texture.
        texture->release();
        return container;
    }

    static void setInterval(QVModelObjectButton& button, float interval, bool hideForInterval) {
        button.attributeAs<QVAttributeFloat>("Interval")->setValue(interval, true);
        button.attributeAs<QVAttributeBool>("Hide For Interval")->setValue(hideForInterval, true);
    }
};

}  // namespace

TEST_F(PlainButton, TheIntervalRuleDecidesOnWhichBuildsAButtonIsMade) {
    struct Case {
        float interval;
        bool hideForInterval;
        const char* builds;  // one letter per build after loading: y made, n not
    };
    // An interval of 0 or 0.5, or a negative one, gives a button on every build. With 2.0 and no
    // hiding, builds 1 and 2 are made and 3 to 5 withheld, and 2.9 behaves the same. With 2.0 and
    // hiding, the first two are withheld and the rest are made.
    const Case cases[] = {
        {0.0f, false, "yyyyy"}, {0.5f, false, "yyyyy"}, {-3.0f, true, "yyyyy"},
        {2.0f, false, "yynnn"}, {2.9f, false, "yynnn"}, {2.0f, true, "nnyyy"},
    };
    for (const Case& c : cases) {
        auto button = model();
        setInterval(*button, c.interval, c.hideForInterval);
        button->resetIntervalCounter();
        std::string builds;
        // Each create counts as one build, so the five calls step through the interval counter in
        // order.
        for (int i = 0; i < 5; ++i) builds += QVPObjectButton::create(button, nullptr) ? 'y' : 'n';
        EXPECT_EQ(builds, c.builds) << c.interval << (c.hideForInterval ? " hidden for the interval" : "");
    }
}

TEST_F(PlainButton, ActivatingAButtonWithAnIntervalHidesItWhileItsTargetStillRuns) {
    auto button = model();
    setInterval(*button, 1.0f, false);
    button->resetIntervalCounter();
    QVPObjectButton* made = QVPObjectButton::create(button, nullptr);
    ASSERT_NE(made, nullptr);
    int calls = 0;
    made->setCallback([&](engine::Ref*) { ++calls; });
    // Activation runs the callback once, hides the button and blocks the model. While the model is
    // blocked, create returns null.
    made->activate();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(made->isWantedVisible());
    EXPECT_TRUE(button->isBlocked());
    EXPECT_EQ(QVPObjectButton::create(button, nullptr), nullptr) << "withheld until the visit lifts the block";
}

TEST_F(PlainButton, WithoutAPictureAButtonIsAClearHundredPointSquare) {
    QVPObjectButton* made = QVPObjectButton::create(model(), nullptr);
    ASSERT_NE(made, nullptr);
    // Without an image the button is 100 x 100, with a fully opaque normal image and no selected
    // or disabled image.
    EXPECT_EQ(made->getContentSize(), engine::Size(100, 100));
    ASSERT_NE(made->getNormalImage(), nullptr);
    EXPECT_EQ(made->getNormalImage()->getDisplayedOpacity(), 255);
    EXPECT_EQ(made->getSelectedImage(), nullptr);
    EXPECT_EQ(made->getDisabledImage(), nullptr);
}

TEST_F(PlainButton, APictureGivesTheThreeLooksWithTintsWhereNoneIsGiven) {
    auto button = model();
    // A 40 x 20 picture sets the content size. The normal look stays white, and the missing
    // selected and disabled looks are tinted gray at 128 and 60.
    button->setImage(picture(40, 20));
    QVPObjectButton* made = QVPObjectButton::create(button, nullptr);
    EXPECT_EQ(made->getContentSize(), engine::Size(40, 20));
    ASSERT_NE(made->getSelectedImage(), nullptr);
    ASSERT_NE(made->getDisabledImage(), nullptr);
    EXPECT_EQ(made->getNormalImage()->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(made->getSelectedImage()->getColor(), engine::Color3B(128, 128, 128));
    EXPECT_EQ(made->getDisabledImage()->getColor(), engine::Color3B(60, 60, 60));

    // Giving a selected picture replaces the tint, so that look stays white.
    button->attributeAs<QVAttributeSprite>("Image Selected")->setSprite(picture(40, 20), true);
    QVPObjectButton* withPressedPicture = QVPObjectButton::create(button, nullptr);
    EXPECT_EQ(withPressedPicture->getSelectedImage()->getColor(), engine::Color3B(255, 255, 255));
}

// A switch at rest shows its state: the normal look while on, the pressed look
// while off, also when it comes back off on another screen; disabled, the
// disabled look.
TEST_F(PlainButton, ASwitchShowsItsPressedLookWhileOff) {
    auto model = registered<QVModelObjectButtonSwitch>("Music Switch");
    model->setStickToEdge(false);
    model->setImage(picture(40, 20));
    // Returns the visibility of the normal, selected and disabled looks as three digits, for
    // example 010 when only the pressed look shows.
    const auto shows = [](QVPObjectButton* button) {
        std::string looks;
        for (engine::Node* image : {button->getNormalImage(), button->getSelectedImage(), button->getDisabledImage()})
            looks += image->isVisible() ? "1" : "0";
        return looks;
    };
    auto* made = dynamic_cast<QVPObjectButtonSwitch*>(QVPObjectButton::create(model, nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(shows(made), "100") << "on";
    made->selected();
    EXPECT_EQ(shows(made), "010") << "pressed";
    made->unselected();
    ASSERT_FALSE(made->isOn());
    EXPECT_EQ(shows(made), "010") << "off";
    // A second button from the same model reads the saved off state.
    auto* again = dynamic_cast<QVPObjectButtonSwitch*>(QVPObjectButton::create(model, nullptr));
    EXPECT_EQ(shows(again), "010") << "still off on another screen";
    // When disabled, only the disabled look shows, whatever the on or off state.
    again->setEnabled(false);
    EXPECT_EQ(shows(again), "001");
    again->setEnabled(true);
    again->selected();
    again->unselected();
    ASSERT_TRUE(again->isOn());
    EXPECT_EQ(shows(again), "100") << "on again";
    switchStates().clear();
    QVPInputController::destroyInstance();
}

TEST_F(PlainButton, ItIsPlacedAsItsModelIsAtTheStart) {
    auto button = model();
    // Position, rotation, scale and autohide are all copied from the model when the button is
    // created.
    button->setPosition({120, 80});
    button->rotationAttribute()->setValue(30.0f, true);
    button->setScale({2.0f, 0.5f});
    button->autohideAttribute()->setValue(3.0f, true);
    QVPObjectButton* made = QVPObjectButton::create(button, nullptr);
    EXPECT_EQ(made->getPosition(), engine::Vec2(120, 80));
    EXPECT_FLOAT_EQ(made->getRotation(), 30.0f);
    EXPECT_FLOAT_EQ(made->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(made->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(made->autohideTime(), 3.0f);
    ASSERT_NE(made->model(), nullptr);

    // With stick to edge on, the position equals the model's edge-adjusted position for the
    // visible size.
    button->setStickToEdge(true);
    QVPObjectButton* stuck = QVPObjectButton::create(button, nullptr);
    EXPECT_EQ(stuck->getPosition(),
              button->getEdgeAdjustedPosition(0.0f, 0, engine::Director::getInstance()->getVisibleSize()));
}

TEST_F(PlainButton, AHiddenModelKeepsTheButtonHiddenWhateverItIsAsked) {
    auto button = model();
    QVPObjectButton* made = QVPObjectButton::create(button, nullptr);
    // setVisible records a wish that update applies later. The model's hidden flag wins over a
    // wish to be visible until the flag is cleared.
    made->setVisible(false);
    EXPECT_TRUE(made->isVisible()) << "a wish until the next update";
    made->update(0.0f);
    EXPECT_FALSE(made->isVisible());
    made->setVisible(true);
    button->hiddenAttribute()->setValue(true, true);
    made->update(0.0f);
    EXPECT_FALSE(made->isVisible());
    button->hiddenAttribute()->setValue(false, true);
    made->update(0.0f);
    EXPECT_TRUE(made->isVisible());
}

TEST_F(PlainButton, PressAndReleaseHandlersRunOnlyWhileEnabled) {
    QVPObjectButton* made = QVPObjectButton::create(model(), nullptr);
    std::vector<std::string> calls;
    made->setPressHandlers([&](QVPObjectButton*) { calls.push_back("press"); },
                           [&](QVPObjectButton*) { calls.push_back("release"); });
    made->selected();
    made->unselected();
    // After disabling, neither touch nor key presses run the handlers.
    made->setEnabled(false);
    made->selected();
    made->unselected();
    made->pressByKey();
    made->releaseByKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "release"}));
}

TEST_F(PlainButton, AKeyboardKeyBindsTheButtonForItsLifetime) {
    auto bound = model("Bound");
    bound->attributeAs<QVAttributeKey>("Keyboard Key")->setValue(65, true);
    auto unbound = model("Unbound");
    // A key value of -1 binds nothing, so no button is found under -1.
    unbound->attributeAs<QVAttributeKey>("Keyboard Key")->setValue(-1, true);
    QVPObjectButton* withKey = QVPObjectButton::create(bound, nullptr);
    // retain keeps the bound button alive past the pool. After release, clearing the pool frees
    // it, and the binding is expected to be gone.
    withKey->retain();
    QVPObjectButton::create(unbound, nullptr);
    EXPECT_EQ(QVPInputController::boundButtons(65), (std::vector<QVPObjectButton*>{withKey}));
    EXPECT_TRUE(QVPInputController::boundButtons(-1).empty());
    withKey->release();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_TRUE(QVPInputController::boundButtons(65).empty());
}

TEST_F(PlainButton, TheModelsTransformFollowsItsCurvesInTheButtonsTime) {
    auto button = model();
    button->setPosition({100, 100});
    QVPObjectButton* made = QVPObjectButton::create(button, nullptr);
    // The model moves after creation, and update takes the model's current position. time sums the
    // update steps, and restartAnimation sets it back to 0.
    button->setPosition({200, 150});
    made->update(0.5f);
    EXPECT_EQ(made->getPosition(), engine::Vec2(200, 150));
    EXPECT_FLOAT_EQ(made->time(), 0.5f);
    made->restartAnimation();
    EXPECT_EQ(made->time(), 0.0f);
}
