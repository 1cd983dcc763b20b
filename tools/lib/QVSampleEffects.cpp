/*
 * Builds the Grotto world into the game builder and writes its effect files to disk. addWorld
 * makes a scene screen holding one level section, fills the section with the floor, runner, fire,
 * gates and scenery helpers, then adds the marker pictures straight to the world and wraps it in a
 * QVNodeScene. add gives that node a HUD, an output port "Meadow" led to the next world, and a
 * menu button leading to the node. Every placed model is both appended to its parent and
 * registered with the builder. writeFiles is separate: it writes generated PNG maps under data/fx
 * and one named shader source under data/shaders.
 */
#include "QVSampleEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "QVGameBuilder.h"
#include "QVMediaImage.h"
#include "QVSampleUnits.h"
#include "QVSampleWorldFlow.h"
#include "QVShaderSources.h"
#include "model/QVAttribute.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeGradient.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLight.h"
#include "model/objects/QVModelObjectMirror.h"
#include "model/objects/gameplay/QVModelObjectFlag.h"
#include "model/objects/gameplay/QVModelObjectGatekeeper.h"
#include "model/objects/gameplay/QVModelObjectParticles.h"
#include "model/objects/gameplay/QVModelObjectParticlesEmitter.h"
#include "model/objects/gameplay/QVModelObjectScreenJump.h"
#include "model/objects/gameplay/QVModelObjectTeleport.h"
#include "model/objects/gameplay/QVModelObjectTrail.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "model/objects/screens/QVNodeScene.h"
#include "model/objects/screens/QVNodeUI.h"
#include "model/references/QVAttributeObject.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/QVModelObjectButton.h"

namespace {

using Colour = QVMediaImage::Colour;
using Layout = QVSampleEffects::Layout;
using Colours = QVSampleEffects::Colours;

// Turns a three-byte colour from Colours into RGBA with full alpha 255.
Colour opaque(const unsigned char (&rgb)[3]) { return {rgb[0], rgb[1], rgb[2], 255}; }

// Keeps the channels on the 0 to 255 scale, alpha included, unlike the flame colours below, which
// are given as 0 to 1.
engine::Color4F colour255(const unsigned char (&rgb)[3]) { return engine::Color4F(rgb[0], rgb[1], rgb[2], 255.0f); }

// A picture shown by the world itself, not by its field: the marks of the
// objects that draw nothing of their own, and the crystal the mirror reflects.
void addPicture(QVGameBuilder& game, QVModelScreenScene& world, const std::string& name, QVMediaImage picture,
                const engine::Vec2& at) {
    // The image is registered with the builder under the same name as the image model that shows
    // it.
    auto shown = QVModel::makeModel<QVModelObjectImage>(name);
    shown->setImage(game.addPicture(name, std::move(picture)));
    shown->setStickToEdge(false);
    shown->setPosition(at);
    world.appendChild(shown);
}

// Creates, positions, appends to the section and registers one model, then returns it with its own
// type so callers can set type-specific attributes.
template <class Model>
std::shared_ptr<Model> place(QVGameBuilder& game, QVModelLevelSection& run, const std::string& name,
                             const engine::Vec2& at) {
    auto placed = QVModel::makeModel<Model>(name);
    placed->setPosition(at);
    run.appendChild(placed);
    game.addModel(placed);
    return placed;
}

// Sets a float attribute found by name, for attributes that have no typed accessor. The result of
// attributeAs is used without a check, so callers pass names of float attributes the model has.
void setNumber(QVModel& model, const char* attribute, float value) {
    model.attributeAs<QVAttributeFloat>(attribute)->setValue(value, true);
}

// The floor under the whole run and the ledge under the light; both block light.
void addFloorAndLedge(QVGameBuilder& game, QVModelLevelSection& run) {
    // The floor is 1200 wide and kFloorTop (80) tall. Centred at y = 80 / 2 = 40, it spans 0 to
    // 80, so its top is at kFloorTop. Its x of 568 is half the section's 1136 width.
    auto floor = QVSampleUnits::obstacle(game, "Grotto Floor", 1200, static_cast<int>(Layout::kFloorTop),
                                         {70, 60, 55, 255});
    QVSampleUnits::unit(game, run, "Grotto Floor", floor, "kPlatformObjectType", {568.0f, Layout::kFloorTop / 2.0f},
                        engine::Vec2::ZERO);
    // A 100 by 24 ledge at (520, 360), directly under the lamp at (520, 440), so the lamp's shadow
    // falls from it.
    auto ledge = QVSampleUnits::obstacle(game, "Ledge", 100, 24, {120, 110, 100, 255});
    QVSampleUnits::unit(game, run, "Ledge", ledge, "kPlatformObjectType", {Layout::kLightX, Layout::kLedgeY},
                        engine::Vec2::ZERO);
}

// The runner, with a trail linked to it that it leaves behind as it moves.
void addRunnerAndTrail(QVGameBuilder& game, QVModelLevelSection& run) {
    // The runner starts at y 220 (kDropY), above its standing height kRunY of 110, at x 150.
    const engine::Vec2 start(Layout::kStartX, Layout::kDropY);
    auto runner = place<QVModelObjectAssetCharacter>(game, run, "Grotto Runner", start);
    // The trail starts at the same point as the runner.
    auto trail = place<QVModelObjectTrail>(game, run, "Runner Trail", start);
    trail->startWidth()->setValue(14.0f, true);
    trail->endWidth()->setValue(2.0f, true);
    trail->length()->setValue(300.0f, true);
    // The points stay where the runner left them.
    trail->speed()->setValue(0.0f, true);
    trail->waveHeight()->setValue(0.0f, true);
    // The linker ties the runner (object A) to the trail (object B). It gets no position and is
    // registered like the placed models.
    auto linker = QVModel::makeModel<QVModelLinker>("Trail Link");
    linker->objectAAttribute()->setModel(runner);
    linker->objectBAttribute()->setModel(trail);
    run.appendChild(linker);
    game.addModel(linker);
}

// White fading from the centre to nothing at the edge, premultiplied; the
// higher the power, the sooner it fades.
QVMediaImage glow(int side, float power) {
    // Every pixel starts fully transparent. d is the pixel centre's distance from the image centre
    // divided by the radius, so it is 0 at the centre and 1 at the edge. Clamping makes the
    // corners beyond the radius 0. Example: side 128 and power 0.5 with d = 0.75 gives 255 *
    // 0.25^0.5 = 127.5, cast to 127.
    QVMediaImage dot = QVMediaImage::solid(side, side, {0, 0, 0, 0});
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(x + 0.5f - side / 2.0f, y + 0.5f - side / 2.0f) / (side / 2.0f);
            const auto v = static_cast<std::uint8_t>(255.0f * std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), power));
            // All four channels get the same value, so the white is premultiplied by its alpha.
            dot.setPixel(x, y, {v, v, v, v});
        }
    return dot;
}

