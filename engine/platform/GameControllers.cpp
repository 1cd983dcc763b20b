/*
 * Keeps one shared table of the open SDL game controllers, keyed by joystick instance id, and
 * fills and empties it as attach and detach events reach handleDeviceEvent. Buttons are turned
 * into engine key codes through a fixed lookup table. SDL only sends controller device events once
 * start has brought up its game-controller system, and openCount reports how many entries the
 * table holds.
 */
#include "engine/platform/GameControllers.h"

#include <SDL.h>

#include <map>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// One row of the lookup table: an SDL controller button and the engine key code it produces.
struct ButtonCode {
    SDL_GameControllerButton button;
    KeyCode code;
};

// Searched from the top by keyCodeForButton, so a button listed twice would always take its first
// row's code.
constexpr ButtonCode kButtonCodes[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::ControllerUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::ControllerDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::ControllerLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::ControllerRight},
    {SDL_CONTROLLER_BUTTON_A, KeyCode::ControllerA},
    {SDL_CONTROLLER_BUTTON_B, KeyCode::ControllerB},
    {SDL_CONTROLLER_BUTTON_X, KeyCode::ControllerX},
    {SDL_CONTROLLER_BUTTON_Y, KeyCode::ControllerY},
    {SDL_CONTROLLER_BUTTON_BACK, KeyCode::ControllerBack},
};

// Open controllers by their joystick instance id, the id their events carry.
std::map<SDL_JoystickID, SDL_GameController*>& openControllers() {
    // A function-local static, so the map is built on first use, whatever order the static objects
    // start in.
    static std::map<SDL_JoystickID, SDL_GameController*> controllers;
    return controllers;
}

void open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        log("GameControllers - cannot open controller %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    // The added event gives a device index, but removal events carry this instance id, so the map
    // is keyed by the id.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // emplace leaves an existing entry alone and reports false when the id is already present.
    auto [entry, added] = openControllers().emplace(id, controller);
    // Announced twice (at start-up and by its event): SDL counts the second open, so close it again.
    if (!added) SDL_GameControllerClose(controller);
}

// Ids that are not in the map, such as a controller whose open failed, are ignored.
void close(SDL_JoystickID id) {
    auto found = openControllers().find(id);
    if (found == openControllers().end()) return;
    SDL_GameControllerClose(found->second);
    openControllers().erase(found);
}

}  // namespace

// Once the subsystem is up, later calls return true without starting it again, so each new window
// may call this.
bool GameControllers::start() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log("GameControllers - cannot start the game-controller system: %s", SDL_GetError());
        return false;
    }
    return true;
}

// For an added event `which` is a device index; for a removed event it is the joystick instance
// id.
void GameControllers::handleDeviceEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) open(event.cdevice.which);
    else if (event.type == SDL_CONTROLLERDEVICEREMOVED) close(event.cdevice.which);
}

// Example: SDL_CONTROLLER_BUTTON_A yields ControllerA, while a shoulder button finds no row and
// yields None.
KeyCode GameControllers::keyCodeForButton(int button) {
    for (const ButtonCode& entry : kButtonCodes)
        if (entry.button == button) return entry.code;
    return KeyCode::None;
}

int GameControllers::openCount() { return static_cast<int>(openControllers().size()); }

}  // namespace engine
