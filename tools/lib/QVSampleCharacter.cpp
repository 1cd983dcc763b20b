#include "QVSampleCharacter.h"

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
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "model/objects/screens/QVNodeUI.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/QVModelComponentHealth.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/assets/QVModelAssetPowerup.h"
#include "model/resources/media/QVModelFont.h"

namespace {

using Colour = QVMediaImage::Colour;
using Layout = QVSampleCharacter::Layout;

const Colour kWhite{255, 255, 255, 255};

// An animation of one framed square.
std::shared_ptr<QVModelAnimation> look(QVGameBuilder& game, const std::string& name, int side, Colour fill) {
    auto picture = QVModel::makeModel<QVModelObjectImage>(name + " Picture");
    picture->setImage(game.addPicture(name, QVMediaImage::framed(side, side, fill, kWhite, 4)));
    picture->setStickToEdge(false);
    auto animation = QVModel::makeModel<QVModelAnimation>(name);
    animation->setDuration(0.5f);
    animation->appendChild(picture);
    return animation;
}

void setPoint(QVModel& model, const char* attribute, engine::Vec2 value) {
    model.attributeAs<QVAttributePoint>(attribute)->setValue(value, true);
}

void setNumber(QVModel& model, const char* attribute, float value) {
    model.attributeAs<QVAttributeFloat>(attribute)->setValue(value, true);
}

void setFlag(QVModel& model, const char* attribute, bool value) {
    model.attributeAs<QVAttributeBool>(attribute)->setValue(value, true);
}

// A run without gravity: a jump rises and the character keeps its height until steered down.
std::shared_ptr<QVModelComponentCharacterGameplaySettings> gameplay() {
    auto settings = QVModel::makeModel<QVModelComponentCharacterGameplaySettings>("Runner Gameplay");
    setPoint(*settings, "Max Speed", {8.0f, 8.0f});
    setPoint(*settings, "Jump Force", {0.0f, 6.0f});
    setNumber(*settings, "Jump Timeout", 0.25f);
    setNumber(*settings, "Jump Counter", 0.0f);
    setPoint(*settings, "Air Drag", {1.0f, 0.9f});
    setFlag(*settings, "Jump From Ground", false);
    setFlag(*settings, "Direct Movement", false);
    setFlag(*settings, "Forced Movement", false);
    setFlag(*settings, "Fixed Rotation", true);
    return settings;
}

struct PowerupPlace {
    const char* name;
    const char* kind;
    float x;
    float duration;
    Colour colour;
};

std::shared_ptr<QVModelAssetPowerup> powerupAsset(QVGameBuilder& game, const PowerupPlace& place, float coins) {
    auto asset = QVModel::makeModel<QVModelAssetPowerup>(place.name);
    asset->ensureCollisionShape({40.0f, 40.0f}, engine::Vec2::ZERO);
    asset->attributeAs<QVAttributeStringList>("Powerup Type")->setValue(place.kind, true);
    asset->attributeAs<QVAttributeAnimation>("Idle Animation")->setModel(look(game, place.name, 40, place.colour));
    setNumber(*asset, "Appearance Chance", 100.0f);
    setNumber(*asset, "Duration", place.duration);
    setNumber(*asset, "Reward Coins", coins);
    setFlag(*asset, "Show coin reward", coins > 0.0f);
    game.addModel(asset);
    return asset;
}

std::shared_ptr<QVModelObjectAssetPowerup> placedPowerup(const std::shared_ptr<QVModelAssetPowerup>& asset,
                                                         const std::string& name, float x) {
    auto placed = QVModel::makeModel<QVModelObjectAssetPowerup>(name);
    placed->setAsset(asset);
    placed->setPosition({x, Layout::kRunY});
    return placed;
}

std::shared_ptr<QVModelObjectLabel> coinsText(QVGameBuilder& game) {
    auto text = QVModel::makeModel<QVModelObjectLabel>("Valley Coins");
    text->actionAttribute()->setValue("kScoreVector", true);
    text->fontAttribute()->setValue(std::to_string(game.font()->id()), true);
    text->worldAttribute()->setValue("kCurrentWorld", true);
    text->scoreTypeAttribute()->setValue("kScoreCoins", true);
    text->amountAttribute()->setValue("kScoreCurrent", true);
    text->setPosition({568.0f, Layout::kCoinsLabelY});
    return text;
}

}  // namespace

