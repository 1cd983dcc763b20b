#pragma once

#include <functional>
#include <optional>
#include <string>

// What the progress tables ask of the screens that run the worlds: the screen
// and navigation controllers install these sources when they start; until
// then no world runs.
class QVRunningWorld {
public:
    using SceneNameSource = std::function<std::optional<std::string>()>;
    using WorldNameSource = std::function<std::string()>;

    // The name of the scene model of the 3D world screen that the UI screen
    // controller runs, none when it runs none. Keys the current score record.
    static void setSceneNameSource(SceneNameSource source);
    static std::optional<std::string> sceneName();

    // The navigation controller's current world name, empty when no world is
    // current. Keys the current checkpoint record.
    static void setWorldNameSource(WorldNameSource source);
    static std::string worldName();
};
