/*
 * Wires the sample's world flow from UI and scene nodes joined by output ports. add first gives
 * the Meadow HUD a pause button and pause screen, then builds the Valley: a scene with its own
 * HUD, pause screen, game-over screen and character run. It then puts a VALLEY button in the
 * Meadow together with a matching "Valley" port on the Meadow's node. addPort and uiNodeFor are
 * the shared pieces: one names a port and leads it to a node, the other wraps a screen in a UI
 * node.
 */
#include "QVSampleWorldFlow.h"

#include <memory>
#include <string>

#include "QVGameBuilder.h"
#include "QVSampleAssetComponents.h"
#include "QVSampleCharacter.h"
#include "QVSampleObjects.h"
#include "model/QVAttribute.h"
#include "model/objects/QVModelObjectBackground.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "model/objects/screens/QVNodeScene.h"
#include "model/objects/screens/QVNodeUI.h"

namespace {

// An output port of the node leading to the target node.
void addPort(QVModel& node, const std::string& name, const QVModel& target) {
    // The port is a new attribute on the node under the given name, so a button whose name matches
    // it can follow it, as the VALLEY button follows "Valley".
    auto* port = new QVAttribute(name, &node);
    port->setPortType(QVBaseAttribute::kOutputPort, true);
    QVGameBuilder::lead(*port, target);
}

// The UI node takes the screen's name and holds the screen as its only child, so ports can lead to
// the screen through the node.
std::shared_ptr<QVNodeUI> uiNodeFor(QVGameBuilder& game, const std::shared_ptr<QVModelScreen>& screen) {
    auto node = QVModel::makeModel<QVNodeUI>(screen->name());
    node->appendChild(screen);
    game.addModel(node);
    return node;
}

// Says the game is over and how to start again: its button restarts the
// world, as Escape does while the game is over.
std::shared_ptr<QVNodeUI> gameOverScreen(QVGameBuilder& game) {
    using Screen = QVSampleWorldFlow::GameOver;
    // Builds the screen from a title picture and a kRestartButton button. The button and Escape do
    // the same thing here.
    auto screen = game.addScreen("Valley Game Over", "Valley Game Over");
    auto title = QVModel::makeModel<QVModelObjectImage>("Game Over Title");
    title->setImage(game.addPicture("Game Over Title", QVMediaImage::button(560, 140, Screen::kTitleColour, "GAME OVER")));
    title->setStickToEdge(false);
    title->setPosition({568.0f, Screen::kTitleY});
    screen->appendChild(title);
    game.addButton(*screen, "Valley Game Over Restart", "kRestartButton", {568.0f, Screen::kRestartY},
                   QVMediaImage::button(460, 100, Screen::kRestartColour, "RESTART / ESC"));
    return uiNodeFor(game, screen);
}

void addValley(QVGameBuilder& game, QVModelScreenScene& meadow, QVNodeScene& meadowNode) {
    using Look = QVSampleWorldFlow::Valley;
    // The scene's key is "Valley", the same as its name. The sky and dune backgrounds are stacked
    // at kSkyY and kDunesY with final arguments 0.5 and 1.0.
    auto valley = QVModel::makeModel<QVModelScreenScene>("Valley");
    valley->keyAttribute()->setValue("Valley", true);
    valley->appendChild(QVSampleObjects::background(game, "Valley Sky", QVMediaImage::solid(256, 560, Look::kSky),
                                                    Look::kSkyY, 0.5f));
    valley->appendChild(QVSampleObjects::background(
        game, "Dunes", QVMediaImage::framed(256, 128, Look::kDunes, {20, 20, 20, 255}, 2), Look::kDunesY, 1.0f));
    game.addModel(valley);
    auto node = QVModel::makeModel<QVNodeScene>("Valley");
    node->appendChild(valley);
    game.addModel(node);
    auto hud = game.addScreen("Valley HUD", "Valley HUD");
    using Hud = QVSampleWorldFlow::Hud;
    game.addButton(*hud, "Valley Back", "kBackButton", {Hud::kBackX, Hud::kBackY},
                   QVMediaImage::button(200, 80, {70, 80, 110, 255}, "BACK"));
    auto hudNode = uiNodeFor(game, hud);
    // The scene node's UI port leads to the HUD node, so the Valley shows its own HUD with a BACK
    // button rather than the Meadow's.
    QVGameBuilder::lead(*node->uiPort(), *hudNode);
    QVSampleWorldFlow::addPause(game, *hudNode, "Valley", {Hud::kPauseX, Hud::kPauseY});
    addPort(*node, "Game Over", *gameOverScreen(game));
    // addRun comes before the loop, because the loop only reaches level sections that are already
    // children of the Valley scene, and those get asset components wired to this HUD.
    QVSampleCharacter::addRun(game, *valley, *hud, *hudNode, meadowNode);
    for (const auto& run : valley->childrenOfClass<QVModelLevelSection>())
        QVSampleAssetComponents::add(game, *run, *hud);

    // The empty action string leaves this button with no built-in action; it works by being named
    // like the "Valley" port added to the Meadow's node just after.
    game.addButton(meadow, "Valley", "", {800.0f, 510.0f},
                   QVMediaImage::button(150, 70, {210, 170, 90, 255}, "VALLEY"));
    addPort(meadowNode, "Valley", *node);
}

}  // namespace

void QVSampleWorldFlow::add(QVGameBuilder& game, QVModelScreenScene& world, QVNodeScene& worldNode, QVNodeUI& hudNode) {
    addPause(game, hudNode, "Meadow", {Hud::kPauseX, Hud::kPauseY});
    addValley(game, world, worldNode);
}

// The PAUSE button goes on every screen the HUD node holds, and the single pause screen is named
// after the world, for example "Meadow Pause". Its restart buttons are also prefixed with that
// name, which keeps the two worlds' buttons from clashing.
void QVSampleWorldFlow::addPause(QVGameBuilder& game, QVNodeUI& hudNode, const std::string& world,
                                 const engine::Vec2& at) {
    // Named like the HUD node's port it follows, which is the port the back key follows too.
    for (const auto& hud : hudNode.childrenOfClass<QVModelScreen>())
        game.addButton(*hud, "Pause", "kPauseButton", at, QVMediaImage::button(150, 70, Hud::kPauseColour, "PAUSE"));
    auto pause = game.addScreen(world + " Pause", world + " Pause");
    game.addButton(*pause, world + " Restart", "kRestartButton", {568.0f, 380.0f},
                   QVMediaImage::button(320, 100, {200, 80, 60, 255}, "RESTART"));
    game.addButton(*pause, world + " Checkpoint", "kRestartCheckpointButton", {568.0f, 240.0f},
                   QVMediaImage::button(320, 100, {80, 120, 200, 255}, "CHECKPOINT"));
    addPort(hudNode, "Pause", *uiNodeFor(game, pause));
}