// Orange flames rising from the floor, fading to red.
void addFire(QVGameBuilder& game, QVModelLevelSection& run) {
    // The fire sits at x 300, 10 points above the floor's top (y 90).
    auto fire = place<QVModelObjectParticles>(game, run, "Fire", {Layout::kFireX, Layout::kFloorTop + 10.0f});
    auto flame = QVModel::makeModel<QVModelObjectParticlesEmitter>("Flame");
    // The ember texture is glow(16, 1.0), which fades linearly from the centre.
    flame->texture()->setSprite(game.addPicture("Ember", glow(16, 1.0f)));
    flame->totalParticles()->setValue(120.0f, true);
    flame->emissionRate()->setValue(90.0f, true);
    flame->blendAdditive()->setValue(true, true);
    flame->life()->setValue(1.0f, true);
    flame->speed()->setValue(100.0f, true);
    flame->angle()->setVariableValue(15.0f, true);
    flame->startSize()->setValue(48.0f, true);
    flame->endSize()->setValue(12.0f, true);
    // The colour runs from opaque orange at the start of life to fully transparent red at the end.
    flame->color()->setStop(0.0f, engine::Color4F(1.0f, 0.6f, 0.15f, 1.0f), true);
    flame->color()->setStop(1.0f, engine::Color4F(0.8f, 0.15f, 0.05f, 0.0f), true);
    // Zero variation at both stops, so every flame follows the same colour ramp.
    for (float at : {0.0f, 1.0f}) flame->colorVariation()->setStop(at, engine::Color4F(0.0f, 0.0f, 0.0f, 0.0f), true);
    // The emitter is a child of the particles model and is registered on its own as well.
    fire->appendChild(flame);
    game.addModel(flame);
}

// A gatekeeper that lets the runner pass once, a teleport into which the
// runner walks and its exit further right, and the screen jump at the end.
void addGates(QVGameBuilder& game, QVModelLevelSection& run) {
    auto gatekeeper =
        place<QVModelObjectGatekeeper>(game, run, "Gatekeeper", {Layout::kGatekeeperX, Layout::kRunY});
    // Passed Amount 1 matches the header's gate that lets the runner pass once.
    setNumber(*gatekeeper, "Passed Amount", 1.0f);
    // Entry and exit share group 1. The exit at (1000, 250) is 380 across and 140 up from the
    // entry, about 405 points away, inside the 500 search radius.
    auto entry = place<QVModelObjectTeleport>(game, run, "Portal In", {Layout::kEntryX, Layout::kRunY});
    entry->groupId()->setValue(1.0f, true);
    entry->singleUse()->setValue(false, true);
    entry->searchRadius()->setValue(500.0f, true);
    auto exit = place<QVModelObjectTeleport>(game, run, "Portal Out", {Layout::kExitX, Layout::kExitY});
    exit->groupId()->setValue(1.0f, true);
    // Exit Only is set by name because the teleport has no typed accessor for it.
    exit->attributeAs<QVAttributeBool>("Exit Only")->setValue(true, true);
    // The name must stay "Meadow": add creates a port of that name on the Grotto node and leads it
    // to the next world.
    place<QVModelObjectScreenJump>(game, run, "Meadow", {Layout::kScreenJumpX, Layout::kRunY});
}

