/*
 * Builds one "Controls" obstacle asset for a 3D scene whose components turn input and time into
 * events. P and a mouse button both feed the Pause event, G feeds Game Over, and K feeds a script
 * counter whose "Done" output feeds a second pause event. A timer's "Timeout" enables a spawner of
 * a "Drone" unit actor. Both pause events, and the HUD's PAUSE button, lead to a new Pause screen,
 * whose RESUME button leads back to the HUD. The asset is wrapped in an entity in the scene, its
 * components are appended to it, and every model is registered with the builder.
 */
#include "QVSampleControls.h"

#include <string>

#include "QVGameBuilder.h"
#include "QVSampleMedia.h"
#include "QVSampleWorldFlow.h"
#include "model/QVAttribute.h"
#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeKey.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/QVModelComponentScript.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/events/QVModelComponentEvent.h"
#include "model/components/gameplay/QVModelComponentSpawner.h"
#include "model/components/input/QVModelComponentKeyButton.h"
#include "model/components/input/QVModelComponentMouseButton.h"
#include "model/components/logic/QVModelComponentTimer.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/assets/QVModelAssetUnitActor.h"

namespace {

// The key code is stored in the component's "Button" attribute.
std::shared_ptr<QVModelComponentKeyButton> keyButton(const std::string& name, int key) {
    auto button = QVModel::makeModel<QVModelComponentKeyButton>(name);
    button->attributeAs<QVAttributeKey>("Button")->setValue(key, true);
    return button;
}

// Connects the named output attribute to the named input attribute; both names must exist on their
// models.
void link(QVModel& from, const char* output, QVModel& to, const char* input) {
    from.attribute(output)->connect(to.attribute(input), true);
}

// Counts the presses on "Press" in the scripts' settings block (Event.js saves
// and restores it) and emits true on "Done" when the count reaches "Limit".
const char kCountScript[] = R"(var presses = 0;

function start() {
    log(component.attribute("Greeting"));
    if (typeof Settings.controlsPresses === "number") presses = Settings.controlsPresses;
    log("Controls count: " + presses);
}

function signal(port, value) {
    if (port !== "Press" || value !== true) return;
    presses++;
    Settings.controlsPresses = presses;
    log("Controls count: " + presses);
    if (presses === component.attribute("Limit")) component.emitSignal("Done", true);
}
)";

// The script reads "Greeting", "Limit", "Press" and "Done" by name, so those names must match
// kCountScript. The count restored from Settings keeps growing, and "Done" fires only when it
// equals Limit exactly. A saved count of 2 fires on the next press, and no later press fires
// again.
std::shared_ptr<QVModelComponentScript> countScript() {
    auto script = QVModel::makeModel<QVModelComponentScript>("Press Counter");
    script->setScript(kCountScript);
    (new QVAttributeString("Greeting", script.get()))->setValue(QVSampleControls::kGreeting, true);
    (new QVAttributeFloat("Limit", script.get()))->setValue(QVSampleControls::kCountLimit, true);
    (new QVAttribute("Press", script.get()))->setPortType(QVBaseAttribute::kInputPort, true);
    (new QVAttribute("Done", script.get()))->setPortType(QVBaseAttribute::kOutputPort, true);
    return script;
}

}  // namespace

