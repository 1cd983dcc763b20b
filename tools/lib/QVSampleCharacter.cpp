/*
 * Builds the Valley run and its character as models, and registers them with the builder. equip
 * dresses a character asset with four framed-square animations, sounds, gameplay settings and
 * three lives. addRun fills a level section with the runner, the ground, the spikes, a one-way
 * ledge with a path, five coins and a row of power-ups. It then adds the section to the world,
 * puts a coins label and a stick on the HUD, and leads a new "End" output port on the HUD node to
 * the given target. Every picture comes from look, which wraps one framed image in a half-second
 * animation. Assets are registered as they are made, while the objects placed in the run are
 * registered by one walk over the section's children at the end of addRun.
 */
#include "QVSampleCharacter.h"

#include <cmath>
#include <memory>
#include <string>

#include "QVGameBuilder.h"
#include "QVMediaImage.h"
#include "model/QVAttribute.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/movement/QVModelComponentCharacterGameplaySettings.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/controls/QVModelObjectManipulator.h"
#include "model/objects/gameplay/QVModelObjectPath.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "model/objects/screens/QVNodeUI.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/QVModelComponentHealth.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/assets/QVModelAssetPowerup.h"
#include "model/resources/media/QVModelFont.h"
#include "model/resources/shapes/QVModelPolygon.h"

