#include "QVSampleWorldFlow.h"

#include <memory>
#include <string>

#include "QVGameBuilder.h"
#include "QVSampleAssetComponents.h"
#include "QVSampleCharacter.h"
#include "model/QVAttribute.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/QVModelObjectBackground.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "model/objects/screens/QVNodeScene.h"
#include "model/objects/screens/QVNodeUI.h"
#include "model/references/QVAttributeSprite.h"

namespace {

// An output port of the node leading to the target node.
void addPort(QVModel& node, const std::string& name, const QVModel& target) {
    auto* port = new QVAttribute(name, &node);
    port->setPortType(QVBaseAttribute::kOutputPort, true);
    QVGameBuilder::lead(*port, target);
}

std::shared_ptr<QVNodeUI> uiNodeFor(QVGameBuilder& game, const std::shared_ptr<QVModelScreen>& screen) {
    auto node = QVModel::makeModel<QVNodeUI>(screen->name());
    node->appendChild(screen);
    game.addModel(node);
    return node;
}

void addPauseScreen(QVGameBuilder& game, QVNodeUI& hudNode) {
    // On the HUD, where the back key looks for the world's pause button; named
    // like the HUD node's port it follows.
    for (const auto& hud : hudNode.childrenOfClass<QVModelScreen>())
        game.addButton(*hud, "Pause", "kPauseButton", {800.0f, 600.0f},
                       QVMediaImage::button(150, 70, {120, 90, 60, 255}, "PAUSE"));
    auto pause = game.addScreen("Meadow Pause", "Meadow Pause");
    game.addButton(*pause, "Meadow Restart", "kRestartButton", {568.0f, 380.0f},
                   QVMediaImage::button(320, 100, {200, 80, 60, 255}, "RESTART"));
    game.addButton(*pause, "Meadow Checkpoint", "kRestartCheckpointButton", {568.0f, 240.0f},
                   QVMediaImage::button(320, 100, {80, 120, 200, 255}, "CHECKPOINT"));
    addPort(hudNode, "Pause", *uiNodeFor(game, pause));
}

// Says the game is over and how to start again: its button restarts the
// world, as Escape does while the game is over.
std::shared_ptr<QVNodeUI> gameOverScreen(QVGameBuilder& game) {
    using Screen = QVSampleWorldFlow::GameOver;
    auto screen = game.addScreen("Valley Game Over", "Valley Game Over");
    auto title = QVModel::makeModel<QVModelObjectImage>("Game Over Title");
    title->setImage(game.addPicture("Game Over Title", QVMediaImage::button(560, 140, Screen::kTitleColour, "GAME OVER")));
    title->setStickToEdge(false);
    title->setPosition({568.0f, Screen::kTitleY});
    screen->appendChild(title);
    game.addButton(*screen, "Valley Restart", "kRestartButton", {568.0f, Screen::kRestartY},
                   QVMediaImage::button(460, 100, Screen::kRestartColour, "RESTART / ESC"));
    return uiNodeFor(game, screen);
}

void addValley(QVGameBuilder& game, QVModelScreenScene& meadow, QVNodeScene& meadowNode) {
    auto valley = QVModel::makeModel<QVModelScreenScene>("Valley");
    valley->keyAttribute()->setValue("Valley", true);
    auto dunes = QVModel::makeModel<QVModelObjectBackground>("Dunes");
    dunes->imageAttribute()->setSprite(
        game.addPicture("Dunes", QVMediaImage::framed(256, 128, {210, 170, 90, 255}, {20, 20, 20, 255}, 2)));
    dunes->speedAttribute()->setValue(1.0f, true);
    dunes->setPosition({0.0f, 200.0f});
    valley->appendChild(dunes);
    game.addModel(valley);
    auto node = QVModel::makeModel<QVNodeScene>("Valley");
    node->appendChild(valley);
    game.addModel(node);
    auto hud = game.addScreen("Valley HUD", "Valley HUD");
    game.addButton(*hud, "Valley Back", "kBackButton", {1000.0f, 80.0f},
                   QVMediaImage::button(200, 80, {70, 80, 110, 255}, "BACK"));
    auto hudNode = uiNodeFor(game, hud);
    QVGameBuilder::lead(*node->uiPort(), *hudNode);
    addPort(*node, "Game Over", *gameOverScreen(game));
    QVSampleCharacter::addRun(game, *valley, *hud, *hudNode, meadowNode);
    for (const auto& run : valley->childrenOfClass<QVModelLevelSection>())
        QVSampleAssetComponents::add(game, *run, *hud);

    game.addButton(meadow, "Valley", "", {800.0f, 510.0f},
                   QVMediaImage::button(150, 70, {210, 170, 90, 255}, "VALLEY"));
    addPort(meadowNode, "Valley", *node);
}

}  // namespace

void QVSampleWorldFlow::add(QVGameBuilder& game, QVModelScreenScene& world, QVNodeScene& worldNode, QVNodeUI& hudNode) {
    addPauseScreen(game, hudNode);
    addValley(game, world, worldNode);
}