void QVSampleControls::add(QVGameBuilder& game, QVModelScene& scene, QVModelScreen& hud,
                           const engine::Vec2& resumeAt) {
    auto controls = QVModel::makeModel<QVModelAssetObstacle>("Controls");
    auto pauseKey = keyButton("Pause Key", kPauseKey);
    auto gameOverKey = keyButton("Game Over Key", kGameOverKey);
    auto pause = QVModel::makeModel<QVModelComponentEvent>("Pause");
    pause->attributeAs<QVAttributeBool>("Pause Current World")->setValue(true, true);
    auto gameOver = QVModel::makeModel<QVModelComponentEvent>("Game Over");
    // The key and the mouse click both feed the same "Menu Jump" input, so either one opens the
    // pause screen and pauses the world.
    link(*pauseKey, "Pressed", *pause, "Menu Jump");
    auto pauseClick = QVModel::makeModel<QVModelComponentMouseButton>("Pause Click");
    // The mouse button number is written as text into a string-list attribute.
    pauseClick->attributeAs<QVAttributeStringList>("Mouse Buttons")->setValue(std::to_string(kPauseMouseButton), true);
    link(*pauseClick, "Pressed", *pause, "Menu Jump");
    link(*gameOverKey, "Pressed", *gameOver, "Game Over");

    auto countKey = keyButton("Count Key", kCountKey);
    auto counter = countScript();
    auto limitPause = QVModel::makeModel<QVModelComponentEvent>("Limit Pause");
    limitPause->attributeAs<QVAttributeBool>("Pause Current World")->setValue(true, true);
    link(*countKey, "Pressed", *counter, "Press");
    link(*counter, "Done", *limitPause, "Menu Jump");

    auto drone = QVModel::makeModel<QVModelAssetUnitActor>("Drone");
    drone->appendChild(QVSampleMedia::droneMesh(game));
    auto timer = QVModel::makeModel<QVModelComponentTimer>("Spawn Timer");
    timer->attributeAs<QVAttributeFloat>("Timer")->setValue(kSpawnSeconds, true);
    auto spawner = QVModel::makeModel<QVModelComponentSpawner>("Drone Spawner");
    // The spawner names the drone by its id written as text. The drone is only spawned, never
    // placed, and it is registered at the end.
    spawner->attributeAs<QVAttributeStringList>("Spawn Asset")->setValue(std::to_string(drone->id()), true);
    link(*timer, "Timeout", *spawner, "Enabled");

    auto pauseScreen = game.addScreen("Pause", "Pause");
    // Escape is bound both here and on the HUD's PAUSE button. On the HUD it opens the pause
    // screen, and on the pause screen it leads back to the HUD.
    auto resume = game.addButton(*pauseScreen, "Resume", "", resumeAt,
                                 QVMediaImage::button(320, 100, {200, 120, 40, 255}, "RESUME"));
    resume->attributeAs<QVAttributeKey>("Keyboard Key")->setValue(kEscapeKey, true);
    QVGameBuilder::lead(*resume->getPort(), hud);
    auto pauseButton = game.addButton(hud, "World Pause", "kPauseButton", {kPauseX, kPauseY},
                                      QVMediaImage::button(150, 70, QVSampleWorldFlow::Hud::kPauseColour, "PAUSE"));
    pauseButton->attributeAs<QVAttributeKey>("Keyboard Key")->setValue(kEscapeKey, true);
    QVGameBuilder::lead(*pauseButton->getPort(), *pauseScreen);
    // The jump's destination hangs on the scene's navigation port for the event.
    scene.bindNavigationPort(pause->id(), pause->name());
    QVGameBuilder::lead(*scene.navigationPortFor(pause.get()), *pauseScreen);
    // Each event is bound to its navigation port before navigationPortFor is asked for that port.
    scene.bindNavigationPort(limitPause->id(), limitPause->name());
    QVGameBuilder::lead(*scene.navigationPortFor(limitPause.get()), *pauseScreen);

    auto entity = QVModel::makeModel<QVModelEntityAsset>("Controls", controls);
    scene.appendChild(entity);
    // Each component becomes a child of the asset and is registered. The asset, the drone and the
    // entity are registered after them.
    for (const std::shared_ptr<QVModel>& component : std::initializer_list<std::shared_ptr<QVModel>>{
             pauseKey, pauseClick, gameOverKey, pause, gameOver, timer, spawner, countKey, counter, limitPause}) {
        controls->appendChild(component);
        game.addModel(component);
    }
    for (const std::shared_ptr<QVModel>& model :
         std::initializer_list<std::shared_ptr<QVModel>>{controls, drone, entity})
        game.addModel(model);
}
