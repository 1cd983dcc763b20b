/*
 * Checks how single component models behave once built: how a state component turns its stored
 * names into pairs of input and output ports, how random draws stay inside value ± variance, and
 * how text attributes become numbers or models looked up by id. It also covers reference
 * attributes, adopted meshes, placeholder shapes, group clones and tile pairs. Tests that resolve
 * ids use the Registered fixture, whose add() puts each model into the shared controller; the
 * others only build models with make(). Records are written into a msgpack map, passed through a
 * buffer and read back with unpack, with the object handle held by the test until the read is
 * done.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/QVRandom.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeSize.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeUInt.h"
#include "model/components/ComponentTestSupport.h"
#include "model/components/QVModelComponentGroup.h"
#include "model/components/QVModelComponentScriptedGenerator.h"
#include "model/components/QVModelComponentTileMap.h"
#include "model/components/QVModelComponentTileSheet.h"
#include "model/components/animation/QVModelComponentAnimation.h"
#include "model/components/animation/QVModelComponentAnimation3D.h"
#include "model/components/animation/QVModelComponentKeyframeAnimation.h"
#include "model/components/animation/QVModelComponentSubScene.h"
#include "model/components/effects/QVModelComponentParticles.h"
#include "model/components/effects/QVModelComponentPostEffects.h"
#include "model/components/events/QVModelComponentEvent.h"
#include "model/components/events/QVModelComponentGotoEvent.h"
#include "model/components/events/QVModelComponentTriggerBrainEvent.h"
#include "model/components/gameplay/QVModelComponentDamage.h"
#include "model/components/gameplay/QVModelComponentSpawner.h"
#include "model/components/gameplay/QVModelComponentState.h"
#include "model/components/input/QVModelComponentLabel.h"
#include "model/components/input/QVModelComponentMouseButton.h"
#include "model/components/logic/QVModelComponentAnimationCurve.h"
#include "model/components/logic/QVModelComponentTimer.h"
#include "model/components/movement/QVModelComponentIsoJump.h"
#include "model/components/movement/QVModelComponentMotor.h"
#include "model/components/movement/QVModelComponentMove.h"
#include "model/references/QVAttributeKeyframeAnimation.h"
#include "model/references/QVAttributeMesh.h"
#include "model/references/QVAttributeShape.h"
#include "model/references/QVAttributeSprite.h"
#include "model/references/QVAttributeSubScene.h"
#include "model/resources/QVModelSubScene.h"
#include "model/resources/assets/QVModelAsset.h"
#include "model/resources/media/QVModelFont.h"
#include "model/resources/media/QVModelKeyframeAnimation.h"
#include "model/resources/media/QVModelMesh.h"
#include "model/resources/media/QVModelSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "model/resources/shapes/QVModelPolygon.h"
#include "support/ControllerTest.h"
#include "support/LogCapture.h"

namespace {

// Models registered with the controller for one test.
class Registered : public ControllerTest {
protected:
    // Builds a model with make and registers it with the shared controller, so components whose
    // attributes hold an id can resolve it to this model.
    template <class T>
    std::shared_ptr<T> add() {
        auto model = make<T>();
        QVModelController::shared()->addModel(model);
        return model;
    }
};

// --- State ---

std::vector<std::string> portKinds(const QVModel& model) {
    // Lists the direction of each port in attribute order. It leaves out the base Self port and
    // any attribute whose connection type is 0; type 1 reads as "in" and any other non-zero type
    // as "out". A state with three names gives six entries, alternating in and out.
    std::vector<std::string> kinds;
    for (const QVBaseAttribute* attribute : model.attributes())
        if (attribute->name() != "Self" && attribute->connectionType() != 0)
            kinds.push_back(attribute->connectionType() == 1 ? "in" : "out");
    return kinds;
}

// Loads a state component the way a saved record would. It registers the keys the model reads,
// writes the names as the "states" string array of a msgpack map, passes the map through a buffer
// and unpacks it, so the ports are built by the load path.
std::shared_ptr<QVModelComponentState> readStates(const std::vector<std::string>& names) {
    auto state = make<QVModelComponentState>();
    installKeysFor(*state);
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    written.setStringArray("states", names);
    // throughBuffer fills this handle, and it stays in scope until unpack has returned.
    msgpack::object_handle keep;
    state->unpack(throughBuffer(written, keep));
    return state;
}

// Each name becomes an input port followed by a numbered output O1, O2, O3. The empty second name
// is replaced by "State" plus its 1-based position, so entry 2 becomes State2. states() pairs each
// input with its output in the same order.
TEST(StateModel, BuildsAPairOfPortsPerStateOfTheRecord) {
    auto state = readStates({"Walk", "", "Run"});
    EXPECT_EQ(attributeNames(*state),
              (std::vector<std::string>{"Name", "Self", "Walk", "O1", "State2", "O2", "Run", "O3"}));
    EXPECT_EQ(portKinds(*state), (std::vector<std::string>{"in", "out", "in", "out", "in", "out"}));
    ASSERT_EQ(state->states().size(), 3u);
    EXPECT_EQ(state->states()[1].first->name(), "State2");
    EXPECT_EQ(state->states()[1].second->name(), "O2");
}

// The generated name, not the empty text that was read, is what pack writes back, so a second load
// gives the same port names.
TEST(StateModel, WritesTheNamesOfItsInputs) {
    auto state = readStates({"Walk", "", "Run"});
    installKeysFor(*state);
    PackedRecord record;
    packRecord(*state, record);
    std::vector<std::string> names;
    ASSERT_TRUE(record.map.getStringArray("states", names));
    EXPECT_EQ(names, (std::vector<std::string>{"Walk", "State2", "Run"}));
}

// Trace: the first "A" is accepted with O1; the second "A" and "Self" clash and are skipped; "O3"
// is accepted as the second state and gets output O2. "B" would be third and get O3, already the
// name of a state, so it is skipped too. Outputs are numbered by the count of accepted states,
// leaving two states and one log line per skipped name.
TEST(StateModel, SkipsNamesThatClashWithAnAttributeWithALogLine) {
    LogCapture log;
    // "A" twice; "Self" is the base's port; "B" would get the output O3, which a state took.
    auto state = readStates({"A", "A", "Self", "O3", "B"});
    EXPECT_EQ(attributeNames(*state), (std::vector<std::string>{"Name", "Self", "A", "O1", "O3", "O2"}));
    EXPECT_EQ(state->states().size(), 2u);
    EXPECT_EQ(log.lines().size(), 3u);
}

// "O2" is accepted first with output O1. "Run" would then get output O2, already taken by that
// input, so it is skipped with a log line, and unpack still returns with the one state built.
TEST(StateModel, AStateNamedLikeALaterOutputDoesNotStopTheLoad) {
    LogCapture log;
    auto state = readStates({"O2", "Run"});
    EXPECT_EQ(attributeNames(*state), (std::vector<std::string>{"Name", "Self", "O2", "O1"}));
    EXPECT_EQ(state->states().size(), 1u);
    EXPECT_FALSE(log.lines().empty());
}

// The copy's pairs point at the copy's own attributes, the same objects attribute() returns by
// name on the copy, not at the source's.
TEST(StateModel, ACloneKeepsPairsOfItsOwnPorts) {
    auto state = readStates({"Walk", "Run"});
    auto copy = std::static_pointer_cast<QVModelComponentState>(state->clone(false, false));
    ASSERT_EQ(copy->states().size(), 2u);
    EXPECT_EQ(copy->states()[1].first, copy->attribute("Run"));
    EXPECT_EQ(copy->states()[1].second, copy->attribute("O2"));
}

// Removing O1 takes the whole Walk pair out of states(), leaving Run as the only pair, while the
// Walk input itself stays an attribute of the model.
TEST(StateModel, RemovingAnOutputDropsTheWholePair) {
    auto state = readStates({"Walk", "Run"});
    QVBaseAttribute* output = state->attribute("O1");
    state->removeAttribute(output);
    delete output;
    ASSERT_EQ(state->states().size(), 1u);
    EXPECT_EQ(state->states()[0].first->name(), "Run");
    EXPECT_NE(state->attribute("Walk"), nullptr);
}

// A bool input port added through addAttribute rather than a load is still paired, but with a null
// output; anything walking states() has to allow a null second member.
TEST(StateModel, PairsABoolPortAddedByOtherMeans) {
    auto state = readStates({"Walk"});
    auto* extra = new QVAttributeBool("Jump", nullptr);
    extra->setPortType(QVBaseAttribute::kInputPort, true);
    state->addAttribute(extra);
    ASSERT_EQ(state->states().size(), 2u);
    EXPECT_EQ(state->states()[1].first, extra);
    EXPECT_EQ(state->states()[1].second, nullptr);
}

// --- Random ranges ---

TEST(RandomRanges, SpawnRateStaysWithinValuePlusOrMinusItsVariance) {
    // The seed is fixed so the draws repeat between runs. With the default Spawn Rate of 1 and a
    // variance of 0.5, every draw must lie in [0.5, 1.5]. The starting extremes 2 and 0 lie
    // outside that range, so the first draw replaces both. After 20000 draws the extremes must
    // also come within 0.1 of each bound, showing the whole range is reached.
    QVRandom::seed(1);
    auto spawner = make<QVModelComponentSpawner>();
    auto* rate = spawner->attributeAs<QVAttributeFloat>("Spawn Rate");
    rate->setVariableValue(0.5f);
    float lowest = 2.0f, highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float drawn = spawner->randomizedSpawnRate();
        lowest = std::min(lowest, drawn);
        highest = std::max(highest, drawn);
    }
    EXPECT_GE(lowest, 0.5f);
    EXPECT_LE(highest, 1.5f);
    EXPECT_LT(lowest, 0.6f);
    EXPECT_GT(highest, 1.4f);
}

// The first draw comes before this test sets a variance and must already lie in [1.5, 2.5]. From
// the second draw on the variance is 0.5, so draws span 2 ± 0.5. Setting the variance back to 0
// makes timer() return exactly the value 2.
TEST(RandomRanges, TimerStaysWithinValuePlusOrMinusItsVariance) {
    QVRandom::seed(7);
    auto timer = make<QVModelComponentTimer>();
    auto* period = timer->attributeAs<QVAttributeFloat>("Timer");
    period->setValue(2.0f);
    for (int i = 0; i < 20000; ++i) {
        const float drawn = timer->timer();
        ASSERT_GE(drawn, 1.5f);
        ASSERT_LE(drawn, 2.5f);
        period->setVariableValue(0.5f);
    }
    period->setVariableValue(0.0f);
    EXPECT_EQ(timer->timer(), 2.0f);
}

// --- Small conversions ---

TEST(ComponentNumbers, DamageTruncatesTowardZero) {
    // The float Damage becomes an int by truncation toward zero: 2.9 gives 2 and -2.9 gives -2,
    // not -3.
    auto damage = make<QVModelComponentDamage>();
    damage->attributeAs<QVAttributeFloat>("Damage")->setValue(2.9f);
    EXPECT_EQ(damage->damage(), 2);
    damage->attributeAs<QVAttributeFloat>("Damage")->setValue(-2.9f);
    EXPECT_EQ(damage->damage(), -2);
}

// The result is the leading integer of the text. Leading spaces are skipped, a sign is allowed and
// reading stops at the first non-digit, so " 7x" gives 7 and "-3" gives -3. Text with no leading
// digits, such as "" or "kAll", gives 0. The mouse button list reads the same way, "2 right"
// giving 2.
TEST(ComponentNumbers, AffectedAssetAndMouseButtonReadTheLeadingNumber) {
    auto motor = make<QVModelComponentMotor>();
    auto* asset = motor->attributeAs<QVAttributeStringList>("Affected asset");
    const std::pair<const char*, int> cases[] = {{"12", 12}, {"", 0}, {"kAll", 0}, {" 7x", 7}, {"-3", -3}};
    for (const auto& [text, number] : cases) {
        asset->setValue(text);
        EXPECT_EQ(motor->affectedAsset(), number) << text;
    }
    auto mouse = make<QVModelComponentMouseButton>();
    mouse->attributeAs<QVAttributeStringList>("Mouse Buttons")->setValue("2 right");
    EXPECT_EQ(mouse->mouseButton(), 2);
}

// No attribute is changed, so this is the duration derived from the default Duration attribute,
// returned in seconds.
TEST(ComponentNumbers, AnimationCurveDurationIsInSeconds) {
    auto curve = make<QVModelComponentAnimationCurve>();
    EXPECT_FLOAT_EQ(curve->duration(), 3.3333333f);
}

// Only the exact texts "kPoint" and "kPlane" map to modes 1 and 2. A different case, a missing
// prefix, a trailing space or empty text all give 0. Label and Animation get the same texts and
// must agree on every one.
TEST(ComponentNumbers, BillboardModesAreExactTexts) {
    auto label = make<QVModelComponentLabel>();
    auto animation = make<QVModelComponentAnimation>();
    const std::pair<const char*, int> cases[] = {{"kPoint", 1}, {"kPlane", 2}, {"", 0}, {"Point", 0}, {"kpoint", 0}, {"kPoint ", 0}};
    for (const auto& [text, mode] : cases) {
        label->attributeAs<QVAttributeStringList>("Billboard Mode")->setValue(text);
        animation->attributeAs<QVAttributeStringList>("Billboard Mode")->setValue(text);
        EXPECT_EQ(label->billboardMode(), mode) << text;
        EXPECT_EQ(animation->billboardMode(), mode) << text;
    }
}

// A fresh Move reports none of its velocities as set. Clearing the empty flag on Linear Velocity
// is enough for its X part to count as set, with no value written.
TEST(ComponentNumbers, MoveVelocitiesStartUnset) {
    auto move = make<QVModelComponentMove>();
    EXPECT_FALSE(move->hasLinearVelocityX());
    EXPECT_FALSE(move->hasLinearVelocityY());
    EXPECT_FALSE(move->hasAngularVelocity());
    move->attributeAs<QVAttributePoint>("Linear Velocity")->setEmpty(false);
    EXPECT_TRUE(move->hasLinearVelocityX());
}

// --- References resolved through the controller ---

class ComponentLookUps : public Registered {};

// The font is found through the controller from the leading id of the Font text, here " <id>abc".
// An id that belongs to a sprite gives nullptr, as does text without a leading number, so the id
// must both resolve and name a font model.
TEST_F(ComponentLookUps, LabelFontIsTheFontModelOfTheLeadingId) {
    auto font = add<QVModelFont>();
    auto sprite = add<QVModelSprite>();
    auto label = make<QVModelComponentLabel>();
    auto* text = label->attributeAs<QVAttributeStringList>("Font");
    text->setValue(" " + std::to_string(font->id()) + "abc");
    EXPECT_EQ(label->font(), font);
    text->setValue(std::to_string(sprite->id()));
    EXPECT_EQ(label->font(), nullptr);
    text->setValue("abc");
    EXPECT_EQ(label->font(), nullptr);
}

// The same checks run for a trigger and for a Goto event reached through its trigger base pointer.
// Only the id of a registered asset model gives a model. A sprite's id, 0, a negative number,
// empty text and 99999999999 all give nullptr; the last is past the largest 32-bit unsigned value,
// 4294967295.
TEST_F(ComponentLookUps, TriggerAssetIsAnAssetModelOfAPositiveId) {
    auto asset = add<QVModelAsset>();
    auto sprite = add<QVModelSprite>();
    for (auto trigger : {make<QVModelComponentTriggerBrainEvent>(), std::static_pointer_cast<QVModelComponentTriggerBrainEvent>(make<QVModelComponentGotoEvent>())}) {
        auto* text = trigger->attributeAs<QVAttributeStringList>("Asset");
        text->setValue(std::to_string(asset->id()));
        EXPECT_EQ(trigger->asset(), asset);
        text->setValue(std::to_string(sprite->id()));
        EXPECT_EQ(trigger->asset(), nullptr);
        for (const char* none : {"0", "-3", "", "99999999999"}) {
            text->setValue(none);
            EXPECT_EQ(trigger->asset(), nullptr) << none;
        }
    }
}

// A Goto event passes isKindOf for the trigger type, so it fits wherever a trigger is expected,
// yet its own typeId differs, so matching on the exact type still tells the two apart.
TEST(GotoEventModel, IsAKindOfTriggerWithATypeOfItsOwn) {
    auto gotoEvent = make<QVModelComponentGotoEvent>();
    EXPECT_TRUE(gotoEvent->isKindOf(QVModelComponentTriggerBrainEvent::staticTypeId()));
    EXPECT_NE(gotoEvent->typeId(), QVModelComponentTriggerBrainEvent::staticTypeId());
}

// --- Game event ---

TEST(EventModel, RegistersItsNavigationKeyOnlyWhileMenuJumpIsLinked) {
    // The navigation key is "qv-nav_" followed by the event's name. registerKeys adds it only once
    // Menu Jump has an incoming link: the first call, with Menu Jump unlinked, adds nothing, and
    // the call after the link is made does. keyOf scans every registered key name for it.
    auto event = make<QVModelComponentEvent>();
    event->setName("Finish");
    event->registerKeys();
    const auto keyOf = [] {
        for (const auto& name : registeredKeyNames())
            if (name == "qv-nav_Finish") return true;
        return false;
    };
    EXPECT_FALSE(keyOf());
    auto sender = make<QVModelComponentEvent>();
    // An output port on another model, linked to Menu Jump, is what makes Menu Jump count as
    // linked; the port's direction is set before connect.
    auto* out = new QVAttribute("Go", sender.get());
    out->setPortType(QVBaseAttribute::kOutputPort, true);
    out->connect(event->attribute("Menu Jump"), true);
    event->registerKeys();
    EXPECT_TRUE(keyOf());
}

// written holds what pack made from a default event, whose pause flag is false. Adding a "Puase
// Current World" entry set to true is enough for the read model to pause, so that entry takes
// precedence on load. The second half checks that a record holding only "Pause Current World"
// still reads back true.
TEST(EventModel, TheMisspeltPauseEntryWins) {
    auto event = make<QVModelComponentEvent>();
    installKeysFor(*event, {"Puase Current World"});
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    event->pack(written);
    QVMessagePackMap legacy(zone);
    legacy.setBool("value", true);
    written.setMap("Puase Current World", legacy);
    msgpack::object_handle keep;
    auto read = make<QVModelComponentEvent>();
    read->unpack(throughBuffer(written, keep));
    EXPECT_TRUE(read->pauseCurrentWorld());

    auto plain = make<QVModelComponentEvent>();
    plain->attributeAs<QVAttributeBool>("Pause Current World")->setValue(true);
    PackedRecord record;
    packRecord(*plain, record);
    auto readPlain = make<QVModelComponentEvent>();
    readPlain->unpack(record.map);
    EXPECT_TRUE(readPlain->pauseCurrentWorld());
}

// --- Particles and post effects ---

TEST(ParticlesModel, NamesItsEffectFileAfterItsId) {
    // The effect file path is built from the model's id, e.g. id 5 gives
    // "data/effects/QVModelComponentParticles_ID5.pu". The model also counts as a kind of the base
    // particles type.
    auto particles = make<QVModelComponentParticles>();
    EXPECT_EQ(particles->effectPath(), "data/effects/QVModelComponentParticles_ID" + std::to_string(particles->id()) + ".pu");
    EXPECT_TRUE(particles->isKindOf(QVBaseModelComponentParticles::staticTypeId()));
}

// The script survives pack and unpack unchanged. The record is then reused for a model with no
// script. getString must find a "script" entry and overwrite the "unchanged" text with empty text,
// so pack writes the key even when the script is empty.
TEST(ParticlesModel, CarriesItsScriptThroughTheRecord) {
    auto particles = make<QVModelComponentParticles>();
    particles->setScript("system example {}");
    installKeysFor(*particles);
    PackedRecord record;
    packRecord(*particles, record);
    auto read = make<QVModelComponentParticles>();
    read->unpack(record.map);
    EXPECT_EQ(read->script(), "system example {}");

    auto empty = make<QVModelComponentParticles>();
    packRecord(*empty, record);
    std::string script = "unchanged";
    ASSERT_TRUE(record.map.getString("script", script));
    EXPECT_EQ(script, "");
}

// startsEnabled needs Enabled set to true and no incoming link on Enabled. Once an output port on
// another model is connected to it, the stored true no longer makes it start enabled.
TEST(PostEffectsModel, StartsEnabledOnlyWhenSetAndUnlinked) {
    auto effects = make<QVModelComponentPostEffects>();
    auto* enabled = effects->attributeAs<QVAttributeBool>("Enabled");
    EXPECT_FALSE(effects->startsEnabled());
    enabled->setValue(true);
    EXPECT_TRUE(effects->startsEnabled());
    auto sender = make<QVModelComponentEvent>();
    auto* out = new QVAttribute("Go", sender.get());
    out->setPortType(QVBaseAttribute::kOutputPort, true);
    out->connect(enabled, true);
    EXPECT_FALSE(effects->startsEnabled());
}

// --- Sub-scene and keyframe animation references ---

class ReferenceAttributes : public Registered {
protected:
    // Builds the connection record a reference attribute reads: a map whose "value" entry is the
    // referenced model's id.
    static QVMessagePackMap valueRecord(msgpack::zone& zone, std::uint32_t id) {
        QVMessagePackMap map(zone);
        map.setUInt("value", id);
        return map;
    }
};

// The Scene reference resolves an id only to a sub-scene; a keyframe animation's id leaves it
// null. Resolving adds the attribute to the sub-scene's referencingAttributes. An empty record
// removes it again, and so does destroying the component, so the list does not keep an attribute
// after its component is gone.
TEST_F(ReferenceAttributes, SceneRefersOnlyToSubScenes) {
    installKeys({"value"});
    auto subScene = add<QVModelSubScene>();
    auto keyframes = add<QVModelKeyframeAnimation>();
    auto model = make<QVModelComponentSubScene>();
    auto* scene = model->attributeAs<QVAttributeSubScene>("Scene");
    msgpack::zone zone;
    scene->unpackConnections(valueRecord(zone, keyframes->id()));
    EXPECT_EQ(scene->model(), nullptr);
    scene->unpackConnections(valueRecord(zone, subScene->id()));
    EXPECT_EQ(model->scene(), subScene);
    EXPECT_EQ(subScene->referencingAttributes().size(), 1u);
    scene->unpackConnections(QVMessagePackMap(zone));
    EXPECT_EQ(scene->model(), nullptr);
    EXPECT_TRUE(subScene->referencingAttributes().empty());

    scene->unpackConnections(valueRecord(zone, subScene->id()));
    model.reset();
    EXPECT_TRUE(subScene->referencingAttributes().empty());
}

// The mirror case: the Animation reference ignores a sub-scene's id and accepts only a keyframe
// animation's id.
TEST_F(ReferenceAttributes, AnimationRefersOnlyToKeyframeAnimations) {
    installKeys({"value"});
    auto subScene = add<QVModelSubScene>();
    auto keyframes = add<QVModelKeyframeAnimation>();
    auto model = make<QVModelComponentKeyframeAnimation>();
    auto* animation = model->attributeAs<QVAttributeKeyframeAnimation>("Animation");
    msgpack::zone zone;
    animation->unpackConnections(valueRecord(zone, subScene->id()));
    EXPECT_EQ(model->animation(), nullptr);
    animation->unpackConnections(valueRecord(zone, keyframes->id()));
    EXPECT_EQ(model->animation(), keyframes);
}

// A negative Transition Time reads as 0, the attribute's lower bound. startsPlaying follows Play:
// false by default, true once Play is set while unlinked.
TEST(KeyframeAnimationModel, TransitionTimeIsNeverNegativeAndPlayStartsOnlyUnlinked) {
    auto model = make<QVModelComponentKeyframeAnimation>();
    model->attributeAs<QVAttributeFloat>("Transition Time")->setValue(-1.0f);
    EXPECT_EQ(model->transitionTime(), 0.0f);
    EXPECT_FALSE(model->startsPlaying());
    model->attributeAs<QVAttributeBool>("Play")->setValue(true);
    EXPECT_TRUE(model->startsPlaying());
}

// --- Mesh adoption and placeholder shapes ---

TEST(Animation3DModel, AdoptsItsFirstMeshChild) {
    // With no Mesh entry in the record, unpackConnections takes the first mesh child as the mesh,
    // skipping the polygon before it. It removes that mesh from the children, leaving two, the
    // second of which is the second mesh.
    auto model = make<QVModelComponentAnimation3D>();
    auto first = make<QVModelMesh>();
    auto second = make<QVModelMesh>();
    model->appendChild(make<QVModelPolygon>());
    model->appendChild(first);
    model->appendChild(second);
    installKeysFor(*model);
    model->unpackConnections(QVMessagePackMap());
    EXPECT_EQ(model->mesh(), first);
    ASSERT_EQ(model->children().size(), 2u);
    EXPECT_EQ(model->children()[1], second);

    // Putting first back as a child while it is also the set Mesh and loading again still ends
    // with first as the mesh and two children, so the mesh is not kept both as Mesh and as a
    // child.
    model->insertChild(first, 0);
    model->attributeAs<QVAttributeMesh>("Mesh")->setModel(first);
    model->unpackConnections(QVMessagePackMap());
    EXPECT_EQ(model->mesh(), first);
    EXPECT_EQ(model->children().size(), 2u);
}

// The threshold is clamped to [0, 1] when read: 2 gives 1 and -1 gives 0. The Texture sprite
// reference is marked as excluded from the atlas.
TEST(Animation3DModel, AlphaTestThresholdStaysBetweenZeroAndOne) {
    auto model = make<QVModelComponentAnimation3D>();
    auto* threshold = model->attributeAs<QVAttributeFloat>("Alpha Test Threshold");
    threshold->setValue(2.0f);
    EXPECT_EQ(model->alphaTestThreshold(), 1.0f);
    threshold->setValue(-1.0f);
    EXPECT_EQ(model->alphaTestThreshold(), 0.0f);
    EXPECT_TRUE(model->attributeAs<QVAttributeSprite>("Texture")->excludedFromAtlasState());
}

class PlaceholderShape : public Registered {};

// An IsoJump added to the controller gets a placeholder polygon with no points as its collision
// shape. The placeholder is itself registered, so getModelById finds it.
TEST_F(PlaceholderShape, ALinkedShapeDropsThePlaceholderFromTheRegistries) {
    installKeys({"value", "Collision Shape"});
    auto jump = make<QVModelComponentIsoJump>();
    QVModelController::shared()->addModel(jump);
    std::shared_ptr<QVModelPolygon> placeholder = jump->collisionShape();
    ASSERT_TRUE(placeholder);
    EXPECT_TRUE(placeholder->points().empty());
    EXPECT_EQ(QVModelController::shared()->getModelById(placeholder->id()), placeholder);

    // A record with no Collision Shape entry keeps the placeholder, both as the shape and in the
    // controller.
    jump->unpackConnections(QVMessagePackMap());
    EXPECT_EQ(jump->collisionShape(), placeholder);
    EXPECT_EQ(QVModelController::shared()->getModelById(placeholder->id()), placeholder);

    // Linking a loaded polygon by id replaces the placeholder as the shape and removes the
    // placeholder from the controller, so its id no longer resolves.
    auto loaded = add<QVModelPolygon>();
    msgpack::zone zone;
    QVMessagePackMap links(zone), record(zone);
    links.setUInt("value", loaded->id());
    record.setMap("Collision Shape", links);
    msgpack::object_handle keep;
    jump->unpackConnections(throughBuffer(record, keep));
    EXPECT_EQ(jump->collisionShape(), loaded);
    EXPECT_EQ(QVModelController::shared()->getModelById(placeholder->id()), nullptr);
}

// --- Group ---

TEST(GroupModel, ACloneLinksTheCopiesOfLinkedChildren) {
    // a's Self links both to b inside the group and to a model outside it. A clone made with true
    // as its first flag copies the two children. The copy of a links to the copy of b instead of
    // the original b and keeps its link to the uncopied outside model, while the source's own link
    // to b stays in place.
    auto group = make<QVModelComponentGroup>();
    auto a = make<QVModelComponentDamage>();
    auto b = make<QVModelComponentPostEffects>();
    auto outside = make<QVModelComponentPostEffects>();
    group->appendChild(a);
    group->appendChild(b);
    QVBaseAttribute* self = a->attribute("Self");
    self->connect(b->attribute("Enabled"), true);
    self->connect(outside->attribute("Enabled"), true);

    auto copy = group->clone(true, false);
    ASSERT_EQ(copy->children().size(), 2u);
    const auto& aCopy = copy->children()[0];
    const auto& bCopy = copy->children()[1];
    const auto& links = aCopy->attribute("Self")->connectedAttributes();
    EXPECT_NE(std::find(links.begin(), links.end(), bCopy->attribute("Enabled")), links.end());
    EXPECT_EQ(std::find(links.begin(), links.end(), b->attribute("Enabled")), links.end());
    EXPECT_NE(std::find(links.begin(), links.end(), outside->attribute("Enabled")), links.end());
    const auto& sourceLinks = self->connectedAttributes();
    EXPECT_NE(std::find(sourceLinks.begin(), sourceLinks.end(), b->attribute("Enabled")), sourceLinks.end());
}

// --- Scripted generator ---

TEST(ScriptedGeneratorModel, StartsWithItsOwnScriptAndIsAKindOfScript) {
    // The default script is 235 characters long. The 28-character onDestroy block is found last at
    // 207, which is 235 minus 28, so it ends the script. The generator is a kind of script with a
    // type of its own, and a clone keeps the same script text.
    auto generator = make<QVModelComponentScriptedGenerator>();
    EXPECT_EQ(generator->script().size(), 235u);
    EXPECT_EQ(generator->script().rfind("}\nfunction onDestroy(){\n\n}\n\n"), 207u);
    EXPECT_TRUE(generator->isKindOf(QVModelComponentScript::staticTypeId()));
    EXPECT_NE(generator->typeId(), QVModelComponentScript::staticTypeId());
    auto copy = std::static_pointer_cast<QVModelComponentScriptedGenerator>(generator->clone(false, false));
    EXPECT_EQ(copy->script(), generator->script());
}

// --- Tiles ---

TEST(TileSheetModel, CreatesNumberedPairsOfImageAndTileSize) {
    // A new sheet has no pairs. Padding set to 1 reads back as 2, its lower bound. Going from 2 to
    // 3 sheets adds only the third pair, numbered from 1, each an image followed by a tile size
    // that defaults to 16 by 16. The image reference is excluded from the atlas. A clone's pairs
    // point at its own attributes, and a count of 0 removes every pair with its attributes,
    // leaving Name, Self and Padding.
    auto sheet = make<QVModelComponentTileSheet>();
    EXPECT_TRUE(sheet->tilePairs().empty());
    sheet->attributeAs<QVAttributeUInt>("Padding")->setValue(1);
    EXPECT_EQ(sheet->padding(), 2u);
    sheet->setTileSheetCount(2);
    sheet->setTileSheetCount(3);
    EXPECT_EQ(attributeNames(*sheet), (std::vector<std::string>{"Name", "Self", "Padding", "Tile Sheet 1", "Tile Size 1",
                                                                "Tile Sheet 2", "Tile Size 2", "Tile Sheet 3", "Tile Size 3"}));
    EXPECT_EQ(sheet->tileSizes(), std::vector<engine::Vec2>(3, engine::Vec2(16.0f, 16.0f)));
    EXPECT_TRUE(sheet->tilePairs()[0].first->excludedFromAtlasState());

    auto copy = std::static_pointer_cast<QVModelComponentTileSheet>(sheet->clone(false, false));
    EXPECT_EQ(copy->tilePairs().size(), 3u);
    EXPECT_EQ(copy->tilePairs()[2].second, copy->attribute("Tile Size 3"));

    sheet->setTileSheetCount(0);
    EXPECT_TRUE(sheet->tilePairs().empty());
    EXPECT_EQ(attributeNames(*sheet), (std::vector<std::string>{"Name", "Self", "Padding"}));
}

// The same container holding a 320 by 128 sprite is set on both pairs. The first pair keeps the
// default 16 by 16 size, while the second gives 64 by 32, so only pairs after the first take their
// size from the image.
TEST(TileMapModel, SizesTilesFromTheImageAfterTheFirst) {
    auto map = make<QVModelComponentTileMap>();
    map->setTileSheetCount(2);
    auto container = make<QVModelSpriteContainer>();
    auto sprite = make<QVModelSprite>();
    sprite->attributeAs<QVAttributeSize>("Size")->setValue(engine::Size(320.0f, 128.0f));
    container->appendChild(sprite);

    map->tilePairs()[0].first->setSprite(container);
    EXPECT_EQ(map->tileSizes()[0], engine::Vec2(16.0f, 16.0f));
    map->tilePairs()[1].first->setSprite(container);
    EXPECT_EQ(map->tileSizes()[1], engine::Vec2(64.0f, 32.0f));
}

}  // namespace
