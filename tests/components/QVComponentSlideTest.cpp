/*
 * Exercises the slide component on test assets. A press of any control enables the slide, which
 * swaps the asset's body fixture for its own collision shape, stops physics and shows its
 * animation; a release puts all of this back. The fixture's helpers build slide and move component
 * models and read the resulting Box2D body back in points. Further tests cover a press that
 * arrives during a move, a move that takes over the fixture mid-slide, the owner dying, and the
 * slide sound depending on the slide shape being made.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AssetComponentTestSupport.h"
#include "Mp3Writer.h"
#include "app/QVSound.h"
#include "engine/audio/AudioEngine.h"
#include "components/QVComponentMove.h"
#include "components/QVComponentSlide.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/movement/QVModelComponentMove.h"
#include "model/components/movement/QVModelComponentSlide.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/references/QVAttributeShape.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/media/QVModelSound.h"
#include "model/resources/shapes/QVModelPolygon.h"
#include "objects/QVPAnimationObject.h"

namespace {

class QVComponentSlideTest : public AssetComponentTest {
protected:
    // Builds a polygon model holding one side-by-side box centred on the origin, so its half width
    // in points is side / 2.
    static std::shared_ptr<QVModelPolygon> square(float side) {
        auto polygon = QVModel::makeModel<QVModelPolygon>("Square");
        polygon->addDefaultShape({side, side}, engine::Vec2::ZERO);
        return polygon;
    }
    // A slide on any control, 20 points wide, with an animation.
    static std::shared_ptr<QVModelComponentSlide> slide(bool withShape = true) {
        auto model = QVModel::makeModel<QVModelComponentSlide>("Slide");
        model->attributeAs<QVAttributeStringList>("Event")->setValue("kEventButton", true);
        if (withShape) model->attributeAs<QVAttributeShape>("Collision Shape")->setModel(square(20.0f));
        model->attributeAs<QVAttributeAnimation>("Animation")->setModel(animationWithImage());
        return model;
    }
    // Builds a move component started by the given event. Its 60-point square (half width 30) can
    // be told apart from the slide's 20-point one (half width 10).
    static std::shared_ptr<QVModelComponentMove> move(const std::string& event) {
        auto model = QVModel::makeModel<QVModelComponentMove>("Move");
        model->attributeAs<QVAttributeStringList>("Event")->setValue(event, true);
        model->attributeAs<QVAttributeShape>("Collision Shape")->setModel(square(60.0f));
        model->attributeAs<QVAttributeAnimation>("Animation")->setModel(animationWithImage());
        return model;
    }
    // The half width of the body's first fixture in points; the count of its fixtures.
    static float halfWidth(const b2Body* body) {
        // Assumes the body has at least one fixture and that the first is a polygon; for the
        // centred squares built here, the largest vertex x is the half width.
        auto* shape = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
        float extent = 0.0f;
        for (int i = 0; i < shape->m_count; ++i) extent = std::max(extent, shape->m_vertices[i].x);
        // Divides by 0.05 to turn body units back into points: a 20-point square gives vertex x
        // 0.5, and 0.5 / 0.05 = 10.
        return extent / 0.05f;
    }
    static int fixtureCount(const b2Body* body) {
        int count = 0;
        // Walks the fixture list to its null end, so a fixture left behind by a slide or move
        // shows as a count above one.
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) ++count;
        return count;
    }
};

}  // namespace

TEST_F(QVComponentSlideTest, HoldingAControlSlidesWithTheSlideShapeAndAnimation) {
    TestAsset* asset = assetWith({slide()});
    auto* component = componentOf<QVComponentSlide>(asset);
    engine::Node* any = control("Anything");
    // The slide reacts within the press itself: before any frame runs, it is enabled, physics is
    // off and the body's first fixture is the slide's 20-point square.
    press(any);
    EXPECT_TRUE(component->isEnabled());
    EXPECT_FALSE(asset->isPhysicsActive());
    EXPECT_FLOAT_EQ(halfWidth(asset->body()), 10.0f);
    EXPECT_EQ(asset->body()->GetFixtureList(), component->slideFixture());
    // The animation only shows after a frame has run.
    frames(asset);
    EXPECT_TRUE(component->animation()->isVisible());
    release(any);
    // Ending the slide takes a frame after the release. Afterwards the asset's own shape (half
    // width 20) is the only fixture, so the slide fixture was removed rather than left beside it.
    frames(asset);
    EXPECT_FALSE(component->isEnabled());
    EXPECT_TRUE(asset->isPhysicsActive());
    EXPECT_FALSE(component->animation()->isVisible());
    EXPECT_FLOAT_EQ(halfWidth(asset->body()), 20.0f) << "the asset's own shape is back";
    EXPECT_EQ(fixtureCount(asset->body()), 1);
    // A second release with nothing held must not leave a pending slide request.
    release(any);
    EXPECT_FALSE(component->isSlideWanted());
}

TEST_F(QVComponentSlideTest, APressDuringAMoveWaitsForTheMoveToEnd) {
    // The move comes first and starts on the start event, so it is already running when the
    // control is pressed.
    TestAsset* asset = assetWith({move("kEventStart"), slide()});
    auto* moving = componentOf<QVComponentMove>(asset, 0);
    auto* sliding = componentOf<QVComponentSlide>(asset, 1);
    frames(asset);
    ASSERT_TRUE(moving->isEnabled());
    press(control("Anything"));
    // Three frames of waiting show the press is kept as a wanted slide, instead of being dropped
    // or run over the move.
    frames(asset, 3);
    EXPECT_FALSE(sliding->isEnabled());
    EXPECT_TRUE(sliding->isSlideWanted());
    // One frame after the move ends, the pending slide starts with its own shape.
    moving->setEnabled(false);
    frames(asset);
    EXPECT_TRUE(sliding->isEnabled());
    EXPECT_FLOAT_EQ(halfWidth(asset->body()), 10.0f);
}

TEST_F(QVComponentSlideTest, AMoveStartedDuringASlideTakesTheFixtureOnceAndTheSlideForgetsIt) {
    // The slide starts at once on the press. The move listens for the Dash button and starts on
    // the next frame, replacing the slide's fixture with its own 60-point square.
    TestAsset* asset = assetWith({slide(), move("kButton-Dash-0")});
    auto* sliding = componentOf<QVComponentSlide>(asset, 0);
    auto* moving = componentOf<QVComponentMove>(asset, 1);
    engine::Node* dash = control("Dash");
    press(dash);
    ASSERT_TRUE(sliding->isEnabled());
    frames(asset);
    ASSERT_TRUE(moving->isEnabled());
    EXPECT_FLOAT_EQ(halfWidth(asset->body()), 30.0f) << "the Move's shape replaced the slide's";
    // The release ends the slide without touching the move's fixture: the slide forgets its
    // fixture, and the body keeps one fixture of half width 30.
    release(dash);
    EXPECT_FALSE(sliding->isEnabled());
    EXPECT_EQ(sliding->slideFixture(), nullptr);
    EXPECT_EQ(fixtureCount(asset->body()), 1);
    EXPECT_FLOAT_EQ(halfWidth(asset->body()), 30.0f);
    // The asset's own shape, half width 20, is only put back when the move ends on the next frame.
    frames(asset);
    EXPECT_FALSE(moving->isEnabled());
    EXPECT_EQ(fixtureCount(asset->body()), 1);
    EXPECT_FLOAT_EQ(halfWidth(asset->body()), 20.0f);
}

TEST_F(QVComponentSlideTest, TheOwnersDeathEndsTheSlideWithoutRestoringTheShape) {
    TestAsset* asset = assetWith({slide()});
    auto* component = componentOf<QVComponentSlide>(asset);
    press(control("Anything"));
    // Entering the dying state ends the slide at once and clears the request and the animation,
    // but the body keeps the slide's square, half width 10.
    asset->setState(QVPObject::kDying);
    EXPECT_FALSE(component->isEnabled());
    EXPECT_FALSE(component->isSlideWanted());
    EXPECT_FALSE(component->animation()->isVisible());
    EXPECT_FLOAT_EQ(halfWidth(asset->body()), 10.0f);
    // Presses after death are ignored, so no slide becomes wanted.
    press(control("Again"));
    EXPECT_FALSE(component->isSlideWanted()) << "a dying owner does not slide";
}

TEST_F(QVComponentSlideTest, TheSlideSoundPlaysOnlyWhenTheSlideShapeIsMade) {
    // Runs the same check with and without a collision shape; without one the slide still runs but
    // makes no slide shape, so no sound plays.
    for (const bool withShape : {true, false}) {
        SCOPED_TRACE(withShape ? "with a slide shape" : "without one");
        auto sound = QVModel::makeModel<QVModelSound>("Whoosh");
        // Creates the folder first, then writes a one-second 440 Hz tone where the sound model
        // expects its file, so the player has real audio to load.
        std::filesystem::create_directories(std::filesystem::path(sound->soundPath()).parent_path());
        Mp3Writer::writeTone(sound->soundPath(), 1.0, 440.0);
        auto model = slide(withShape);
        model->attributeAs<QVAttributeSound>("Slide Sound")->setModel(sound);
        TestAsset* asset = assetWith({model});
        auto* component = componentOf<QVComponentSlide>(asset);
        ASSERT_NE(component->soundPlayer(), nullptr);
        engine::Node* any = control("Anything");
        press(any);
        EXPECT_TRUE(component->isEnabled()) << "the slide runs either way";
        EXPECT_EQ(component->soundPlayer()->state() == QVSound::kPlaying, withShape);
        release(any);
        EXPECT_NE(component->soundPlayer()->state(), QVSound::kPlaying) << "a slide's end stops its sound";
    }
    // Shuts the audio engine down once both passes are done.
    engine::AudioEngine::end();
}
