/*
 * Builds the media half of the sample 3D scene from small factory helpers. Each helper makes a
 * model, writes any generated geometry, keyframes or particle effect through the game writer's
 * media store, and registers the model with the game. Components end up on a fresh obstacle asset,
 * and place puts that asset's entity into the scene. The robot and the bending bar each wrap their
 * entities in a sub-scene that a sub-scene component shows, with keyframe players wired to that
 * component through ports. Keys drive the robot's lift, through a script, and the hum through the
 * same kind of port links; droneMesh and boxOf hand out a box mesh component for callers to attach
 * elsewhere.
 */
#include "QVSampleMedia.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "QVGameBuilder.h"
#include "QVMeshGeometry.h"
#include "model/QVAttribute.h"
#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeKey.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/QVModelComponentScript.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/animation/QVModelComponentAnimation.h"
#include "model/components/animation/QVModelComponentAnimation3D.h"
#include "model/components/animation/QVModelComponentKeyframeAnimation.h"
#include "model/components/animation/QVModelComponentSubScene.h"
#include "model/components/effects/QVModelComponentParticles.h"
#include "model/components/events/QVModelComponentSound.h"
#include "model/components/input/QVModelComponentKeyButton.h"
#include "model/components/input/QVModelComponentLabel.h"
#include "model/components/logic/QVModelComponentTrail.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/references/QVAttributeKeyframeAnimation.h"
#include "model/references/QVAttributeMesh.h"
#include "model/references/QVAttributeSound.h"
#include "model/references/QVAttributeSubScene.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/QVModelSubScene.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/media/QVModelFont.h"
#include "model/resources/media/QVModelKeyframeAnimation.h"
#include "model/resources/media/QVModelMesh.h"
#include "model/resources/media/QVModelSkeleton.h"
#include "model/resources/media/QVModelSound.h"

