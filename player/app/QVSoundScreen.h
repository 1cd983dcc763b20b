#pragma once

#include <string>
#include <vector>

namespace engine {
class MenuItem;
}

// What a sound controller needs of the screen it belongs to; every 2D screen
// offers it.
class QVSoundScreen {
public:
    virtual ~QVSoundScreen() = default;

    // The menu items of the screen's buttons whose action text is the key, in child order.
    virtual std::vector<engine::MenuItem*> findButtons(const std::string& key) = 0;
    // Starts the screen's own background music, when it has one.
    virtual void playStartMusic() = 0;
    // Stops the engine's background music without releasing its data.
    virtual void stopBackgroundMusic() = 0;
};