namespace {

using Colour = QVMediaImage::Colour;
using Layout = QVSampleCharacter::Layout;

// The second colour that look passes to QVMediaImage::framed, so every picture in the run shares
// it.
const Colour kWhite{255, 255, 255, 255};

// An animation of one framed rectangle.
std::shared_ptr<QVModelAnimation> look(QVGameBuilder& game, const std::string& name, int width, int height,
                                       Colour fill) {
    // The image is added to the game under the bare name, the image model is named with " Picture"
    // appended, and the animation takes the bare name with the picture as its only child.
    auto picture = QVModel::makeModel<QVModelObjectImage>(name + " Picture");
    picture->setImage(game.addPicture(name, QVMediaImage::framed(width, height, fill, kWhite, 4)));
    picture->setStickToEdge(false);
    auto animation = QVModel::makeModel<QVModelAnimation>(name);
    animation->setDuration(0.5f);
    animation->appendChild(picture);
    return animation;
}

// Each helper finds the attribute by its display name and casts it to the given type, so the name
// must match one that the model defines.
void setPoint(QVModel& model, const char* attribute, engine::Vec2 value) {
    model.attributeAs<QVAttributePoint>(attribute)->setValue(value, true);
}

void setNumber(QVModel& model, const char* attribute, float value) {
    model.attributeAs<QVAttributeFloat>(attribute)->setValue(value, true);
}

void setFlag(QVModel& model, const char* attribute, bool value) {
    model.attributeAs<QVAttributeBool>(attribute)->setValue(value, true);
}

// One jump from the ground at a time, about 80 points high under the world's gravity;
// the ground's friction stops the character soon after it is let go.
std::shared_ptr<QVModelComponentCharacterGameplaySettings> gameplay() {
    // Direct and Forced Movement are both off, and rotation is fixed, so the square stays upright.
    auto settings = QVModel::makeModel<QVModelComponentCharacterGameplaySettings>("Runner Gameplay");
    setPoint(*settings, "Max Speed", {8.0f, 16.0f});
    setPoint(*settings, "Jump Force", {0.0f, 14.0f});
    setNumber(*settings, "Jump Timeout", 0.15f);
    setNumber(*settings, "Jump Counter", 1.0f);
    setPoint(*settings, "Air Drag", {1.0f, 1.0f});
    setNumber(*settings, "Platform Friction", 1.0f);
    // Lands and stays: no bounce off the ground.
    setPoint(*settings, "Bounce Force", engine::Vec2::ZERO);
    setFlag(*settings, "Jump From Ground", true);
    setFlag(*settings, "Direct Movement", false);
    setFlag(*settings, "Forced Movement", false);
    setFlag(*settings, "Fixed Rotation", true);
    return settings;
}

// One power-up row: model name, "Powerup Type" value, x in the run, "Duration" and idle colour.
// powerupAsset never reads x; only addRun passes it on to placedPowerup.
struct PowerupPlace {
    const char* name;
    const char* kind;
    float x;
    float duration;
    Colour colour;
};

// Each power-up gets a centred 40 by 40 collision shape and a 100 appearance chance. The coin
// passes 1 coin, which also turns on "Show coin reward"; every other row passes 0, which turns it
// off.
std::shared_ptr<QVModelAssetPowerup> powerupAsset(QVGameBuilder& game, const PowerupPlace& place, float coins) {
    auto asset = QVModel::makeModel<QVModelAssetPowerup>(place.name);
    asset->ensureCollisionShape({40.0f, 40.0f}, engine::Vec2::ZERO);
    asset->attributeAs<QVAttributeStringList>("Powerup Type")->setValue(place.kind, true);
    asset->attributeAs<QVAttributeAnimation>("Idle Animation")->setModel(look(game, place.name, 40, 40, place.colour));
    setNumber(*asset, "Appearance Chance", 100.0f);
    setNumber(*asset, "Duration", place.duration);
    setNumber(*asset, "Reward Coins", coins);
    setFlag(*asset, "Show coin reward", coins > 0.0f);
    game.addModel(asset);
    return asset;
}

// Every placed power-up sits at kRunY, which is 80 + 60 / 2 = 110, the centre of a character
// standing on the ground, so the runner meets each one just by running along.
std::shared_ptr<QVModelObjectAssetPowerup> placedPowerup(const std::shared_ptr<QVModelAssetPowerup>& asset,
                                                         const std::string& name, float x) {
    auto placed = QVModel::makeModel<QVModelObjectAssetPowerup>(name);
    placed->setAsset(asset);
    placed->setPosition({x, Layout::kRunY});
    return placed;
}

// The label's action, world, score type and amount are chosen by these string keys, and the font
// attribute takes the builder font's id written as text.
std::shared_ptr<QVModelObjectLabel> coinsText(QVGameBuilder& game) {
    auto text = QVModel::makeModel<QVModelObjectLabel>("Valley Coins");
    text->actionAttribute()->setValue("kScoreVector", true);
    text->fontAttribute()->setValue(std::to_string(game.font()->id()), true);
    text->worldAttribute()->setValue("kCurrentWorld", true);
    text->scoreTypeAttribute()->setValue("kScoreCoins", true);
    text->amountAttribute()->setValue("kScoreCurrent", true);
    text->setPosition({568.0f, Layout::kCoinsLabelY});
    // Large enough to read on a small window.
    text->setScale({Layout::kCoinsLabelScale, Layout::kCoinsLabelScale});
    return text;
}

// A unit standing still in the run: the ground the character lands on, a ledge, or spikes that cost it a life.
std::shared_ptr<QVModelAssetObstacle> addStill(QVGameBuilder& game, QVModelLevelSection& run, const std::string& name,
                                               const char* objectType, engine::Size size, const engine::Vec2& at,
                                               Colour fill) {
    // The picture's size is truncated to whole pixels, while the collision shape keeps the float
    // size.
    auto idle = look(game, name, static_cast<int>(size.width), static_cast<int>(size.height), fill);
    auto asset = QVModel::makeModel<QVModelAssetObstacle>(name);
    asset->setIdleAnimation(idle);
    asset->ensureCollisionShape(size, engine::Vec2::ZERO);
    // The placed unit shares the asset's name. Zero velocity keeps it in place.
    auto placed = QVModel::makeModel<QVModelObjectAssetUnit>(name);
    placed->setAsset(asset);
    placed->setObjectType(objectType);
    placed->setLinearVelocity(engine::Vec2::ZERO);
    placed->setPosition(at);
    // The placed unit goes into the run, and addRun registers it later along with the section's
    // other children. The idle animation and the asset are registered here instead.
    run.appendChild(placed);
    for (const std::shared_ptr<QVModel>& model : {std::shared_ptr<QVModel>(idle), std::shared_ptr<QVModel>(asset)})
        game.addModel(model);
    // The asset is returned so that a caller can change its collision shape, as addLedgeAndLift
    // does.
    return asset;
}

// The ground under the whole run and the spikes behind its start.
void addGroundAndSpikes(QVGameBuilder& game, QVModelLevelSection& run) {
    // Wide enough to stand on where a checkpoint's camera shift puts the run.
    const engine::Size ground(2600.0f, Layout::kGroundTop);
    // The 2600-point ground is centred at x 1100, so it spans -200 to 2400. Its centre at half of
    // kGroundTop puts its top at 80. The 40-point spikes are centred 20 above that top, so they
    // rest on the ground.
    addStill(game, run, "Valley Ground", "kPlatformObjectType", ground, {1100.0f, Layout::kGroundTop / 2.0f},
             {150, 110, 60, 255});
    addStill(game, run, "Spikes", "kEnemyObjectType", {40.0f, 40.0f}, {Layout::kSpikesX, Layout::kGroundTop + 20.0f},
             {200, 40, 40, 255});
}

// A one-way ledge over the run, which the character jumps up through and stands on,
// and on it a path that lifts the character up and along.
void addLedgeAndLift(QVGameBuilder& game, QVModelLevelSection& run) {
    // Width 400 - 190 = 210, centre x 295, and centre y 158 - 5 = 153, which puts the ledge's top
    // at kLedgeTop. The standing character's top is at 110 + 30 = 140, so the ledge clears its
    // head by 18 points.
    const engine::Size size(Layout::kLedgeRight - Layout::kLedgeLeft, Layout::kLedgeThickness);
    const engine::Vec2 centre((Layout::kLedgeLeft + Layout::kLedgeRight) / 2.0f,
                              Layout::kLedgeTop - Layout::kLedgeThickness / 2.0f);
    auto ledge = addStill(game, run, "Valley Ledge", "kPlatformObjectType", size, centre, {40, 170, 90, 255});
    // The vector (0, 1) points straight up and sets the one direction that the ledge's collision
    // keeps.
    ledge->getCollisionShape()->setOneWayCollisionVector({0.0f, 1.0f});

    auto lift = QVModel::makeModel<QVModelObjectPath>("Valley Lift");
    // The start is at y 158 + 30 = 188, the centre of a character standing on the ledge. The
    // points then go up 150 and across 150. A single play mode, only kCharacter assets, a 30-point
    // search radius and speed 6 are set below.
    lift->setPosition({Layout::kLiftX, Layout::kLedgeTop + Layout::kCharacterSide / 2.0f});
    lift->points = {{0.0f, Layout::kLiftRise}, {Layout::kLiftRun, Layout::kLiftRise}};
    lift->playMode()->setValue("kPlayModeSingle", true);
    lift->attributeAs<QVAttributeStringList>("Affected Asset")->setValue("kCharacter", true);
    lift->searchRadius()->setValue(Layout::kLiftReach, true);
    lift->speed()->setValue(Layout::kLiftSpeed, true);
    run.appendChild(lift);
}

// With scale 2 the stick's 100-point touch area becomes 200 points. It uses sensitivity 1 and the
// absolute control style.
std::shared_ptr<QVModelObjectManipulator> stick() {
    auto made = QVModel::makeModel<QVModelObjectManipulator>("Valley Stick");
    made->setPosition({Layout::kStickX, Layout::kStickY});
    made->setScale({Layout::kStickScale, Layout::kStickScale});
    made->sensitivity()->setValue(1.0f, true);
    made->attributeAs<QVAttributeStringList>("Control Style")->setValue("kControlStyleAbsolute", true);
    return made;
}

// The stick's picture: clear but for the ring and the knob.
QVMediaImage stickFace() {
    using Picture = QVSampleCharacter::StickPicture;
    // The centre is (100 - 1) / 2 = 49.5, which keeps the pixel grid symmetric. Pixel (49, 49) is
    // about 0.7 from the centre and is drawn as knob. Pixel (4, 49) is about 45.5 away, inside the
    // ring band from 42 to 47. The corners are about 70 away and stay transparent.
    constexpr int side = 100;
    QVMediaImage face = QVMediaImage::solid(side, side, {0, 0, 0, 0});
    const float centre = (side - 1) / 2.0f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre);
            if (d <= Picture::kKnobRadius) face.setPixel(x, y, Picture::kKnob);
            else if (d <= Picture::kRingRadius && d > Picture::kRingRadius - Picture::kRingWidth)
                face.setPixel(x, y, Picture::kRing);
        }
    return face;
}

}  // namespace