namespace {

using Models = std::initializer_list<std::shared_ptr<QVModel>>;

// Joins an output port of one model to an input port of another, both looked up by attribute name,
// so the names given must be attributes those models have.
void link(QVModel& from, const char* output, QVModel& to, const char* input) {
    from.attribute(output)->connect(to.attribute(input), true);
}

// Makes a box mesh of the given extents in the "pack_mesh" format, writes its geometry to the
// media store and registers it, so components built later can refer to it.
std::shared_ptr<QVModelMesh> boxMesh(QVGameBuilder& game, const std::string& name, float x, float y, float z) {
    auto mesh = QVModel::makeModel<QVModelMesh>(name);
    mesh->attributeAs<QVAttributeString>("Extension")->setValue("pack_mesh", true);
    game.writer().media().setMesh(*mesh, QVMeshGeometry::box(x, y, z));
    game.addModel(mesh);
    return mesh;
}

// Wraps a mesh in an enabled 3D mesh component with the default material. Blending stays
// "kDisabled" unless asked; the glass cube passes "kAlphaNonPremultiplied" so its colour alpha of
// 120 out of 255 lets the scene show through.
std::shared_ptr<QVModelComponentAnimation3D> meshOf(const std::shared_ptr<QVModelMesh>& mesh, engine::Color4F color,
                                                    const std::string& blending = "kDisabled") {
    auto component = QVModel::makeModel<QVModelComponentAnimation3D>("Mesh");
    component->attributeAs<QVAttributeMesh>("Mesh")->setModel(mesh);
    component->attributeAs<QVAttributeColor>("Color")->setValue(color, true);
    component->attributeAs<QVAttributeStringList>("Material")->setValue("kDefault", true);
    component->attributeAs<QVAttributeStringList>("Blending")->setValue(blending, true);
    component->attributeAs<QVAttributeBool>("Enabled")->setValue(true, true);
    return component;
}

// An entity of a new asset holding the components, placed in the scene.
std::shared_ptr<QVModelEntityAsset> place(QVGameBuilder& game, QVModelScene& scene, const std::string& name,
                                          engine::Vec3 position, Models components) {
    // The asset and its entity share the name given, and the asset and entity are registered only
    // after every component has been appended and registered.
    auto asset = QVModel::makeModel<QVModelAssetObstacle>(name);
    for (const auto& component : components) {
        asset->appendChild(component);
        game.addModel(component);
    }
    auto entity = QVModel::makeModel<QVModelEntityAsset>(name, asset);
    entity->setPosition(position);
    scene.appendChild(entity);
    game.addModel(asset);
    game.addModel(entity);
    return entity;
}

// A floating label reading "CRATES" in the game's font, passed by its id written as text, and
// turned to face the camera as a point billboard.
std::shared_ptr<QVModel> sign(QVGameBuilder& game) {
    auto label = QVModel::makeModel<QVModelComponentLabel>("Sign");
    label->attributeAs<QVAttributeString>("Text")->setValue("CRATES", true);
    // Amber, apart from the white distance label that fades above it.
    label->attributeAs<QVAttributeColor>("Color")->setValue(engine::Color4F(255, 190, 60, 255), true);
    label->attributeAs<QVAttributeStringList>("Font")->setValue(std::to_string(game.font()->id()), true);
    label->attributeAs<QVAttributeStringList>("Billboard Mode")->setValue("kPoint", true);
    label->attributeAs<QVAttributeBool>("Enabled")->setValue(true, true);
    return label;
}

std::shared_ptr<QVModel> coin(QVGameBuilder& game) {
    auto face = QVModel::makeModel<QVModelObjectImage>("Coin Face");
    // The face is a 64 by 64 gold picture with a 6 pixel darker frame, stored under "Coin".
    face->setImage(game.addPicture("Coin", QVMediaImage::framed(64, 64, {240, 200, 40, 255}, {160, 120, 20, 255}, 6)));
    face->setStickToEdge(false);
    // A one second looping animation holds the face; the returned component plays it as a point
    // billboard and is registered by place, not here.
    auto animation = QVModel::makeModel<QVModelAnimation>("Coin Spin");
    animation->setDuration(1.0f);
    animation->setLoop(true);
    animation->appendChild(face);
    game.addModel(face);
    game.addModel(animation);
    auto component = QVModel::makeModel<QVModelComponentAnimation>("Coin");
    component->attributeAs<QVAttributeAnimation>("Animation")->setModel(animation);
    component->attributeAs<QVAttributeStringList>("Billboard Mode")->setValue("kPoint", true);
    return component;
}

// Particles of size 0.3 emitted 60 a second at scale 1; the effect is written to the media store
// against this component.
std::shared_ptr<QVModelComponentParticles> sparks(QVGameBuilder& game) {
    auto particles = QVModel::makeModel<QVModelComponentParticles>("Sparks");
    particles->attributeAs<QVAttributeFloat>("Scale")->setValue(1.0, true);
    QVParticleEffectFiles effect;
    effect.particleSize = 0.3f;
    effect.emissionRate = 60.0f;
    game.writer().media().setEffect(*particles, effect);
    return particles;
}

// An enabled light blue trail; on the arm asset it follows the arm as the keyframes move it.
std::shared_ptr<QVModel> trail() {
    auto streak = QVModel::makeModel<QVModelComponentTrail>("Trail");
    streak->attributeAs<QVAttributeBool>("Enabled")->setValue(true, true);
    streak->attributeAs<QVAttributeColor>("Color")->setValue(engine::Color4F(120, 220, 255, 255), true);
    return streak;
}

// Keys moving the entity named "Arm" from rest to the offset and back.
std::shared_ptr<QVModelKeyframeAnimation> armKeys(QVGameBuilder& game, const std::string& name,
                                                  std::vector<float> offset) {
    // One second of keys: rest at 0 and 1 s, the offset at 0.5 s, so {1, 0, 0} moves the arm one
    // unit along x and back and {0, 1, 0} one unit up and back. The node id "Arm" must match the
    // arm entity's name in the robot sub-scene.
    auto animation = QVModel::makeModel<QVModelKeyframeAnimation>(name);
    animation->attributeAs<QVAttributeFloat>("Duration")->setValue(1.0f, true);
    QVPackAnimationFile keys;
    keys.version = "2";
    // The offset goes in each frame's second slot, the same slot where bendKeys keeps a bone's
    // rest offset; the last two slots are left empty.
    keys.nodes.push_back({"Arm", {{0.0f, std::vector<float>{0, 0, 0}, {}, {}},
                                  {0.5f, offset, {}, {}},
                                  {1.0f, std::vector<float>{0, 0, 0}, {}, {}}}});
    game.writer().media().setKeyframes(*animation, keys);
    game.addModel(animation);
    return animation;
}

// A keyframe player for one animation with a 0.2 second transition time; its "Self" output is
// linked to the sub-scene component's "Animation" input.
std::shared_ptr<QVModelComponentKeyframeAnimation> player(const std::string& name,
                                                           const std::shared_ptr<QVModelKeyframeAnimation>& animation,
                                                           QVModel& robot) {
    auto component = QVModel::makeModel<QVModelComponentKeyframeAnimation>(name);
    component->attributeAs<QVAttributeKeyframeAnimation>("Animation")->setModel(animation);
    component->attributeAs<QVAttributeFloat>("Transition Time")->setValue(0.2f, true);
    link(*component, "Self", robot, "Animation");
    return component;
}

// Plays the lift at once on the robot's sub-scene when "Play" turns true.
const char kLiftScript[] = R"(function signal(port, value) {
    if (port !== "Play" || value !== true) return;
    var robot = component.entity();
    robot.component("Robot Pose").playAnimation(robot.component("Lift").animation(), false);
    log("Robot lifts its arm");
}
)";

