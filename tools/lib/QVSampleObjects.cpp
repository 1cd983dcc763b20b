/*
 * Builds the sample's 2D "Meadow" world and the screens around it. addWorld makes the scrolling
 * scene with parallax background layers and a distance readout. addMeadowPlay then fixes the
 * scene's speed and frame and fills it with three level sections that share one crate power-up
 * asset. It wraps the scene in a scene node whose UI port leads to a HUD node, and leads a menu
 * button to that node. add puts the loading counter, a star and the global best score on the start
 * and menu screens, then returns the world's node.
 */
#include "QVSampleObjects.h"

#include <string>

#include "QVGameBuilder.h"
#include "QVSampleShop.h"
#include "QVSampleUnits.h"
#include "QVSampleWorldFlow.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeFrameEdgeState.h"
#include "model/attributes/QVAttributeRect.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVModelObjectBackground.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVNodeScene.h"
#include "model/objects/screens/QVNodeUI.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/resources/assets/QVModelAssetPowerup.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "model/objects/screens/QVModelScreenStart.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/media/QVModelFont.h"

namespace {

using Colour = QVMediaImage::Colour;

// The three values a score label shows, as the strings its world, score type and amount attributes
// take.
struct ScoreText {
    const char* world;
    const char* type;
    const char* amount;
};

using QVSampleObjects::background;
using QVSampleObjects::caption;
using QVSampleObjects::label;

// A label whose "kScoreVector" action shows a score chosen by the three strings, for example the
// world's current distance or its best.
std::shared_ptr<QVModelObjectLabel> score(QVGameBuilder& game, const std::string& name, const ScoreText& shown,
                                          const engine::Vec2& position) {
    auto text = label(game, name, "kScoreVector", position);
    text->worldAttribute()->setValue(shown.world, true);
    text->scoreTypeAttribute()->setValue(shown.type, true);
    text->amountAttribute()->setValue(shown.amount, true);
    return text;
}

// The image is named after its picture and placed freely rather than stuck to a screen edge; the
// picture pointer is moved into it.
std::shared_ptr<QVModelObjectImage> image(std::shared_ptr<QVModelSpriteContainer> picture, const engine::Vec2& position) {
    auto made = QVModel::makeModel<QVModelObjectImage>(picture->name());
    made->setImage(std::move(picture));
    made->setStickToEdge(false);
    made->setPosition(position);
    return made;
}

// A star turning through four frames.
std::vector<QVMediaImage> starFrames() {
    std::vector<QVMediaImage> frames;
    // The fourth colour repeats the second, so the cycle runs yellow, orange, red, orange and back
    // to yellow without a jump.
    const Colour colours[] = {{250, 210, 60, 255}, {250, 160, 40, 255}, {240, 100, 40, 255}, {250, 160, 40, 255}};
    for (const Colour& colour : colours) frames.push_back(QVMediaImage::framed(64, 64, colour, {255, 255, 255, 255}, 4));
    return frames;
}

// A 256 by 128 band of one colour with a 2 pixel near-black frame, used for the hills and grass
// layers.
QVMediaImage strip(Colour fill) { return QVMediaImage::framed(256, 128, fill, {20, 20, 20, 255}, 2); }

std::shared_ptr<QVModelScreenScene> addWorld(QVGameBuilder& game) {
    using Meadow = QVSampleObjects::Meadow;
    auto world = QVModel::makeModel<QVModelScreenScene>("Meadow");
    world->keyAttribute()->setValue("Meadow", true);
    // Three layers, the farthest slowest: sky at speed 0.5 and y 440, hills at 1 and y 190, grass
    // at 4 and y 64, so the grass scrolls eight times as fast as the sky.
    world->appendChild(background(game, "Sky", QVMediaImage::solid(256, 400, Meadow::kSky), 440.0f, 0.5f));
    world->appendChild(background(game, "Hills", strip({60, 110, 70, 255}), 190.0f, 1.0f));
    world->appendChild(background(game, "Grass", strip({90, 170, 80, 255}), 64.0f, 4.0f));
    world->appendChild(image(game.addFrames("Sun", starFrames()), {Meadow::kSunX, Meadow::kSunY}));
    world->appendChild(caption(game, "DISTANCE", {Meadow::kCaptionX, Meadow::kDistanceY}));
    // The caption and its number share kDistanceY, so they sit on one line.
    world->appendChild(score(game, "Distance", {"kCurrentWorld", "kScoreDistance", "kScoreCurrent"},
                             {Meadow::kNumberX, Meadow::kDistanceY}));
    game.addModel(world);
    return world;
}

// A box that takes part in physics: a power-up always made, with a square collision shape.
std::shared_ptr<QVModelObjectAssetPowerup> box(const std::shared_ptr<QVModelAssetPowerup>& asset,
                                               const engine::Vec2& position) {
    auto placed = QVModel::makeModel<QVModelObjectAssetPowerup>("Box");
    placed->setAsset(asset);
    placed->setPosition(position);
    return placed;
}

// One level section: a sign with its name that scrolls with the field, the
// ground to stand on and three boxes to take.
std::shared_ptr<QVModelLevelSection> section(QVGameBuilder& game, const std::string& name, const std::string& sign,
                                             const std::shared_ptr<QVModelAssetPowerup>& boxAsset) {
    // Each section is 1136 wide. Its ground obstacle is 1136 by 40 and placed at x 568, y 20, half
    // its width and height, so it runs the section's full width along the bottom.
    auto made = QVModel::makeModel<QVModelLevelSection>(name);
    made->widthAttribute()->setValue(1136.0f, true);
    auto signText =
        label(game, name + " Sign", "kCustomVector", {QVSampleObjects::Meadow::kSignX, QVSampleObjects::Meadow::kSignY});
    signText->textAttribute()->setValue(sign, true);
    made->appendChild(signText);
    auto ground = QVSampleUnits::obstacle(game, name + " Ground", 1136, 40, {110, 80, 50, 255});
    QVSampleUnits::unit(game, *made, name + " Ground", ground, "kPlatformObjectType", {568.0f, 20.0f}, {0.0f, 0.0f});
    // The boxes are 268 apart at x 300, 568 and 836, the middle one over the section's centre, all
    // at height 300.
    for (float x : {300.0f, 568.0f, 836.0f}) made->appendChild(box(boxAsset, {x, 300.0f}));
    return made;
}

// A box the character takes by touching it.
std::shared_ptr<QVModelAssetPowerup> boxAsset(QVGameBuilder& game, const std::string& name, const engine::Size& size) {
    // The collision shape has the given size with no offset, and an appearance chance of 100 makes
    // the power-up always appear. The face picture is drawn at the same size and shown by a
    // looping one second idle animation.
    auto asset = QVModel::makeModel<QVModelAssetPowerup>(name);
    asset->ensureCollisionShape(size, engine::Vec2::ZERO);
    asset->attributeAs<QVAttributeFloat>("Appearance Chance")->setValue(100.0f, true);
    auto face = QVModel::makeModel<QVModelObjectImage>(name + " Face");
    face->setImage(game.addPicture(name, QVMediaImage::framed(static_cast<int>(size.width), static_cast<int>(size.height),
                                                              {170, 120, 60, 255}, {90, 60, 30, 255}, 5)));
    face->setStickToEdge(false);
    auto look = QVModel::makeModel<QVModelAnimation>(name + " Look");
    look->setDuration(1.0f);
    look->setLoop(true);
    look->appendChild(face);
    asset->attributeAs<QVAttributeAnimation>("Idle Animation")->setModel(look);
    for (const std::shared_ptr<QVModel>& model : {std::shared_ptr<QVModel>(face), std::shared_ptr<QVModel>(look)})
        game.addModel(model);
    return asset;
}

// The selected character, dropped onto the first section's ground: the HUD's
// stick steers it, the swipe control moves it, and the loop path carries it.
std::shared_ptr<QVModelObjectAssetCharacter> runner() {
    auto placed = QVModel::makeModel<QVModelObjectAssetCharacter>("Meadow Runner");
    placed->setPosition({QVSampleObjects::Meadow::kRunnerX, QVSampleObjects::Meadow::kRunnerY});
    return placed;
}

// The menu's "MEADOW" button leads to the world's node, whose "UI" port shows
// a HUD with a label and a back button over the scrolling field.
std::shared_ptr<QVNodeScene> addMeadowPlay(QVGameBuilder& game, QVModelScreen& menu,
                                           const std::shared_ptr<QVModelScreenScene>& world) {
    // Minimum and maximum speed are both 4, so the world scrolls at one fixed speed.
    world->attributeAs<QVAttributeFloat>("Game Speed Min")->setValue(4.0f, true);
    world->attributeAs<QVAttributeFloat>("Game Speed Max")->setValue(4.0f, true);
    // The character is pushed on at the left edge of the frame, a fifth of the
    // way into the picture, so that it stays in sight while the field scrolls.
    world->attributeAs<QVAttributeFrameEdgeState>("Object Frame State 4")
        ->setValue(static_cast<QVObjectFrameEdgeState>(1), true);
    // The frame rect runs from kFrameLeft to the right edge at full height; with kFrameLeft at 0.2
    // it starts at x 0.2 and is 0.8 wide.
    world->objectFrameRectAttribute()->setValue(engine::Rect(QVSampleObjects::Meadow::kFrameLeft, 0.0f,
                                                             1.0f - QVSampleObjects::Meadow::kFrameLeft, 1.0f),
                                                true);
    // One crate asset, registered once, is shared by all nine boxes of the three sections.
    auto crate = boxAsset(game, "Crate", {60.0f, 60.0f});
    game.addModel(crate);
    const std::pair<const char*, const char*> kSections[] = {
        {"MEADOW START", "START"}, {"MEADOW ONE", "ONE"}, {"MEADOW TWO", "TWO"}};
    for (const auto& [name, sign] : kSections) {
        auto made = section(game, name, sign, crate);
        world->appendChild(made);
        game.addModel(made);
        // Only the first section gets the runner and the units; the test compares against the name
        // just given, so it must equal the first pair's name.
        if (made->name() == "MEADOW START") {
            made->appendChild(runner());
            QVSampleUnits::add(game, *made);
        }
        // Children are registered last, so the sign, the boxes, the runner and whatever
        // QVSampleUnits::add appended are all included.
        for (const auto& child : made->children()) game.addModel(child);
    }

    // The scene node wraps the world; the HUD node and the menu button are both joined to it
    // below.
    auto node = QVModel::makeModel<QVNodeScene>("Meadow");
    node->appendChild(world);
    game.addModel(node);
    // The HUD shows the world's best distance under a "BEST" caption, a back button with the
    // "kBackButton" action and the shop's HUD controls.
    auto hud = game.addScreen("Meadow HUD", "Meadow HUD");
    using Meadow = QVSampleObjects::Meadow;
    hud->appendChild(caption(game, "BEST", {Meadow::kCaptionX, Meadow::kBestY}));
    hud->appendChild(score(game, "Meadow Best", {"kCurrentWorld", "kScoreDistance", "kScoreBest"},
                           {Meadow::kNumberX, Meadow::kBestY}));
    using Hud = QVSampleWorldFlow::Hud;
    game.addButton(*hud, "Meadow Back", "kBackButton", {Hud::kBackX, Hud::kBackY},
                   QVMediaImage::button(200, 80, {70, 80, 110, 255}, "BACK"));
    QVSampleShop::addHudControls(game, *hud);
    auto hudNode = QVModel::makeModel<QVNodeUI>("Meadow HUD");
    hudNode->appendChild(hud);
    game.addModel(hudNode);
    // The node's UI port leads to the HUD node, and the world flow is then added with the world,
    // the node and the HUD node together.
    QVGameBuilder::lead(*node->uiPort(), *hudNode);
    QVSampleWorldFlow::add(game, *world, *node, *hudNode);

    // The menu button has an empty action; its port is led to the world's node.
    auto play = game.addButton(menu, "Meadow", "", {920.0f, 240.0f},
                               QVMediaImage::button(240, 100, {60, 140, 90, 255}, "MEADOW"));
    QVGameBuilder::lead(*play->getPort(), *node);
    return node;
}

}  // namespace