// The picture copies the stick's position and scale at time 0. It is appended to the HUD before
// the stick, which puts the picture under the stick.
void QVSampleCharacter::addStick(QVGameBuilder& game, QVModelScreen& hud,
                                 const std::shared_ptr<QVModelObjectManipulator>& stick) {
    const std::string name = stick->name() + " Picture";
    auto picture = QVModel::makeModel<QVModelObjectImage>(name);
    picture->setImage(game.addPicture(name, stickFace()));
    picture->setStickToEdge(false);
    // Where the stick takes touches, and as large.
    picture->setPosition(stick->getPositionAt(0.0f, 0));
    picture->setScale(stick->getScaleAt(0.0f, 0));
    hud.appendChild(picture);
    hud.appendChild(stick);
}

// The collision shape is a centred 60-point square. Each animation is named after the character
// and its attribute, and uses a colour of its own.
void QVSampleCharacter::equip(QVGameBuilder& game, QVModelAssetCharacter& character) {
    constexpr float side = Layout::kCharacterSide;
    character.ensureCollisionShape({side, side}, engine::Vec2::ZERO);
    const std::pair<const char*, Colour> kLooks[] = {{"Move Animation", {90, 200, 250, 255}},
                                                     {"Jump Animation", {250, 230, 90, 255}},
                                                     {"Shooting Animation", {250, 140, 60, 255}},
                                                     {"Defeated Animation", {120, 120, 120, 255}}};
    for (const auto& [attribute, colour] : kLooks)
        character.attributeAs<QVAttributeAnimation>(attribute)->setModel(
            look(game, character.name() + " " + attribute, static_cast<int>(side), static_cast<int>(side), colour));
    // The builder makes each sound from the literal values given here, and the sound is hooked to
    // the named attribute.
    character.attributeAs<QVAttributeSound>("Jump Sound")->setModel(game.addSound("Runner Jump", {{523.25, 659.25}, 0.08}));
    character.attributeAs<QVAttributeSound>("Ground Collision")->setModel(game.addSound("Runner Land", {{196.0}, 0.06}));
    character.attributeAs<QVAttributeSound>("Shoot Sound")->setModel(game.addSound("Runner Shot", {{880.0}, 0.05}));
    character.attributeAs<QVAttributeSound>("Defeated Sound")->setModel(
        game.addSound("Runner Defeated", {{392.0, 261.63, 196.0}, 0.15}));
    character.appendChild(gameplay());
    auto health = QVModel::makeModel<QVModelComponentHealth>("Runner Health");
    setNumber(*health, "Lives", 3.0f);
    character.appendChild(health);
}