// Above the run: a waving flag, a light over a ledge, and a mirror under a crystal.
void addScenery(QVGameBuilder& game, QVModelLevelSection& run) {
    // The flag's position is its pole at (120, 520). addMarks draws the pole picture 3 points left
    // of it and 30 points lower.
    auto flag = place<QVModelObjectFlag>(game, run, "Banner", {Layout::kFlagX, Layout::kFlagY});
    flag->length()->setValue(Layout::kFlagLength, true);
    flag->startWidth()->setValue(30.0f, true);
    // End Width has no typed accessor and is set by name.
    setNumber(*flag, "End Width", 22.0f);
    flag->speed()->setValue(300.0f, true);
    flag->waveHeight()->setValue(40.0f, true);
    flag->waveLength()->setValue(60.0f, true);

    // Radius 15 in metres of 20 points reaches 300 points, well past the ledge 80 points below.
    auto light = place<QVModelObjectLight>(game, run, "Lamp", {Layout::kLightX, Layout::kLightY});
    light->radiusAttribute()->setValue(Layout::kLightRadius, true);
    light->colorAttribute()->setValue(colour255(Colours::kLight), true);
    light->castShadowAttribute()->setValue(true, true);

    // A scale of 2.4 by 0.8 at 100 points a unit makes the mirror 240 by 80 points, centred 80
    // points below the crystal at (900, 520).
    auto mirror = place<QVModelObjectMirror>(game, run, "Pool", {Layout::kMirrorX, Layout::kMirrorY});
    mirror->setScale({Layout::kMirrorScaleX, Layout::kMirrorScaleY});
    mirror->colorAttribute()->setValue(colour255(Colours::kMirrorTint), true);
}

// Marks are appended to the world, not to the section, and are not registered with addModel. Both
// portal marks reuse one image, added twice under different names.
void addMarks(QVGameBuilder& game, QVModelScreenScene& world) {
    addPicture(game, world, "Crystal", QVMediaImage::solid(50, 50, opaque(Colours::kCrystal)),
               {Layout::kMirrorX, Layout::kCrystalY});
    addPicture(game, world, "Flag Pole", QVMediaImage::solid(6, 120, {160, 160, 170, 255}),
               {Layout::kFlagX - 3.0f, Layout::kFlagY - 30.0f});
    const QVMediaImage portal = QVMediaImage::framed(60, 60, {0, 0, 0, 0}, {90, 120, 250, 255}, 4);
    addPicture(game, world, "Portal In Mark", portal, {Layout::kEntryX, Layout::kRunY});
    addPicture(game, world, "Portal Out Mark", portal, {Layout::kExitX, Layout::kExitY});
    addPicture(game, world, "Gate Mark", QVMediaImage::framed(60, 60, {0, 0, 0, 0}, {200, 200, 60, 255}, 4),
               {Layout::kGatekeeperX, Layout::kRunY});
    addPicture(game, world, "Door Mark", QVMediaImage::framed(60, 60, {0, 0, 0, 0}, {240, 240, 240, 255}, 4),
               {Layout::kScreenJumpX, Layout::kRunY});
}

// The section is filled completely and appended to the world before the marks, so the world's
// children are the section followed by the pictures. The world is registered after its children.
std::shared_ptr<QVNodeScene> addWorld(QVGameBuilder& game) {
    auto world = QVModel::makeModel<QVModelScreenScene>("Grotto");
    // The key is the same "Grotto" string that addPause is given in addHud.
    world->keyAttribute()->setValue("Grotto", true);
    setNumber(*world, "Game Speed Min", 0.0f);
    setNumber(*world, "Game Speed Max", 0.0f);
    auto run = QVModel::makeModel<QVModelLevelSection>("GROTTO RUN");
    run->widthAttribute()->setValue(1136.0f, true);
    // Played once, at the start: a later section never brings a second runner.
    run->initSectionAttribute()->setValue(true, true);
    addFloorAndLedge(game, *run);
    addRunnerAndTrail(game, *run);
    addFire(game, *run);
    addGates(game, *run);
    addScenery(game, *run);
    world->appendChild(run);
    game.addModel(run);
    addMarks(game, *world);
    game.addModel(world);
    // The node takes the world's name and is returned so that add can connect ports to it.
    auto node = QVModel::makeModel<QVNodeScene>("Grotto");
    node->appendChild(world);
    game.addModel(node);
    return node;
}