std::shared_ptr<QVNodeScene> QVSampleObjects::add(QVGameBuilder& game, QVModelScreen& menu) {
    // The loading counter sits near the bottom of the start screen, at x 568, half of the 1136
    // width the sections use.
    game.startScreen()->appendChild(label(game, "Loading Counter", "kLoadingCounter", {568.0f, 70.0f}));

    auto star = image(game.addFrames("Star", starFrames()), {120.0f, 560.0f});
    // The menu star is given an autohide value of 4.
    star->autohideAttribute()->setValue(4.0f, true);
    menu.appendChild(star);
    // The menu shows the global best distance rather than one world's.
    menu.appendChild(score(game, "Best Distance", {"kGlobal", "kScoreDistance", "kScoreBest"}, {1000.0f, 600.0f}));

    return addMeadowPlay(game, menu, addWorld(game));
}

// Every label gets its action, the game's font by its id written as text, and a position; callers
// set the text or score attributes afterwards.
std::shared_ptr<QVModelObjectLabel> QVSampleObjects::label(QVGameBuilder& game, const std::string& name,
                                                           const std::string& action, const engine::Vec2& position) {
    auto text = QVModel::makeModel<QVModelObjectLabel>(name);
    text->actionAttribute()->setValue(action, true);
    text->fontAttribute()->setValue(std::to_string(game.font()->id()), true);
    text->setPosition(position);
    return text;
}

std::shared_ptr<QVModelObjectBackground> QVSampleObjects::background(QVGameBuilder& game, const std::string& name,
                                                                    QVMediaImage tile, float y, float speed) {
    auto layer = QVModel::makeModel<QVModelObjectBackground>(name);
    layer->imageAttribute()->setSprite(game.addPicture(name, std::move(tile)));
    layer->speedAttribute()->setValue(speed, true);
    // x 568 centres the layer on the 1136 width the sections use; y and speed come from the
    // caller.
    layer->setPosition({568.0f, y});
    // Behind every object, the bullets included, which fly one depth below their character.
    layer->setZDepth(kBackgroundDepth);
    return layer;
}

std::shared_ptr<QVModelObjectLabel> QVSampleObjects::caption(QVGameBuilder& game, const std::string& text,
                                                             const engine::Vec2& position) {
    // The label is named after its text plus " Caption", and its "kCustomVector" action shows the
    // text set on the next line.
    auto made = label(game, text + " Caption", "kCustomVector", position);
    made->textAttribute()->setValue(text, true);
    return made;
}