// Both game speed bounds on the world are set to zero before the run is built.
void QVSampleCharacter::addRun(QVGameBuilder& game, QVModelScreenScene& world, QVModelScreen& hud,
                               QVNodeUI& hudNode, const QVModel& endTarget) {
    setNumber(world, "Game Speed Min", 0.0f);
    setNumber(world, "Game Speed Max", 0.0f);
    auto run = QVModel::makeModel<QVModelLevelSection>("VALLEY RUN");
    // The section is 1136 points wide.
    run->widthAttribute()->setValue(1136.0f, true);
    // Played once, at the start: a later section never brings a second runner.
    run->initSectionAttribute()->setValue(true, true);
    auto runner = QVModel::makeModel<QVModelObjectAssetCharacter>("Valley Runner");
    // The runner starts at y 220, so its bottom edge at 190 is 110 above the ground's top, and it
    // drops onto the ground.
    runner->setPosition({Layout::kStartX, Layout::kDropY});
    run->appendChild(runner);
    addGroundAndSpikes(game, *run);
    addLedgeAndLift(game, *run);

    auto coin = powerupAsset(game, {"Coin", "kPowerupCoin", 0.0f, 0.0f, {240, 200, 40, 255}}, 1.0f);
    // The coins land at x 300, 360, 420, 480 and 540, all before the checkpoint at 600, and are
    // named "Coin 1" to "Coin 5".
    for (int i = 0; i < Layout::kCoinCount; ++i)
        run->appendChild(placedPowerup(coin, "Coin " + std::to_string(i + 1),
                                       Layout::kFirstCoinX + Layout::kCoinSpacing * static_cast<float>(i)));
    const PowerupPlace kPlaces[] = {
        // The checkpoint comes before the magnet, which would pull it along.
        {"Checkpoint", "kPowerupCheckpoint", Layout::kCheckpointX, 0.0f, {60, 110, 230, 255}},
        {"Magnet", "kPowerupMagnet", 680.0f, 3.0f, {200, 60, 200, 255}},
        {"Strike", "kPowerupStrike", 760.0f, 0.5f, {230, 70, 50, 255}},
        {"Low Gravity", "kPowerupGameplay", 840.0f, 4.0f, {80, 200, 120, 255}},
        {"End", "kPowerupEndGame", Layout::kEndX, 0.0f, {250, 250, 250, 255}},
    };
    for (const PowerupPlace& place : kPlaces) {
        auto asset = powerupAsset(game, place, 0.0f);
        // The type is compared as a string, so only the "Low Gravity" row gets these overrides.
        if (std::string(place.kind) == "kPowerupGameplay") {
            // The character's own values in the power-up's units, under a fifth of the gravity.
            setPoint(*asset, "Gravity", {0.0f, -10.0f});
            setPoint(*asset, "Max Speed", {24.0f, 48.0f});
            setPoint(*asset, "Jump Force", {0.0f, 56.0f});
            setNumber(*asset, "Jump Timeout", 0.15f);
            setNumber(*asset, "Jump Counter", 1.0f);
            setFlag(*asset, "Jump From Ground", true);
            setPoint(*asset, "Air Drag", {0.0f, 0.0f});
            setNumber(*asset, "Platform Friction", 40.0f);
            setNumber(*asset, "Rotation Drag", 1.0f);
            // The world's own pace and drag, in the power-up's units.
            setNumber(*asset, "Time Warp", 50.0f);
            setNumber(*asset, "Velocity Drag", 1.0f);
            setNumber(*asset, "Score Multiplier", 1.0f);
            setFlag(*asset, "Fixed Rotation", true);
        }
        run->appendChild(placedPowerup(asset, place.name, place.x));
    }
    // Only the section and its direct children are registered here: the runner, the placed units,
    // the lift, the coins and the power-ups.
    world.appendChild(run);
    game.addModel(run);
    for (const auto& child : run->children()) game.addModel(child);
    hud.appendChild(coinsText(game));
    addStick(game, hud, stick());

    // The port is created with the HUD node as its parent and is then led to endTarget.
    auto* end = new QVAttribute("End", &hudNode);
    end->setPortType(QVBaseAttribute::kOutputPort, true);
    QVGameBuilder::lead(*end, endTarget);
}
