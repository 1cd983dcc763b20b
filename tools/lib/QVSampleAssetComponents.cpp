/*
 * Adds a row of sample units to a level section, each showing one movement or health component of
 * its asset, plus two HUD button controls. placeUnit makes each unit a still, solid decoration
 * whose asset holds its idle look. The add functions then hang their component on that asset,
 * where button events drive it. look and animationOf wrap a single picture as a looping animation,
 * box makes a collision polygon, and set writes one attribute by name.
 */
#include "QVSampleAssetComponents.h"

#include <memory>
#include <string>
#include <vector>

#include "QVGameBuilder.h"
#include "QVMediaImage.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/movement/QVModelComponentIsoJump.h"
#include "model/components/movement/QVModelComponentMotor.h"
#include "model/components/movement/QVModelComponentMove.h"
#include "model/components/movement/QVModelComponentRotationMapper.h"
#include "model/components/movement/QVModelComponentSlide.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/buttons/QVModelObjectButtonControl.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/references/QVAttributeShape.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/QVModelComponentHealth.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/shapes/QVModelPolygon.h"

namespace {

using Colour = QVMediaImage::Colour;
using Layout = QVSampleAssetComponents::Layout;
using Colours = QVSampleAssetComponents::Colours;

// The Colours tables hold bare RGB triples; alpha is always full.
Colour colour(const unsigned char (&rgb)[3]) { return {rgb[0], rgb[1], rgb[2], 255}; }

// A looping animation of one still image lasting duration seconds; the image is not stuck to a
// screen edge.
std::shared_ptr<QVModelAnimation> animationOf(const std::string& name,
                                              const std::shared_ptr<QVModelSpriteContainer>& picture, float duration) {
    auto image = QVModel::makeModel<QVModelObjectImage>(name + " Picture");
    image->setImage(picture);
    image->setStickToEdge(false);
    auto animation = QVModel::makeModel<QVModelAnimation>(name);
    animation->setDuration(duration);
    animation->setLoop(true);
    animation->appendChild(image);
    return animation;
}

// One framed rectangle of the colour.
std::shared_ptr<QVModelAnimation> look(QVGameBuilder& game, const std::string& name, int width, int height,
                                       Colour fill, float duration = 1.0f) {
    // Each look has a 3-pixel dark grey frame.
    return animationOf(name, game.addPicture(name, QVMediaImage::framed(width, height, fill, {30, 30, 30, 255}, 3)),
                       duration);
}

std::shared_ptr<QVModelPolygon> box(const std::string& name, float width, float height) {
    auto polygon = QVModel::makeModel<QVModelPolygon>(name);
    // One rectangle of the given size, centred on the polygon's origin.
    polygon->addDefaultShape({width, height}, engine::Vec2::ZERO, true);
    return polygon;
}

struct Placed {
    std::shared_ptr<QVModelAssetObstacle> asset;
    std::shared_ptr<QVModelObjectAssetUnit> unit;
};

// A unit standing still (its own movement linear at no speed) with a solid body,
// its asset showing the look and holding the components.
Placed placeUnit(QVModelLevelSection& run, const std::string& name,
                                                std::shared_ptr<QVModelAnimation> idle, engine::Size size,
                                                const engine::Vec2& at) {
    auto asset = QVModel::makeModel<QVModelAssetObstacle>(name + " Body");
    asset->setIdleAnimation(std::move(idle));
    // The collision shape takes the unit's size, centred; every caller passes the same width and
    // height for the look and the body.
    asset->ensureCollisionShape(size, engine::Vec2::ZERO);
    auto placed = QVModel::makeModel<QVModelObjectAssetUnit>(name);
    placed->setAsset(asset);
    // These are defaults. The boulder, lift and armoured enemy override the collision type, and
    // the armoured enemy also overrides the object type.
    placed->setObjectType("kDecorationObjectType");
    placed->setCollisionType("kCharacterCollision");
    placed->setLinearVelocity(engine::Vec2::ZERO);
    placed->setPosition(at);
    placed->setZDepth(2);
    run.appendChild(placed);
    return {asset, placed};
}

template <class Attribute, class Value>
void set(QVModel& model, const char* name, const Value& value) {
    model.attributeAs<Attribute>(name)->setValue(value, true);
}

void addControl(QVGameBuilder& game, QVModelScreen& hud, const std::string& name, float x) {
    auto control = QVModel::makeModel<QVModelObjectButtonControl>(name);
    control->setImage(game.addPicture(name, QVMediaImage::button(140, 70, {60, 90, 140, 255}, name)));
    control->setStickToEdge(false);
    // Each control is set to the controller's button action; the dash and hop events below carry
    // the same names, Dash and Hop.
    set<QVAttributeStringList>(*control, "Action", std::string("kInputControllerActionButton"));
    control->setPosition({x, Layout::kControlsY});
    hud.appendChild(control);
}

void addDrone(QVGameBuilder& game, QVModelLevelSection& run) {
    auto drone = placeUnit(run, "Drone", look(game, "Drone", 50, 30, colour(Colours::kDrone)), {50, 30},
                           {Layout::kDroneX, Layout::kDroneY});
    auto dash = QVModel::makeModel<QVModelComponentMove>("Drone Dash");
    // Listens for the event naming Dash, the first control added in add.
    set<QVAttributeStringList>(*dash, "Event", std::string("kButton-Dash-0"));
    auto* velocity = dash->attributeAs<QVAttributePoint>("Linear Velocity");
    // Setting the value is not enough on its own: the attribute is also marked not empty.
    velocity->setValue({Layout::kDroneDashSpeed, 0.0f}, true);
    velocity->setEmpty(false, true);
    // Its own look: a running movement's entry hides the unit's idle look.
    dash->attributeAs<QVAttributeAnimation>("Animation")->setModel(look(game, "Drone Dash", 50, 30, colour(Colours::kDrone)));
    dash->attributeAs<QVAttributeSound>("Sound")->setModel(game.addSound("Drone Dash", {{659.25}, 0.05}));
    drone.asset->appendChild(dash);

    // Up 50 points in the first quarter second, about 100 at the top, down after about 1.5 s.
    auto hop = QVModel::makeModel<QVModelComponentIsoJump>("Drone Hop");
    set<QVAttributeStringList>(*hop, "Event", std::string("kButton-Hop-0"));
    set<QVAttributePoint>(*hop, "Jump Velocity", engine::Vec2(0.0f, 200.0f));
    set<QVAttributePoint>(*hop, "Jump Gravity", engine::Vec2(0.0f, 400.0f));
    set<QVAttributeFloat>(*hop, "Jump Duration", 3.0f);
    // Two jumps in a row, each with its own sound below: Jump Sound for the first, Double Jump
    // Sound for the second.
    set<QVAttributeFloat>(*hop, "Jump Count", 2.0f);
    hop->attributeAs<QVAttributeAnimation>("Animation")
        ->setModel(look(game, "Drone Jump", 50, 30, colour(Colours::kDroneJump)));
    // While jumping, the body shrinks to a 30 by 20 box from its 50 by 30 standing size.
    hop->attributeAs<QVAttributeShape>("Collision Shape")->setModel(box("Drone Jump Shape", 30, 20));
    hop->attributeAs<QVAttributeSound>("Jump Sound")->setModel(game.addSound("Drone Hop", {{523.25}, 0.05}));
    hop->attributeAs<QVAttributeSound>("Double Jump Sound")->setModel(game.addSound("Drone Hop Again", {{784.0}, 0.05}));
    drone.asset->appendChild(hop);
}

void addSled(QVGameBuilder& game, QVModelLevelSection& run) {
    auto sled = placeUnit(run, "Sled", look(game, "Sled", 60, 30, colour(Colours::kSled)), {60, 30},
                          {Layout::kSledX, Layout::kSledY});
    auto slide = QVModel::makeModel<QVModelComponentSlide>("Sled Slide");
    // The sled and the lift both listen for kEventButton, so one event starts the slide and speeds
    // up the lift together.
    set<QVAttributeStringList>(*slide, "Event", std::string("kEventButton"));
    // Sliding lowers the body to 14 high from 30 while keeping the 60 width; the slide look is
    // wider (80) and flatter (16) than this box.
    slide->attributeAs<QVAttributeShape>("Collision Shape")->setModel(box("Sled Slide Shape", 60, 14));
    slide->attributeAs<QVAttributeAnimation>("Animation")
        ->setModel(look(game, "Sled Slide", 80, 16, colour(Colours::kSledSlide)));
    slide->attributeAs<QVAttributeSound>("Slide Sound")->setModel(game.addSound("Sled Slide", {{329.63}, 0.05}));
    sled.asset->appendChild(slide);
}

// Four frames of four colours: a quarter turn each.
void addBoulder(QVGameBuilder& game, QVModelLevelSection& run) {
    std::vector<QVMediaImage> frames;
    // One frame per shade in Colours::kBoulder, in table order.
    for (const auto& shade : Colours::kBoulder)
        frames.push_back(QVMediaImage::framed(40, 40, colour(shade), {30, 30, 30, 255}, 3));
    // Four 40-pixel frames over 4.02/30 seconds; the mapper chooses among them by the body's
    // angle.
    auto turning = animationOf("Boulder Turn", game.addFrames("Boulder Turn", std::move(frames)), 4.02f / 30.0f);
    // The body turns; what shows is the mapper's frame, so its own look is a clear speck.
    auto clear = animationOf("Boulder", game.addPicture("Boulder", QVMediaImage::solid(2, 2, {0, 0, 0, 0})), 1.0f);
    // The body keeps the frames' 40 by 40 size even though its own look is only a 2-pixel
    // transparent square.
    auto boulder = placeUnit(run, "Boulder", clear, {40, 40}, {Layout::kBoulderX, Layout::kBoulderY});
    auto mapper = QVModel::makeModel<QVModelComponentRotationMapper>("Boulder Mapper");
    mapper->attributeAs<QVAttributeAnimation>("Animation")->setModel(turning);
    boulder.asset->appendChild(mapper);
    // Two radians a second: a new frame about every 0.8 s.
    boulder.unit->setAngularVelocity(64.0f);
    boulder.unit->setCollisionType("kNoCollision");
}

// A lift rising by its motor, twice as fast after each control press.
void addLift(QVGameBuilder& game, QVModelLevelSection& run) {
    auto lift = placeUnit(run, "Rising Lift", look(game, "Rising Lift", 120, 16, colour(Colours::kLift)), {120, 16},
                          {Layout::kLiftX, Layout::kLiftY});
    lift.unit->setMovementType("kMovementPhysics");
    lift.unit->setCollisionType("kNoCollision");
    auto motor = QVModel::makeModel<QVModelComponentMotor>("Lift Motor");
    // Starts at 0.5 upwards; the multiplier leaves x alone and doubles y, so successive presses
    // give 1, 2, 4 and so on.
    set<QVAttributePoint>(*motor, "Linear Velocity", engine::Vec2(0.0f, 0.5f));
    set<QVAttributePoint>(*motor, "Linear Multiplier", engine::Vec2(1.0f, 2.0f));
    set<QVAttributeStringList>(*motor, "Event", std::string("kEventButton"));
    lift.asset->appendChild(motor);
}

// An enemy whose hits by bullets count: three points, a flash and a clank after each survived hit.
void addArmoured(QVGameBuilder& game, QVModelLevelSection& run) {
    auto armoured = placeUnit(run, "Armoured", look(game, "Armoured", 50, 60, colour(Colours::kArmoured)), {50, 60},
                              {Layout::kArmouredX, Layout::kArmouredY});
    armoured.unit->setObjectType("kEnemyObjectType");
    armoured.unit->setCollisionType("kNoCollision");
    armoured.unit->setDestroyType("kDestroyCollision");
    auto health = QVModel::makeModel<QVModelComponentHealth>("Armour");
    set<QVAttributeFloat>(*health, "Health", 3.0f);
    // Removal waits kArmouredDeathDelay after the last point of health is gone.
    set<QVAttributeFloat>(*health, "Death Delay", Layout::kArmouredDeathDelay);
    health->attributeAs<QVAttributeAnimation>("Taking Damage Anim.")
        ->setModel(look(game, "Armoured Hit", 56, 66, colour(Colours::kArmouredHit), 0.2f));
    health->attributeAs<QVAttributeSound>("Taking Damage Sound")->setModel(game.addSound("Armour Clank", {{146.83}, 0.06}));
    armoured.asset->appendChild(health);
}

}  // namespace

void QVSampleAssetComponents::add(QVGameBuilder& game, QVModelLevelSection& run, QVModelScreen& hud) {
    // Controls go on the HUD first, then the units, appended to the run in this order.
    addControl(game, hud, "Dash", Layout::kDashX);
    addControl(game, hud, "Hop", Layout::kHopX);
    addDrone(game, run);
    addSled(game, run);
    addBoulder(game, run);
    addLift(game, run);
    addArmoured(game, run);
}