// The HUD screen puts its BACK button at (1050, 600). The pause button goes at (870, 600), to its
// left, and the node's UI port leads to the HUD node.
void addHud(QVGameBuilder& game, QVNodeScene& node) {
    auto hud = game.addScreen("Grotto HUD", "Grotto HUD");
    game.addButton(*hud, "Grotto Back", "kBackButton", {1050.0f, 600.0f},
                   QVMediaImage::button(160, 60, {70, 80, 110, 255}, "BACK"));
    auto hudNode = QVModel::makeModel<QVNodeUI>("Grotto HUD");
    hudNode->appendChild(hud);
    game.addModel(hudNode);
    QVGameBuilder::lead(*node.uiPort(), *hudNode);
    QVSampleWorldFlow::addPause(game, *hudNode, "Grotto", {Layout::kPauseX, Layout::kPauseY});
}

// The trail's map: its colour along the trail, fading out over the last quarter.
QVMediaImage trailMap() {
    // The map is 64 by 8 in the trail colour. Columns 48 to 63 scale every channel, alpha
    // included, by f = (64 - x) / 16. At x = 48, f is 1. At x = 56, f is 0.5, giving (20, 110,
    // 100, 127). At x = 63, f is 1/16.
    constexpr int length = 64;
    QVMediaImage map = QVMediaImage::solid(length, 8, opaque(Colours::kTrail));
    for (int x = length * 3 / 4; x < length; ++x) {
        const float f = static_cast<float>(length - x) / (length / 4.0f);
        const Colour c = opaque(Colours::kTrail);
        const auto scaled = [f](std::uint8_t v) { return static_cast<std::uint8_t>(v * f); };
        map.fillRect(x, 0, 1, 8, {scaled(c[0]), scaled(c[1]), scaled(c[2]), scaled(255)});
    }
    return map;
}

// The flag's map: its colour with a white band along the middle.
QVMediaImage flagMap() {
    // The map is 64 by 32. The six white rows 13 to 18 leave 13 rows of flag colour above and
    // below, centring the band.
    QVMediaImage map = QVMediaImage::solid(64, 32, opaque(Colours::kFlag));
    map.fillRect(0, 13, 64, 6, {245, 245, 245, 255});
    return map;
}

}  // namespace

// The world node is built first, because the HUD, the Meadow port and the menu button all attach
// to it.
void QVSampleEffects::add(QVGameBuilder& game, QVModelScreen& menu, const QVModel& nextWorld) {
    auto node = addWorld(game);
    addHud(game, *node);
    // The screen jump follows the port named after it.
    auto* next = new QVAttribute("Meadow", node.get());
    // The Meadow attribute becomes an output port before it is led to nextWorld.
    next->setPortType(QVBaseAttribute::kOutputPort, true);
    QVGameBuilder::lead(*next, nextWorld);
    // The menu button has an empty action string. Its port leads to the Grotto node.
    auto play = game.addButton(menu, "Grotto", "", {Layout::kMenuButtonX, Layout::kMenuButtonY},
                               QVMediaImage::button(240, 100, {50, 50, 80, 255}, "GROTTO"));
    QVGameBuilder::lead(*play->getPort(), *node);
}

// Writes three PNG maps. The light map is glow(128, 0.5), which holds its brightness further out
// than the ember's linear fade.
void QVSampleEffects::writeFiles(const std::filesystem::path& gameFolder) {
    const std::filesystem::path data = gameFolder / "data";
    glow(128, 0.5f).writePng(data / "fx" / "lightMap.png");
    trailMap().writePng(data / "fx" / "trailMap.png");
    flagMap().writePng(data / "fx" / "flagMap.png");
    // Only the source named WaterReflection.fsh is written, in binary mode. The shaders folder is
    // created only when that source is found. If no source has that name, nothing is written
    // there.
    for (const QVShaderSources::Source& source : QVShaderSources::sources()) {
        if (source.name != "WaterReflection.fsh") continue;
        std::filesystem::create_directories(data / "shaders");
        std::ofstream out(data / "shaders" / std::string(source.name), std::ios::binary);
        out.write(source.text.data(), static_cast<std::streamsize>(source.text.size()));
        // Checked after the write, so the exception covers failure both to open and to write the
        // file.
        if (!out) throw std::runtime_error("Cannot write " + (data / "shaders" / std::string(source.name)).string());
    }
}
