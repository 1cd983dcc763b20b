#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color4F.h"

class QVModel;
class QVModelScene;
class QVModelScreen;
class QVPScreenUi;

namespace engine {
class Node;
class Ref;
class Scene;
}  // namespace engine

// The screens in front: the current UI screen, the current 3D world and the
// history of the screen models gone to. It turns a screen model into a UI
// screen pushed over whatever runs, a scene model into a 3D world, and a
// navigation node into the model the node chooses. A replaced screen stays
// alive until the controller's next per-frame call, so that the button
// handler that replaced it can finish. One instance, created on first use.
class QVPScreenUiController {
public:
    // Makes the 3D world screen of a scene model: a new autoreleased node, not yet initialised.
    using WorldCreator = std::function<engine::Node*(const std::shared_ptr<QVModelScene>& scene)>;

    static QVPScreenUiController* getInstance();
    // Lets go of every screen and ends the per-frame call; the next getInstance starts afresh.
    static void destroyInstance();

    // Installed by the 3D world; without one scene models show nothing.
    static void setWorldCreator(WorldCreator creator);

    // The per-frame call: releases the screens replaced since the last one.
    void releaseRetired();
    // Shows the first start screen as the loading screen and starts the engine
    // with it; nothing once a screen or world is shown.
    void runFirstScreen();
    // Goes to the model and answers the model shown: a scene model runs as a
    // 3D world, a plain screen model is pushed (and remembered in the history),
    // a navigation node hands on to the model it chooses. Anything else, start
    // screens included, shows nothing and answers none.
    std::shared_ptr<QVModel> navigateTo(const std::shared_ptr<QVModel>& model);
    // Shows a UI screen for the model over what runs, without touching the history.
    void pushScreen(const std::shared_ptr<QVModelScreen>& model);
    // Shows a 3D world for the scene model, dropping the UI screen and the history; false without a world creator.
    bool runScene3D(const std::shared_ptr<QVModelScene>& scene);
    // Makes the 2D world of a world node or of its screen-scene model current
    // in the navigation and runs its scene, dropping the UI screen, the 3D
    // world and the history; false when no world scene can be made.
    bool runWorld2D(const std::shared_ptr<QVModel>& world);
    // Goes back one screen in the history; from the first screen over a 2D or
    // 3D world, back to the screen the world was entered from, ending the world.
    void back();

    QVPScreenUi* currentUi() const { return currentUi_; }
    engine::Node* current3D() const { return current3D_; }
    bool isWorld2DRunning() const { return world2DRunning_; }
    const std::vector<std::shared_ptr<QVModelScreen>>& history() const { return history_; }
    std::size_t retiredCount() const { return retired_.size(); }

private:
    QVPScreenUiController();
    ~QVPScreenUiController();

    void retire(engine::Node* screen);
    // What the world was entered from: the screen shown and the clear colour.
    void rememberScreenBeforeWorld();
    void leaveWorld();
    // The navigation forgets the 2D world that ran.
    void leaveWorld2D();
    // The progress of the running 3D world, saved when a screen is shown over
    // it and when it is left, as a 2D world saves its own.
    void saveProgressOfWorld3D();
    // Lets go of the running 3D world, its progress saved first.
    void leaveWorld3D();
    // Runs the screen in a new root scene, its camera first.
    void runUiInNewScene(QVPScreenUi* screen, bool firstScene);
    void replaceRunningScene(engine::Scene* scene);

    engine::Node* current3D_ = nullptr;
    bool world2DRunning_ = false;
    std::shared_ptr<QVModelScene> current3DModel_;
    QVPScreenUi* currentUi_ = nullptr;
    std::vector<std::shared_ptr<QVModelScreen>> history_;
    std::vector<engine::Ref*> retired_;
    // The screen shown when the first of the current run of worlds started.
    std::shared_ptr<QVModelScreen> screenBeforeWorld_;
    engine::Color4F clearColorBeforeWorld_{0.0f, 0.0f, 0.0f, 1.0f};
};