// A key that makes the robot lift its arm through a script.
std::pair<std::shared_ptr<QVModel>, std::shared_ptr<QVModel>> liftOnKey() {
    auto key = QVModel::makeModel<QVModelComponentKeyButton>("Lift Key");
    key->attributeAs<QVAttributeKey>("Button")->setValue(QVSampleMedia::kLiftKey, true);
    auto script = QVModel::makeModel<QVModelComponentScript>("Robot Script");
    script->setScript(kLiftScript);
    (new QVAttribute("Play", script.get()))->setPortType(QVBaseAttribute::kInputPort, true);
    link(*key, "Pressed", *script, "Play");
    return {key, script};
}

// A body with an arm above it; the arm swings sideways, then lifts, and over
// again, drawing a trail as it goes.
void robot(QVGameBuilder& game, QVModelScene& scene) {
    // Two assets, a 0.8 cube body and a 0.3 by 0.6 by 0.3 arm that also carries the trail; the
    // loop below registers each asset and every component appended to it.
    auto body = QVModel::makeModel<QVModelAssetObstacle>("Body");
    body->appendChild(meshOf(boxMesh(game, "Body Mesh", 0.8f, 0.8f, 0.8f), {90, 200, 120, 255}));
    auto arm = QVModel::makeModel<QVModelAssetObstacle>("Arm");
    arm->appendChild(meshOf(boxMesh(game, "Arm Mesh", 0.3f, 0.6f, 0.3f), {240, 240, 90, 255}));
    arm->appendChild(trail());
    for (const auto& asset : {body, arm}) {
        game.addModel(asset);
        for (const auto& component : asset->children()) game.addModel(component);
    }
    auto bodyEntity = QVModel::makeModel<QVModelEntityAsset>("Body", body);
    auto armEntity = QVModel::makeModel<QVModelEntityAsset>("Arm", arm);
    // The arm entity is a child of the body entity, raised 0.8 on y, so it moves with the body;
    // its name "Arm" is the node the swing and lift keys target.
    armEntity->setPosition(engine::Vec3(0.0f, 0.8f, 0.0f));
    bodyEntity->appendChild(armEntity);
    // The sub-scene holds only the body entity; the arm comes along as the body's child.
    auto subScene = QVModel::makeModel<QVModelSubScene>("Robot");
    subScene->appendChild(bodyEntity);
    for (const std::shared_ptr<QVModel>& model : Models{subScene, bodyEntity, armEntity}) game.addModel(model);

    // The lift script looks this component up as "Robot Pose" and the lifting player as "Lift", so
    // both names must stay as they are for the key to work.
    auto component = QVModel::makeModel<QVModelComponentSubScene>("Robot Pose");
    component->attributeAs<QVAttributeSubScene>("Scene")->setModel(subScene);
    component->attributeAs<QVAttributeBool>("Enabled")->setValue(true, true);
    auto swing = armKeys(game, "Swing", {1.0f, 0.0f, 0.0f});
    auto lift = armKeys(game, "Lift", {0.0f, 1.0f, 0.0f});
    // The starter plays the swing once by itself; from then on the two hand over through "End".
    auto starter = player("Start Swing", swing, *component);
    starter->attributeAs<QVAttributeBool>("Play")->setValue(true, true);
    auto swinging = player("Swing", swing, *component);
    auto lifting = player("Lift", lift, *component);
    // Trace: the starter's swing ends, so lift plays; lift's end plays swing, whose end plays lift
    // again. Nothing sets the starter playing again, so it runs only once.
    link(*starter, "End", *lifting, "Play");
    link(*swinging, "End", *lifting, "Play");
    link(*lifting, "End", *swinging, "Play");
    auto [key, script] = liftOnKey();
    // All six components sit on one "Robot" asset, so the script's component.entity() reaches both
    // the pose component and the lifting player.
    place(game, scene, "Robot", engine::Vec3(-2.5f, 0.0f, -2.0f), {component, starter, swinging, lifting, key, script});
}

