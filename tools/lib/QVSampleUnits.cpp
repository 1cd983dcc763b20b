/*
 * Builds the sample 2D world's first-section units from framed coloured rectangles. Each unit goes
 * the same way: look makes a one-picture looping animation, obstacle wraps it in an asset with a
 * matching collision box, and unit places that asset in the section with an object type and a
 * velocity. The helpers behind add then set what sets each unit apart, such as physics movement, a
 * one-way collision vector, spawning, a logic area or depth sorting. arm reuses look to give a
 * character a bullet animation.
 */
#include "QVSampleUnits.h"

#include <memory>
#include <string>

#include "QVGameBuilder.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/gameplay/QVModelComponentSpawner.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/controls/QVModelObjectGroup.h"
#include "model/objects/gameplay/QVModelObjectLogic.h"
#include "model/objects/gameplay/QVModelObjectPath.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/shapes/QVModelPolygon.h"

namespace {

using Colour = QVMediaImage::Colour;

// Turns a three-byte RGB table from Colours into an opaque colour, with alpha fixed at 255.
Colour colour(const unsigned char (&rgb)[3]) { return {rgb[0], rgb[1], rgb[2], 255}; }

// One framed picture of its size, looping.
std::shared_ptr<QVModelAnimation> look(QVGameBuilder& game, const std::string& name, int width, int height,
                                       Colour fill) {
    // The picture is framed: the fill inside a 3-pixel dark border, at exactly width by height
    // pixels, so the collision box obstacle gives it matches what is drawn.
    auto face = QVModel::makeModel<QVModelObjectImage>(name + " Face");
    face->setImage(game.addPicture(name, QVMediaImage::framed(width, height, fill, {30, 30, 30, 255}, 3)));
    face->setStickToEdge(false);
    // A 1-second looping animation holding only the still face; the loop keeps that one frame
    // showing for as long as the idle state lasts.
    auto idle = QVModel::makeModel<QVModelAnimation>(name + " Idle");
    idle->setDuration(1.0f);
    idle->setLoop(true);
    idle->appendChild(face);
    game.addModel(face);
    game.addModel(idle);
    return idle;
}

}  // namespace

// The collision shape takes the same width and height as the picture and a zero offset, so the box
// sits centred on what is drawn.
std::shared_ptr<QVModelAssetObstacle> QVSampleUnits::obstacle(QVGameBuilder& game, const std::string& name, int width,
                                                              int height, Colour fill) {
    auto asset = QVModel::makeModel<QVModelAssetObstacle>(name);
    asset->setIdleAnimation(look(game, name, width, height, fill));
    asset->ensureCollisionShape(engine::Size(static_cast<float>(width), static_cast<float>(height)), engine::Vec2::ZERO);
    game.addModel(asset);
    return asset;
}

// Every unit gets z depth 2 and goes into the section as a direct child. The velocity is set
// before the position, but both are plain setters here.
std::shared_ptr<QVModelObjectAssetUnit> QVSampleUnits::unit(QVGameBuilder& game, QVModelLevelSection& section,
                                                            const std::string& name,
                                                            const std::shared_ptr<QVModelAssetObstacle>& asset,
                                                            const char* objectType, const engine::Vec2& at,
                                                            const engine::Vec2& velocity) {
    auto placed = QVModel::makeModel<QVModelObjectAssetUnit>(name);
    placed->setAsset(asset);
    placed->setObjectType(objectType);
    placed->setLinearVelocity(velocity);
    placed->setPosition(at);
    placed->setZDepth(2);
    section.appendChild(placed);
    game.addModel(placed);
    return placed;
}

