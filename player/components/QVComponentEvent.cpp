/*
 * Acts on two true bool inputs. "Game Over" marks the entity's 3D world as over, at most once.
 * "Menu Jump" follows the component's navigation port to the model connected to it and opens that
 * model, either through the current UI screen's transition or by navigating directly. The port is
 * looked up first in the running 3D world's scene model and then in the current UI screen's model.
 */
#include "components/QVComponentEvent.h"

#include "model/components/events/QVModelComponentEvent.h"
#include "model/objects/screens/QVBaseModelScene.h"
#include "model/objects/screens/QVModelScreen.h"
#include "screens/QVPScreenUi.h"
#include "screens/QVPScreenUiController.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityAssetCc.h"

namespace {

// The navigation port of the component: the running world's, else the current UI screen's.
QVBaseAttribute* navigationPort(const QVPScreenUiController& controller, const QVModel* component) {
    // The lookup falls through to the UI screen when the current 3D node is not a world, its model
    // is not a scene, or the scene has no port for this component.
    if (auto* world = dynamic_cast<QVScreenScene3D*>(controller.current3D()))
        if (auto scene = modelKindCast<QVBaseModelScene>(world->compoundModel()))
            if (QVBaseAttribute* port = scene->navigationPortFor(component)) return port;
    QVPScreenUi* screen = controller.currentUi();
    if (!screen) return nullptr;
    const auto& screenModel = screen->model();
    return screenModel ? screenModel->navigationPortFor(component) : nullptr;
}

}  // namespace

void QVComponentEvent::receiveBool(QVComponent*, QVBaseAttribute* port, bool value) {
    // False values and null ports do nothing, so only a rising signal acts.
    if (!value || !port) return;
    if (port == modelAttribute("Game Over")) endGame();
    else if (port == modelAttribute("Menu Jump")) jump();
}

void QVComponentEvent::endGame() {
    // Only an asset entity leads to its world.
    QVEntityAssetCc* entity = getEntityAsset();
    QVScreenScene3D* scene = entity ? entity->scene() : nullptr;
    // A world that is already over is left as it is.
    if (!scene || scene->isGameOver()) return;
    scene->setGameOver(true);
}

void QVComponentEvent::jump() {
    auto event = modelCast<QVModelComponentEvent>(model());
    if (!event) return;
    QVPScreenUiController* controller = QVPScreenUiController::getInstance();
    QVBaseAttribute* port = navigationPort(*controller, event.get());
    if (!port || port->connectedAttributes().empty()) return;
    // Only the first connection is followed, and its owner must still be held by a shared pointer.
    QVModel* owner = port->connectedAttributes().front()->owner();
    std::shared_ptr<QVModel> destination = owner ? owner->sharedPtr() : nullptr;
    if (!destination) return;
    const bool pause = event->pauseCurrentWorld();
    if (QVPScreenUi* screen = controller->currentUi()) {
        // Over a UI screen, the switch goes through the screen's transition, with 0 when pausing
        // is asked for and 1 otherwise.
        screen->switchAfterTransition(destination, pause ? 0 : 1);
        return;
    }
    // The world is noted before navigating. setPaused(pause) is applied only when it is still the
    // current 3D node afterwards, so a false pause resumes it.
    engine::Node* world = controller->current3D();
    controller->navigateTo(destination);
    if (world && controller->current3D() == world)
        if (auto* scene = dynamic_cast<QVScreenScene3D*>(world)) scene->setPaused(pause);
}