// The bones of the skinned bar: "Tip" jointed on top of "Base".
std::shared_ptr<QVModelSkeleton> barSkeleton(float segment) {
    // Base is the root bone and Tip its only child. Element 13 of the transform, which in a
    // column-major 4 by 4 matrix holds the y translation, lifts Tip one segment, 0.8, above Base.
    auto skeleton = QVModel::makeModel<QVModelSkeleton>("Bar Bones");
    auto base = std::make_unique<engine::NodeData>();
    base->id = "Base";
    auto tip = std::make_unique<engine::NodeData>();
    tip->id = "Tip";
    tip->transform.m[13] = segment;
    base->children.push_back(std::move(tip));
    skeleton->nodes().push_back(std::move(base));
    return skeleton;
}

// Keys bending the bar's tip a quarter turn each way about z and back, in bone units.
std::shared_ptr<QVModelKeyframeAnimation> bendKeys(QVGameBuilder& game, float segment) {
    auto animation = QVModel::makeModel<QVModelKeyframeAnimation>("Bend");
    animation->attributeAs<QVAttributeFloat>("Duration")->setValue(2.0f, true);
    const float s = 0.38268343f;  // sin 22.5 degrees: half of a 45 degree bend
    const float c = 0.92387953f;
    // Every frame repeats Tip's rest position {0, segment, 0} and a unit scale, so only the
    // rotation changes; the rotation's last two values are the sine and cosine of half the bend
    // angle.
    auto frame = [segment](float time, float sine, float cosine) {
        return QVPackAnimationFile::Frame{time, std::vector<float>{0, segment, 0}, std::vector<float>{0, 0, sine, cosine},
                                          std::vector<float>{1, 1, 1}};
    };
    QVPackAnimationFile keys;
    keys.version = "2";
    // Over two seconds the tip is straight at 0, bent one way at 0.5, straight at 1, bent the
    // other way at 1.5 and straight at 2, so each loop starts and ends on the same pose.
    keys.nodes.push_back({"Tip", {frame(0.0f, 0, 1), frame(0.5f, s, c), frame(1.0f, 0, 1), frame(1.5f, -s, c),
                                  frame(2.0f, 0, 1)}});
    game.writer().media().setKeyframes(*animation, keys);
    game.addModel(animation);
    return animation;
}

