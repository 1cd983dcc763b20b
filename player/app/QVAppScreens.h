#pragma once

#include <cstdint>
#include <memory>

class QVModel;

// What the application delegate asks of the screens that sit above it: the
// run-time layer implements it and the process entry hands it to the delegate.
class QVAppScreens {
public:
    virtual ~QVAppScreens() = default;

    // Drops the touch and mouse input handler and builds a fresh one.
    virtual void recreateInputHandler() = 0;
    // Shows the first start screen as the loading screen and starts the engine with it.
    virtual void runFirstScreen() = 0;
    // Starts the music of the screen in front.
    virtual void playStartMusic() = 0;
    // The level section a 2D world starts from, 0 when none is stored.
    virtual std::uint32_t destinationId() = 0;
    // Goes to the model; answers the model shown, none when nothing could be reached.
    virtual std::shared_ptr<QVModel> navigateTo(const std::shared_ptr<QVModel>& model) = 0;
    // Asks the running 2D world, if any, to pause because the window leaves.
    virtual void pauseRunningWorld() = 0;
};
