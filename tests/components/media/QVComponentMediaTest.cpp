/*
 * Checks the label, trail, sound, post-effects and particles components, each built from its model
 * in a SignalGraph on an asset entity. The media files they need are written by the helpers into
 * the test folder. Label cases cover where the label hangs, alignment and anchor texts, clamping,
 * and font texts that do not parse. Trail cases cover where the streak hangs, its sweep axis,
 * filtering, visibility decided before and after build, and removal along with its component.
 * Sound cases drive the Enable port and step the graph to follow the stop countdown, pausing and
 * muting; the last sections check a post effect with no pass, and a particle system's start, scale
 * and file name.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Mp3Writer.h"
#include "QVParticleEffectFiles.h"
#include "QVPixelFont.h"
#include "app/QVPSettingsController.h"
#include "app/QVSound.h"
#include "components/QVComponentLabel.h"
#include "components/QVComponentParticles.h"
#include "components/QVComponentPostEffects.h"
#include "components/QVComponentSound.h"
#include "components/QVComponentTrail.h"
#include "components/media/MediaTestSupport.h"
#include "engine/2d/Label.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/3d/BillBoard.h"
#include "engine/3d/MotionStreak3D.h"
#include "engine/3d/PUParticleSystem3D.h"
#include "engine/math/BlendFunc.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/effects/QVModelComponentParticles.h"
#include "model/components/effects/QVModelComponentPostEffects.h"
#include "model/components/events/QVModelComponentSound.h"
#include "model/components/input/QVModelComponentLabel.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Camera.h"
#include "model/components/logic/QVModelComponentTrail.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/media/QVModelFont.h"
#include "model/resources/media/QVModelSound.h"
#include "support/LogCapture.h"
#include "world3d/QVSprite3D.h"

namespace media_components_test {

// Passes true as the second argument, as every model setup in this file does.
void setText(QVModel& model, const std::string& name, const std::string& text) {
    model.attributeAs<QVAttributeStringList>(name)->setValue(text, true);
}

// --- Label ---

class LabelComponent : public MediaTest {
protected:
    // A label model with the text HI, enabled, whose Font attribute holds the given text.
    std::shared_ptr<QVModelComponentLabel> labelModel(SignalGraph& graph, const std::string& fontText) {
        auto model = graph.add<QVModelComponentLabel>("Label");
        model->attributeAs<QVAttributeString>("Text")->setValue("HI", true);
        setText(*model, "Font", fontText);
        model->attributeAs<QVAttributeBool>("Enabled")->setValue(true, true);
        return model;
    }
    // Registers a font, writes a pixel font file where the model looks for it, and returns the
    // font's id as decimal text, the form the Font attribute parses.
    std::string writtenFont() {
        auto font = registered<QVModelFont>("Pixels");
        QVPixelFont::writeFont(fileFor(font->fontPath()), 2);
        return std::to_string(font->id());
    }
};

// Which node the label must hang on.
enum class Carrier { Entity, Billboard, MeshNode };

struct LabelPlacementCase {
    const char* label;
    bool mode3D;
    const char* billboard;
    Carrier carrier;
};

class LabelPlacement : public LabelComponent, public ::testing::WithParamInterface<LabelPlacementCase> {};

TEST_P(LabelPlacement, HangsTheLabelOnWhatItsModelAsks) {
    const LabelPlacementCase& c = GetParam();
    QVScreenScene3D* world = runWorld(addScene("World"));
    ASSERT_NE(world, nullptr);
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = labelModel(graph, writtenFont());
    model->attributeAs<QVAttributeBool>("3D Mode")->setValue(c.mode3D, true);
    setText(*model, "Billboard Mode", c.billboard);
    graph.build(world);
    auto* component = graph.component<QVComponentLabel>("Label");
    ASSERT_NE(component->label(), nullptr) << c.label;
    engine::Node* parent = component->label()->getParent();
    switch (c.carrier) {
        case Carrier::Entity:
            EXPECT_EQ(parent, graph.entity()) << c.label;
            // A flat label has no 3D depth, so its depth stays at the largest float.
            EXPECT_EQ(component->depth(), std::numeric_limits<float>::max()) << c.label;
            break;
        case Carrier::Billboard: EXPECT_NE(dynamic_cast<engine::BillBoard*>(parent), nullptr) << c.label; break;
        case Carrier::MeshNode: EXPECT_NE(dynamic_cast<QVSprite3D*>(parent), nullptr) << c.label; break;
    }
    EXPECT_EQ(component->label()->getString(), "HI");
}

// A flat label ignores its billboard mode; a 3D label goes on a billboard, or on a mesh node when
// the mode is kNone.
INSTANTIATE_TEST_SUITE_P(Table, LabelPlacement,
                         ::testing::Values(LabelPlacementCase{"flat ignores the billboard", false, "kPoint", Carrier::Entity},
                                           LabelPlacementCase{"billboard", true, "kPoint", Carrier::Billboard},
                                           LabelPlacementCase{"in a mesh node", true, "kNone", Carrier::MeshNode}));

struct AlignmentCase {
    const char* horizontal;
    const char* vertical;
    engine::TextHAlignment expectedHorizontal;
    engine::TextVAlignment expectedVertical;
    engine::Vec2 anchor;
};

class LabelAlignment : public LabelComponent, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(LabelAlignment, AlignsAndAnchorsByItsModel) {
    const AlignmentCase& c = GetParam();
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = labelModel(graph, writtenFont());
    setText(*model, "Horizontal Alignment", c.horizontal);
    setText(*model, "Vertical Alignment", c.vertical);
    graph.build();
    engine::Label* label = graph.component<QVComponentLabel>("Label")->label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getHorizontalAlignment(), c.expectedHorizontal) << c.horizontal;
    EXPECT_EQ(label->getVerticalAlignment(), c.expectedVertical) << c.vertical;
    EXPECT_EQ(label->getAnchorPoint(), c.anchor) << c.horizontal << " " << c.vertical;
}

// Unknown or empty alignment texts fall back to centre, anchored at (0.5, 0.5); left/top anchors
// at (0, 1) and right/bottom at (1, 0).
INSTANTIATE_TEST_SUITE_P(
    Table, LabelAlignment,
    ::testing::Values(AlignmentCase{"kCCTextAlignmentLeft", "kCCTextAlignmentTop", engine::TextHAlignment::LEFT,
                                    engine::TextVAlignment::TOP, {0.0f, 1.0f}},
                      AlignmentCase{"kCCTextAlignmentRight", "kCCTextAlignmentBottom", engine::TextHAlignment::RIGHT,
                                    engine::TextVAlignment::BOTTOM, {1.0f, 0.0f}},
                      AlignmentCase{"kSomewhere", "", engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER,
                                    {0.5f, 0.5f}}));

TEST_F(LabelComponent, AlignTextClampsOnlyLeftAlignedLabels) {
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = labelModel(graph, writtenFont());
    setText(*model, "Horizontal Alignment", "kCCTextAlignmentLeft");
    setText(*model, "Vertical Alignment", "kCCTextAlignmentTop");
    graph.build();
    auto* component = graph.component<QVComponentLabel>("Label");
    // Width 2 and height 1 give position (−50, 25), which is −(2/2) × 50 and (1/2) × 50, and a
    // left-aligned label is clamped.
    component->alignText(2.0f, 1.0f);
    engine::Label* label = component->label();
    EXPECT_EQ(label->getOverflow(), engine::Label::Overflow::CLAMP);
    EXPECT_EQ(label->getPosition(), engine::Vec2(-50.0f, 25.0f));
}

TEST_F(LabelComponent, AFontTextThatDoesNotParseNamesNoFont) {
    const std::string id = writtenFont();
    // The id with a trailing or leading letter, an empty text, and 4294967296, one past the
    // largest 32-bit unsigned value, must each name no font.
    for (const std::string& text : {id + "x", std::string("x") + id, std::string(""), std::string("4294967296")}) {
        SignalGraph graph(SignalGraph::Host::AssetEntity);
        labelModel(graph, text);
        graph.build();
        auto* component = graph.component<QVComponentLabel>("Label");
        EXPECT_EQ(component->label(), nullptr) << "\"" << text << "\"";
        // Without a label, setText and alignText do nothing and the dimensions stay at zero.
        component->setText("ignored");
        component->alignText(1, 1);
        EXPECT_EQ(component->dimensions().size.width, 0.0f);
    }
}

// --- Trail ---

class TrailComponent : public MediaTest {
protected:
    // A trail model with Enabled on and no other attributes set.
    std::shared_ptr<QVModelComponentTrail> trailModel(SignalGraph& graph) {
        auto model = graph.add<QVModelComponentTrail>("Trail");
        model->attributeAs<QVAttributeBool>("Enabled")->setValue(true, true);
        return model;
    }
};

TEST_F(TrailComponent, HangsBesideTheEntityAndSweepsAcrossItsMotion) {
    QVScreenScene3D* world = runWorld(addScene("World"));
    ASSERT_NE(world, nullptr);
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    trailModel(graph);
    graph.build(world);
    engine::MotionStreak3D* streak = graph.component<QVComponentTrail>("Trail")->streak();
    ASSERT_NE(streak, nullptr);
    // The streak is a child of the world, which is the entity's parent, and not a child of the
    // entity.
    EXPECT_EQ(streak->getParent(), world) << "under the entity's parent";
    EXPECT_TRUE(streak->isVisible());
    EXPECT_EQ(streak->getBlendFunc(), engine::BlendFunc::ADDITIVE) << "no \"Blending\" text is additive";
    graph.step();
    EXPECT_EQ(streak->getSweepAxis(), engine::Vec3(0, 0, 0)) << "standing still";
    graph.entity()->setPosition3D(engine::Vec3(10, 0, 0));
    graph.step();
    // After a move of 10 along x, the sweep axis is the unit z axis, across the motion, and the
    // head sits at x = 10.
    EXPECT_NEAR(streak->getSweepAxis().x, 0.0f, 1e-5f);
    EXPECT_NEAR(streak->getSweepAxis().z, 1.0f, 1e-5f) << "across a move along x";
    EXPECT_NEAR(streak->getPosition3D().x, 10.0f, 1e-4f) << "the head follows the entity";
}

// A trail on the world camera takes the running world's image filtering.
class TrailFiltering : public TrailComponent, public ::testing::WithParamInterface<bool> {};

TEST_P(TrailFiltering, FollowsTheRunningWorldsImageFiltering) {
    const bool smooth = GetParam();
    QVScreenScene3D* world = runWorldFiltering(smooth);
    ASSERT_NE(world, nullptr);
    // The world is updated once before the graph is built.
    world->update(1.0f / 60.0f);
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    trailModel(graph);
    graph.build(world);
    engine::MotionStreak3D* streak = graph.component<QVComponentTrail>("Trail")->streak();
    ASSERT_NE(streak, nullptr);
    engine::Texture2D* texture = streak->getTexture();
    ASSERT_NE(texture, nullptr);
    // The texture is set opposite to the world's setting, so only a change made by a step can make
    // it match.
    if (smooth) texture->setAliasTexParameters();
    else texture->setAntiAliasTexParameters();

    streak->setCameraMask(static_cast<unsigned short>(engine::CameraFlag::DEFAULT), true);
    graph.step();
    EXPECT_EQ(texture->isAntialiased(), !smooth) << "a trail off the world camera keeps its filtering";
    streak->setCameraMask(static_cast<unsigned short>(engine::CameraFlag::USER1), true);
    graph.step();
    EXPECT_EQ(texture->isAntialiased(), smooth);
}

INSTANTIATE_TEST_SUITE_P(ImageFiltering, TrailFiltering, ::testing::Bool());

// The entity is built directly from an asset holding the trail model, and its streak is only made
// by initComponents, so a Bool can reach the component first.
TEST_F(TrailComponent, ABoolBeforeTheTrailExistsDecidesItsVisibility) {
    QVScreenScene3D* world = runWorld(addScene("World"));
    ASSERT_NE(world, nullptr);
    auto asset = registered<QVModelAssetObstacle>("Rocket");
    auto model = QVModel::makeModel<QVModelComponentTrail>("Trail");
    model->attributeAs<QVAttributeBool>("Enabled")->setValue(true, true);
    asset->appendChild(model);
    QVEntityAssetCc* entity = QVEntityAssetCc::create(QVModel::makeModel<QVModelEntityAsset>("Rocket", asset), world);
    world->addChild(entity);
    auto* trail = dynamic_cast<QVComponentTrail*>(entity->getComponentByName("Trail"));
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->streak(), nullptr);
    // A false that arrives before the streak exists must be stored and then applied when the
    // streak is made.
    trail->receiveBool(nullptr, model->attribute("Enabled"), false);
    entity->initComponents();
    ASSERT_NE(trail->streak(), nullptr);
    EXPECT_FALSE(trail->streak()->isVisible()) << "even with \"Enabled\" true and unconnected";
    // Takes the entity out of the running world before the test ends.
    entity->removeFromParent();
}

TEST_F(TrailComponent, AConnectedEnabledStartsHidden) {
    QVScreenScene3D* world = runWorld(addScene("World"));
    ASSERT_NE(world, nullptr);
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = trailModel(graph);
    // Connecting Enabled makes the streak start hidden until a true arrives.
    QVBaseAttribute* enabled = graph.drive(*model, "Enabled");
    graph.build(world);
    engine::MotionStreak3D* streak = graph.component<QVComponentTrail>("Trail")->streak();
    ASSERT_NE(streak, nullptr);
    EXPECT_FALSE(streak->isVisible());
    graph.sendBool(enabled, true);
    EXPECT_TRUE(streak->isVisible());
}

TEST_F(TrailComponent, ItsDestructorTakesTheTrailAway) {
    QVScreenScene3D* world = runWorld(addScene("World"));
    ASSERT_NE(world, nullptr);
    engine::MotionStreak3D* streak = nullptr;
    {
        SignalGraph graph(SignalGraph::Host::AssetEntity);
        trailModel(graph);
        graph.build(world);
        streak = graph.component<QVComponentTrail>("Trail")->streak();
        ASSERT_NE(streak, nullptr);
        // Retained so that the streak can still be inspected after the graph and its entity are
        // gone.
        streak->retain();
    }
    // The graph let go of its entity; the pool holds the last reference.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    // Clearing the pool destroys the entity and its trail component, and the component's
    // destructor takes the streak off its parent.
    EXPECT_EQ(streak->getParent(), nullptr);
    // Balances the retain above.
    streak->release();
}

// --- Sound ---

class SoundComponent : public MediaTest {
protected:
    // Unmutes effects, stops every sound, ends both audio engines and drains the main-thread queue
    // before the base teardown runs, so no sound or queued work reaches the next test.
    void TearDown() override {
        QVPSettingsController::getInstance()->muteEffects = false;
        QVSound::stopSounds(0, true);
        engine::AudioEngine::end();
        engine::SimpleAudioEngine::end();
        engine::MainThreadQueue::drain();
        MediaTest::TearDown();
    }
    // Writes a 2-second 440 Hz tone where the sound model looks for it, and sets Looped and
    // Overlapping.
    std::shared_ptr<QVModelComponentSound> soundModel(SignalGraph& graph, bool looped, bool overlapping) {
        auto sound = registered<QVModelSound>("Hum");
        Mp3Writer::writeTone(fileFor(sound->soundPath()), 2.0, 440.0);
        auto model = graph.add<QVModelComponentSound>("Sound");
        model->attributeAs<QVAttributeSound>("Sound")->setModel(sound);
        model->attributeAs<QVAttributeBool>("Looped")->setValue(looped, true);
        model->attributeAs<QVAttributeBool>("Overlapping")->setValue(overlapping, true);
        return model;
    }
};

TEST_F(SoundComponent, StopsThreeUpdatesAfterAFalseAndPausesALoop) {
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = soundModel(graph, true, false);
    QVBaseAttribute* enable = graph.drive(*model, "Enable");
    graph.build();
    auto* sound = graph.component<QVComponentSound>("Sound");
    graph.sendBool(enable, true);
    ASSERT_NE(sound->player(), nullptr);
    // The player carries the component's owner key.
    EXPECT_EQ(sound->player()->ownerKey(), QVComponentSound::kOwnerKey);
    graph.step();
    EXPECT_EQ(sound->player()->state(), QVSound::kPlaying);
    // After a false, two steps still play, and the third step pauses a looped sound instead of
    // stopping it.
    graph.sendBool(enable, false);
    graph.step(2);
    EXPECT_EQ(sound->player()->state(), QVSound::kPlaying);
    graph.step();
    EXPECT_EQ(sound->player()->state(), QVSound::kPaused);
    EXPECT_FALSE(sound->isPlaying()) << "a paused sound does not play";
    // A true after the pause resumes the same player on the next step.
    graph.sendBool(enable, true);
    graph.step();
    EXPECT_EQ(sound->player()->state(), QVSound::kPlaying) << "resumed";
    EXPECT_TRUE(sound->isPlaying());
}

TEST_F(SoundComponent, ATrueDuringTheCountdownCancelsTheStop) {
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = soundModel(graph, false, false);
    QVBaseAttribute* enable = graph.drive(*model, "Enable");
    graph.build();
    auto* sound = graph.component<QVComponentSound>("Sound");
    graph.sendBool(enable, true);
    graph.step();
    // One step into the countdown, a true cancels it, so four more steps still play; a fresh false
    // stops a one-shot after three steps.
    graph.sendBool(enable, false);
    graph.step();
    graph.sendBool(enable, true);
    graph.step(4);
    EXPECT_EQ(sound->player()->state(), QVSound::kPlaying);
    graph.sendBool(enable, false);
    graph.step(3);
    EXPECT_EQ(sound->player()->state(), QVSound::kStopped);
    EXPECT_FALSE(sound->isPlaying()) << "a stopped sound is not reported as playing";
}

TEST_F(SoundComponent, OverlappingOneShotsWithEffectsMutedLeaveNoPlayer) {
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = soundModel(graph, false, true);
    QVBaseAttribute* enable = graph.drive(*model, "Enable");
    graph.build();
    // With effects muted, overlapping one-shots must neither add to QVSound's list nor leave a
    // player behind.
    QVPSettingsController::getInstance()->muteEffects = true;
    const size_t before = QVSound::sounds().size();
    for (int shot = 0; shot < 3; ++shot) graph.sendBool(enable, true);
    EXPECT_EQ(QVSound::sounds().size(), before);
    EXPECT_EQ(graph.component<QVComponentSound>("Sound")->player(), nullptr);
}

TEST_F(SoundComponent, OnlyThePortNamedEnableCounts) {
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = soundModel(graph, false, false);
    // A second attribute called Enabled is made an input port, to show that only the port named
    // Enable starts the sound.
    auto* other = new QVAttribute("Enabled", model.get());
    other->setPortType(QVBaseAttribute::kInputPort, true);
    QVBaseAttribute* enabled = graph.drive(*model, "Enabled");
    graph.build();
    graph.sendBool(enabled, true);
    EXPECT_EQ(graph.component<QVComponentSound>("Sound")->player(), nullptr);
}

TEST_F(SoundComponent, AMissingSoundFileMakesNoPlayerAndIsLoggedOnce) {
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = soundModel(graph, false, false);
    // Deletes the tone file, so the sound cannot be found when Enable arrives.
    std::filesystem::remove(folder_.file(model->sound()->soundPath()));
    QVBaseAttribute* enable = graph.drive(*model, "Enable");
    graph.build();
    LogCapture log;
    graph.sendBool(enable, true);
    graph.sendBool(enable, true);
    graph.step();
    EXPECT_EQ(graph.component<QVComponentSound>("Sound")->player(), nullptr);
    int lines = 0;
    // Two trues and a step must produce the not-found line only once.
    for (const std::string& line : log.lines()) lines += line.find("cannot be found") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// --- Post effects ---

TEST_F(MediaTest, PostEffectsWithoutAPassChangeNothing) {
    QVScreenScene3D* world = runWorld(addScene("World"));
    ASSERT_NE(world, nullptr);
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = graph.add<QVModelComponentPostEffects>("Post Effects");
    QVBaseAttribute* enabled = graph.drive(*model, "Enabled");
    graph.build(world);
    // No pass is found in this world, so toggling Enabled must leave the render-pass count as it
    // was.
    EXPECT_EQ(QVComponentPostEffects::findPass(), nullptr);
    const size_t passes = world->renderPasses().size();
    graph.sendBool(enabled, true);
    graph.sendBool(enabled, false);
    EXPECT_EQ(world->renderPasses().size(), passes);
}

// --- Particles ---

class ParticlesComponent : public MediaTest {
protected:
    std::shared_ptr<QVModelComponentParticles> particlesModel(SignalGraph& graph, bool writeEffect) {
        auto model = graph.add<QVModelComponentParticles>("Particles");
        // Writes the effect files at the model's effect path, naming the material file
        // pu_example.material.
        if (writeEffect) QVParticleEffectFiles{}.write(folder_.file(model->effectPath()), "pu_example.material");
        return model;
    }
};

TEST_F(ParticlesComponent, StartsAtOnceWhateverEnabledSaysAndScalesByFifty) {
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = particlesModel(graph, true);
    // Enabled is false in the model and connected as a port, yet the system must be running once
    // it is built.
    model->attributeAs<QVAttributeBool>("Enabled")->setValue(false, true);
    QVBaseAttribute* enabled = graph.drive(*model, "Enabled");
    graph.build();
    engine::PUParticleSystem3D* system = graph.component<QVComponentParticles>("Particles")->particleSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getParent(), graph.entity());
    EXPECT_EQ(system->getState(), engine::PUParticleSystem3D::State::RUNNING);
    // The system is scaled by 50, like the mesh nodes on an entity.
    EXPECT_FLOAT_EQ(system->getScaleX(), 50.0f);
    EXPECT_FLOAT_EQ(system->getScaleZ(), 50.0f);
    // After build, Enabled signals stop the system and start it again.
    graph.sendBool(enabled, false);
    EXPECT_EQ(system->getState(), engine::PUParticleSystem3D::State::STOP);
    graph.sendBool(enabled, true);
    EXPECT_EQ(system->getState(), engine::PUParticleSystem3D::State::RUNNING);
}

TEST_F(ParticlesComponent, AMissingEffectFileLeavesNoSystem) {
    SignalGraph graph(SignalGraph::Host::AssetEntity);
    auto model = particlesModel(graph, false);
    QVBaseAttribute* enabled = graph.drive(*model, "Enabled");
    graph.build();
    EXPECT_EQ(graph.component<QVComponentParticles>("Particles")->particleSystem(), nullptr);
    // A signal that arrives with no system must not crash.
    graph.sendBool(enabled, true);
}

TEST(ParticlesModel, NamesItsEffectFileByTheUnsignedId) {
    auto model = QVModel::makeModel<QVModelComponentParticles>("Sparks");
    // 0x80000001 = 2147483649, printed as unsigned; as a signed 32-bit value it would be negative.
    model->setId(0x80000001u);
    EXPECT_EQ(model->effectPath(), "data/effects/QVModelComponentParticles_ID2147483649.pu");
}

}  // namespace media_components_test