// A bar of two skinned segments that bends to and fro for ever.
void bendingBar(QVGameBuilder& game, QVModelScene& scene) {
    // kSegment is shared by the skinned mesh, the skeleton and the bend keys, so the bone offset
    // and the keyed position match the mesh's segment length.
    constexpr float kSegment = 0.8f;
    auto mesh = QVModel::makeModel<QVModelMesh>("Bar Mesh");
    mesh->attributeAs<QVAttributeString>("Extension")->setValue("pack_mesh", true);
    // The mesh is flagged as having a skin, to go with the skinnedBar geometry written next.
    mesh->attributeAs<QVAttributeBool>("Has Skin")->setValue(true, true);
    game.writer().media().setMesh(*mesh, QVMeshGeometry::skinnedBar(0.35f, kSegment));
    game.addModel(mesh);
    auto bar = QVModel::makeModel<QVModelAssetObstacle>("Bar");
    auto barMesh = meshOf(mesh, {230, 120, 200, 255});
    // Glowing, so the bend shows in any light.
    barMesh->attributeAs<QVAttributeFloat>("Incandescence")->setValue(0.8f, true);
    bar->appendChild(barMesh);
    auto entity = QVModel::makeModel<QVModelEntityAsset>("Bar", bar);
    auto subScene = QVModel::makeModel<QVModelSubScene>("Bending Bar");
    subScene->appendChild(entity);
    auto skeleton = barSkeleton(kSegment);
    // The skeleton sits in the same sub-scene as the bar entity, beside it rather than under it.
    subScene->appendChild(skeleton);
    for (const std::shared_ptr<QVModel>& model : Models{barMesh, bar, entity, skeleton, subScene}) game.addModel(model);

    auto component = QVModel::makeModel<QVModelComponentSubScene>("Bar Pose");
    component->attributeAs<QVAttributeSubScene>("Scene")->setModel(subScene);
    component->attributeAs<QVAttributeBool>("Enabled")->setValue(true, true);
    // The bend keys target the skeleton's "Tip" node; the player is looped and set playing at
    // once, so it needs no key or hand-over to keep going.
    auto bend = player("Bend", bendKeys(game, kSegment), *component);
    bend->attributeAs<QVAttributeBool>("Looped")->setValue(true, true);
    bend->attributeAs<QVAttributeBool>("Play")->setValue(true, true);
    place(game, scene, "Bending Bar", engine::Vec3(-4.5f, 0.0f, -1.0f), {component, bend});
}

// A looping hum of three tones, 220, 330 and 440, that does not overlap itself; the M key's
// "Pressed" output drives the sound's "Enable" input, and both ride on one entity at the origin.
void hum(QVGameBuilder& game, QVModelScene& scene) {
    auto key = QVModel::makeModel<QVModelComponentKeyButton>("Hum Key");
    key->attributeAs<QVAttributeKey>("Button")->setValue(QVSampleMedia::kHumKey, true);
    auto sound = QVModel::makeModel<QVModelComponentSound>("Hum");
    sound->attributeAs<QVAttributeSound>("Sound")->setModel(game.addSound("Hum", {{220.0, 330.0, 440.0}, 0.3}));
    sound->attributeAs<QVAttributeBool>("Looped")->setValue(true, true);
    sound->attributeAs<QVAttributeBool>("Overlapping")->setValue(false, true);
    link(*key, "Pressed", *sound, "Enable");
    place(game, scene, "Hum", engine::Vec3(0.0f, 0.0f, 0.0f), {key, sound});
}

}  // namespace

// Single-component entities first: a one unit glass cube, the sign 2.6 up, the coin and the spark
// fountain. Then the robot, the bar and the hum, which build their own entities.
void QVSampleMedia::add(QVGameBuilder& game, QVModelScene& scene) {
    place(game, scene, "Glass", engine::Vec3(-1.5f, 0.5f, 1.0f),
          {meshOf(boxMesh(game, "Glass Mesh", 1, 1, 1), {80, 160, 255, 120}, "kAlphaNonPremultiplied")});
    place(game, scene, "Sign", engine::Vec3(0.0f, 2.6f, 0.0f), {sign(game)});
    place(game, scene, "Coin", engine::Vec3(1.2f, 2.0f, 0.5f), {coin(game)});
    place(game, scene, "Fountain", engine::Vec3(3.0f, 0.2f, -1.0f), {sparks(game)});
    robot(game, scene);
    bendingBar(game, scene);
    hum(game, scene);
}

// A 0.6 by 0.3 by 0.6 grey box component, not placed in the scene here.
std::shared_ptr<QVModel> QVSampleMedia::droneMesh(QVGameBuilder& game) {
    return boxOf(game, "Drone Mesh", engine::Vec3(0.6f, 0.3f, 0.6f), {150, 150, 160, 255});
}

std::shared_ptr<QVModel> QVSampleMedia::boxOf(QVGameBuilder& game, const std::string& meshName, const engine::Vec3& size,
                                              const engine::Color4F& color) {
    // boxMesh registers the mesh and this line registers the component, so both are registered
    // when boxOf returns; attaching the component is left to the caller.
    auto mesh = meshOf(boxMesh(game, meshName, size.x, size.y, size.z), color);
    game.addModel(mesh);
    return mesh;
}
