#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QVBaseAttribute;
class QVPScreen;

namespace engine {
class Node;
class Scene;
}  // namespace engine

// Where the player is in the navigation graph while 2D screens run: the
// current world (a world node's screen key), the keys of the UI screens
// visited in front of it, the engine scene that shows them, and the level
// section the next world must reach. Worlds and screens follow ports through
// it and then ask it for the scene to run. One instance, created on first use.
class QVPNavigationController {
public:
    // The kinds of world switch: kKeepScores snapshots the scores reached,
    // kResetScores also lets the new world reset the counters its score
    // component chooses; any other kind returns the global record to its snapshot.
    enum SwitchKind { kRestoreScores = 0, kKeepScores = 1, kResetScores = 2 };

    // Makes the engine scene of the current 2D world, its world screen the
    // child tagged 0; resetScoresFromComponent asks the new world to reset the
    // counters its score component chooses. Installed by the 2D world.
    using WorldSceneCreator = std::function<engine::Scene*(bool resetScoresFromComponent)>;

    static QVPNavigationController* getInstance();
    // Lets go of the scene and the installed sources; the next getInstance starts afresh.
    static void destroyInstance();
    static void setWorldSceneCreator(WorldSceneCreator creator);
    // The current world's name while it has a world screen; none otherwise,
    // also before the controller exists. Keys the current score record.
    static std::optional<std::string> runningWorldName();

    // --- Where the player is ---

    // The world screen (the scene's child tagged 0) while a world is current and has a scene.
    engine::Node* currentScreenScene() const;
    // The screen in front: the world's UI screen while a world is current,
    // else the UI screen of the current scene; none without a scene.
    QVPScreen* currentScreen() const;
    const std::string& worldName() const { return worldName_; }
    const std::vector<std::string>& uiHistory() const { return uiHistory_; }
    // The index of the current history entry; uiHistory().size() when no UI screen is current.
    std::size_t historyPosition() const { return historyPosition_; }
    bool hasCurrentUi() const { return historyPosition_ < uiHistory_.size(); }
    // The key of the current UI screen, empty when none is current.
    std::string currentUiKey() const;
    int pendingKind() const { return pendingKind_; }

    std::int32_t getDestinationId() const { return destinationId_; }
    void setDestinationId(std::int32_t id) { destinationId_ = id; }
    // The first level section after the given one, in registration order, that
    // belongs to the same scene; 0 when there is none.
    std::int32_t nextSectionId(std::int32_t id) const;

    // --- Following ports ---

    // The current world node's attribute of that name, or none.
    QVBaseAttribute* worldNodePort(const std::string& name) const;
    // The current UI node's attribute of that name, or none.
    QVBaseAttribute* uiNodePort(const std::string& name) const;
    // Makes the world node the port leads to current; false, changing
    // nothing, when the port leads to no world node.
    bool switchToWorld(const std::string& port, bool fromUiNode, int kind);
    // Makes the world of that screen key current as a switch of the kind does.
    void enterWorld(const std::string& key, int kind);
    // No world is current any more, nor a UI screen; the scene goes.
    void leaveWorld();
    // Makes the UI node the port leads to current, after the current entry;
    // false, changing nothing, when the port leads to no UI node.
    bool switchToUi(const std::string& port, bool fromWorldNode);
    // One entry back; false at the first entry.
    bool back();
    // The history starts again from the current world's "UI" node; false without one.
    bool restartUiHistory();
    // A 3D world that starts makes itself the current world.
    void setWorld3D(const std::string& name);

    // --- The scene ---

    // The scene of the current world or UI screen, made when there is none.
    engine::Scene* ensureScene();
    // Lets go of the current scene; the UI screen controller calls it whenever
    // it replaces the running scene.
    void dropScene();

private:
    QVPNavigationController();
    ~QVPNavigationController();

    // Replaces the history by the key of the UI node the world's "UI" port leads to, if any.
    void rebuildHistoryFromWorld();
    // Leaving a scene: the world's sounds stop and the scene goes.
    void leaveScene();
    void createWorldScene();
    void updateScreenInFront();

    std::string worldName_;
    std::vector<std::string> uiHistory_;
    // An index: appending to the history would invalidate an iterator.
    std::size_t historyPosition_ = 0;
    // Retained while held, so that it outlives being replaced as the running scene.
    engine::Scene* currentScene_ = nullptr;
    std::int32_t destinationId_ = 0;
    int pendingKind_ = 0;
};
