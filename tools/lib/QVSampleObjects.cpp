#include "QVSampleObjects.h"

#include <string>

#include "QVGameBuilder.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVModelObjectBackground.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "model/objects/screens/QVModelScreenStart.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/media/QVModelFont.h"

namespace {

using Colour = QVMediaImage::Colour;

struct ScoreText {
    const char* world;
    const char* type;
    const char* amount;
};

std::shared_ptr<QVModelObjectLabel> label(QVGameBuilder& game, const std::string& name, const std::string& action,
                                          const engine::Vec2& position) {
    auto text = QVModel::makeModel<QVModelObjectLabel>(name);
    text->actionAttribute()->setValue(action, true);
    text->fontAttribute()->setValue(std::to_string(game.font()->id()), true);
    text->setPosition(position);
    return text;
}

std::shared_ptr<QVModelObjectLabel> score(QVGameBuilder& game, const std::string& name, const ScoreText& shown,
                                          const engine::Vec2& position) {
    auto text = label(game, name, "kScoreVector", position);
    text->worldAttribute()->setValue(shown.world, true);
    text->scoreTypeAttribute()->setValue(shown.type, true);
    text->amountAttribute()->setValue(shown.amount, true);
    return text;
}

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
    const Colour colours[] = {{250, 210, 60, 255}, {250, 160, 40, 255}, {240, 100, 40, 255}, {250, 160, 40, 255}};
    for (const Colour& colour : colours) frames.push_back(QVMediaImage::framed(64, 64, colour, {255, 255, 255, 255}, 4));
    return frames;
}

std::shared_ptr<QVModelObjectBackground> background(QVGameBuilder& game, const std::string& name, Colour fill,
                                                    float y, float speed) {
    auto layer = QVModel::makeModel<QVModelObjectBackground>(name);
    layer->imageAttribute()->setSprite(game.addPicture(name, QVMediaImage::framed(256, 128, fill, {20, 20, 20, 255}, 2)));
    layer->speedAttribute()->setValue(speed, true);
    layer->setPosition({0.0f, y});
    return layer;
}

void addWorld(QVGameBuilder& game) {
    auto world = QVModel::makeModel<QVModelScreenScene>("Meadow");
    world->appendChild(background(game, "Hills", {60, 110, 70, 255}, 200.0f, 1.0f));
    world->appendChild(background(game, "Grass", {90, 170, 80, 255}, 64.0f, 4.0f));
    world->appendChild(image(game.addFrames("Sun", starFrames()), {1000.0f, 560.0f}));
    world->appendChild(score(game, "Distance", {"kCurrentWorld", "kScoreDistance", "kScoreCurrent"}, {120.0f, 600.0f}));
    game.addModel(world);
}

}  // namespace

void QVSampleObjects::add(QVGameBuilder& game, QVModelScreen& menu) {
    game.startScreen()->appendChild(label(game, "Loading Counter", "kLoadingCounter", {568.0f, 70.0f}));

    auto star = image(game.addFrames("Star", starFrames()), {120.0f, 560.0f});
    star->autohideAttribute()->setValue(4.0f, true);
    menu.appendChild(star);
    menu.appendChild(score(game, "Best Distance", {"kGlobal", "kScoreDistance", "kScoreBest"}, {1000.0f, 600.0f}));

    addWorld(game);
}