namespace {

using QVSampleUnits::obstacle;
using QVSampleUnits::unit;

// The walker drifts left at 1.5 under its plain velocity. The roller starts faster, at 2
// leftwards, and switches to physics movement with an angular velocity of 2, so it turns as it
// moves.
void addEnemies(QVGameBuilder& game, QVModelLevelSection& section) {
    auto walker = obstacle(game, "Walker", 40, 40, colour(QVSampleUnits::Colours::kEnemy));
    unit(game, section, "Walker", walker, "kEnemyObjectType", {820.0f, 62.0f}, {-1.5f, 0.0f});
    auto roller = obstacle(game, "Roller", 36, 36, {40, 200, 200, 255});
    auto rolling = unit(game, section, "Roller", roller, "kEnemyObjectType", {1000.0f, 120.0f}, {-2.0f, 0.0f});
    rolling->setMovementType("kMovementPhysics");
    rolling->setAngularVelocity(2.0f);
}

// The one-way collision vector (0, 1) points up. The lift carries a velocity of 1 to the right and
// is sized 140 by 20, narrower than the 200-wide one-way platform.
void addPlatforms(QVGameBuilder& game, QVModelLevelSection& section) {
    auto oneWay = obstacle(game, "One Way", 200, 20, colour(QVSampleUnits::Colours::kOneWay));
    oneWay->getCollisionShape()->setOneWayCollisionVector({0.0f, 1.0f});
    unit(game, section, "One Way", oneWay, "kPlatformObjectType", {560.0f, 170.0f}, {0.0f, 0.0f});
    auto moving = obstacle(game, "Lift", 140, 20, colour(QVSampleUnits::Colours::kMoving));
    unit(game, section, "Lift", moving, "kPlatformObjectType", {300.0f, 260.0f}, {1.0f, 0.0f});
}

// Rising sparks, one a second, from a spawner that shows nothing itself.
void addSpawner(QVGameBuilder& game, QVModelLevelSection& section) {
    // The spawner is itself a unit whose asset is the spark. Its velocity of (0, 2) is what makes
    // the sparks rise. Its spawner child is handed to the game separately, as unit only registers
    // the placed unit.
    auto spark = obstacle(game, "Spark", 16, 16, colour(QVSampleUnits::Colours::kSpark));
    auto spawner = unit(game, section, "Sparks", spark, "kDecorationObjectType", {700.0f, 240.0f}, {0.0f, 2.0f});
    spawner->setSpawnerEnabled(true);
    spawner->setSpawnAction("kPermanentSpawning");
    spawner->setSpawnRate(1.0f);
    game.addModel(spawner->spawnerChild());
}

// The logic area sits 180 points below the ball's start, at the same x. It names the ball's asset
// by its id and adds (6, 0) to the linear velocity of anything it affects. Clearing the modifier's
// empty flag makes it take effect.
void addBallAndLogic(QVGameBuilder& game, QVModelLevelSection& section) {
    auto ball = obstacle(game, "Ball", 30, 30, {250, 240, 120, 255});
    unit(game, section, "Ball", ball, "kPhysicsObjectType", {160.0f, 380.0f}, {0.0f, 0.0f});
    auto logic = QVModel::makeModel<QVModelObjectLogic>("Throw");
    logic->setPosition({160.0f, 200.0f});
    logic->attributeAs<QVAttributeStringList>("Affected asset")->setValue(std::to_string(ball->id()), true);
    logic->affectOperation()->setValue("kAdd", true);
    logic->linearVelocityModifier()->setValue({6.0f, 0.0f}, true);
    logic->linearVelocityModifier()->setEmpty(false, true);
    section.appendChild(logic);
    game.addModel(logic);
}

// Three points make an L-shaped route: right along y 160 for 240 points, then down 160. The loop
// play mode repeats it for the assets named by kCharacter.
void addPath(QVGameBuilder& game, QVModelLevelSection& section) {
    auto path = QVModel::makeModel<QVModelObjectPath>("Bridge");
    path->setPosition({380.0f, 80.0f});
    path->points = {{0.0f, 160.0f}, {240.0f, 160.0f}, {240.0f, 0.0f}};
    path->playMode()->setValue("kPlayModeLoop", true);
    path->attributeAs<QVAttributeStringList>("Affected Asset")->setValue("kCharacter", true);
    section.appendChild(path);
    game.addModel(path);
}

// Three overlapping trees; the lower a tree stands the further in front it draws.
void addTrees(QVGameBuilder& game, QVModelLevelSection& section) {
    auto group = QVModel::makeModel<QVModelObjectGroup>("Trees");
    group->autoDepthSorting()->setValue(true, true);
    group->sortDirection()->setValue("gAxisX", true);
    group->sortOrder()->setValue("gSortAsc", true);
    const Colour shades[] = {{20, 90, 40, 255}, {40, 120, 50, 255}, {70, 150, 60, 255}};
    const engine::Vec2 places[] = {{980.0f, 330.0f}, {1010.0f, 300.0f}, {1040.0f, 270.0f}};
    for (int i = 0; i < 3; ++i) {
        auto tree = obstacle(game, "Tree " + std::to_string(i + 1), 50, 90, shades[i]);
        auto placed = unit(game, section, "Tree " + std::to_string(i + 1), tree, "kDecorationObjectType", places[i],
                           {0.0f, 0.0f});
        group->appendChild(placed);
    }
    section.appendChild(group);
    game.addModel(group);
}

}  // namespace

// Each helper builds and places its own assets, so they share no state and their order only
// decides the order in which children are appended to the section.
void QVSampleUnits::add(QVGameBuilder& game, QVModelLevelSection& section) {
    addEnemies(game, section);
    addPlatforms(game, section);
    addSpawner(game, section);
    addBallAndLogic(game, section);
    addPath(game, section);
    addTrees(game, section);
}

// The 12 by 12 bullet look is named after the character, for example "Hero Bullet" for a character
// named "Hero", and is set as the model behind the character's "Bullet Animation" reference.
void QVSampleUnits::arm(QVGameBuilder& game, QVModelAssetCharacter& character) {
    auto bullet = look(game, character.name() + " Bullet", 12, 12, colour(Colours::kBullet));
    character.attributeAs<QVAttributeAnimation>("Bullet Animation")->setModel(bullet);
}