void QVSampleCharacter::equip(QVGameBuilder& game, QVModelAssetCharacter& character) {
    character.ensureCollisionShape({60.0f, 60.0f}, engine::Vec2::ZERO);
    const std::pair<const char*, Colour> kLooks[] = {{"Move Animation", {90, 200, 250, 255}},
                                                     {"Jump Animation", {250, 230, 90, 255}},
                                                     {"Shooting Animation", {250, 140, 60, 255}},
                                                     {"Defeated Animation", {120, 120, 120, 255}}};
    for (const auto& [attribute, colour] : kLooks)
        character.attributeAs<QVAttributeAnimation>(attribute)->setModel(
            look(game, character.name() + " " + attribute, 60, colour));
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

void QVSampleCharacter::addRun(QVGameBuilder& game, QVModelScreenScene& world, QVModelScreen& hud,
                               QVNodeUI& hudNode, const QVModel& endTarget) {
    world.gravityAttribute()->setValue(engine::Vec2::ZERO, true);
    setNumber(world, "Game Speed Min", 0.0f);
    setNumber(world, "Game Speed Max", 0.0f);
    auto run = QVModel::makeModel<QVModelLevelSection>("VALLEY RUN");
    run->widthAttribute()->setValue(1136.0f, true);
    // Played once, at the start: a later section never brings a second runner.
    run->initSectionAttribute()->setValue(true, true);
    auto runner = QVModel::makeModel<QVModelObjectAssetCharacter>("Valley Runner");
    runner->setPosition({Layout::kStartX, Layout::kRunY});
    run->appendChild(runner);

    auto coin = powerupAsset(game, {"Coin", "kPowerupCoin", 0.0f, 0.0f, {240, 200, 40, 255}}, 1.0f);
    for (int i = 0; i < Layout::kCoinCount; ++i)
        run->appendChild(placedPowerup(coin, "Coin " + std::to_string(i + 1),
                                       Layout::kFirstCoinX + Layout::kCoinSpacing * static_cast<float>(i)));
    const PowerupPlace kPlaces[] = {
        {"Magnet", "kPowerupMagnet", 640.0f, 3.0f, {200, 60, 200, 255}},
        {"Strike", "kPowerupStrike", 720.0f, 0.5f, {230, 70, 50, 255}},
        {"Low Gravity", "kPowerupGameplay", 800.0f, 4.0f, {80, 200, 120, 255}},
        {"Checkpoint", "kPowerupCheckpoint", 900.0f, 0.0f, {60, 110, 230, 255}},
        {"End", "kPowerupEndGame", Layout::kEndX, 0.0f, {250, 250, 250, 255}},
    };
    for (const PowerupPlace& place : kPlaces) {
        auto asset = powerupAsset(game, place, 0.0f);
        if (std::string(place.kind) == "kPowerupGameplay") {
            setPoint(*asset, "Gravity", {0.0f, -2.0f});
            setPoint(*asset, "Max Speed", {24.0f, 24.0f});
            setPoint(*asset, "Jump Force", {0.0f, 24.0f});
            setNumber(*asset, "Jump Timeout", 0.25f);
            setPoint(*asset, "Air Drag", {0.0f, 10.0f});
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
    world.appendChild(run);
    game.addModel(run);
    for (const auto& child : run->children()) game.addModel(child);
    hud.appendChild(coinsText(game));

    auto* end = new QVAttribute("End", &hudNode);
    end->setPortType(QVBaseAttribute::kOutputPort, true);
    QVGameBuilder::lead(*end, endTarget);
}
