#include "QVSampleWorldFlow.h"

#include <memory>
#include <string>

#include "QVGameBuilder.h"
#include "QVSampleAssetComponents.h"
#include "QVSampleCharacter.h"
#include "model/QVAttribute.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/QVModelObjectBackground.h"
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

void addPauseScreen(QVGameBuilder& game, QVModelScreenScene& world, QVNodeUI& hudNode) {
    // Named like the HUD node's port it follows.
    game.addButton(world, "Pause", "kPauseButton", {800.0f, 600.0f},
                   QVMediaImage::button(150, 70, {120, 90, 60, 255}, "PAUSE"));
    auto pause = game.addScreen("Meadow Pause", "Meadow Pause");
    game.addButton(*pause, "Meadow Restart", "kRestartButton", {568.0f, 380.0f},
                   QVMediaImage::button(320, 100, {200, 80, 60, 255}, "RESTART"));
    game.addButton(*pause, "Meadow Checkpoint", "kRestartCheckpointButton", {568.0f, 240.0f},
                   QVMediaImage::button(320, 100, {80, 120, 200, 255}, "CHECKPOINT"));
    addPort(hudNode, "Pause", *uiNodeFor(game, pause));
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
    QVSampleCharacter::addRun(game, *valley, *hud, *hudNode, meadowNode);
    for (const auto& run : valley->childrenOfClass<QVModelLevelSection>())
        QVSampleAssetComponents::add(game, *run, *hud);

    game.addButton(meadow, "Valley", "", {800.0f, 510.0f},
                   QVMediaImage::button(150, 70, {210, 170, 90, 255}, "VALLEY"));
    addPort(meadowNode, "Valley", *node);
}

}  // namespace

void QVSampleWorldFlow::add(QVGameBuilder& game, QVModelScreenScene& world, QVNodeScene& worldNode, QVNodeUI& hudNode) {
    addPauseScreen(game, world, hudNode);
    addValley(game, world, worldNode);
}
