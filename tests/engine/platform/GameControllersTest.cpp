/*
 * Checks that GameControllers maps SDL controller buttons to engine key codes. It also checks that
 * EventDispatcher turns controller button down and up events into keyboard pressed and released
 * callbacks, with none for unmapped buttons. A device-added event for an index that cannot be
 * opened must leave no controller counted as open.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/platform/GameControllers.h"

using namespace engine;

namespace {

struct ButtonCase {
    SDL_GameControllerButton button;
    // A code of 0 means the button maps to no key, so it must produce no keyboard callbacks.
    int code;  // 0: none
};

const ButtonCase kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 19},    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 20},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 21},  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 22},
    {SDL_CONTROLLER_BUTTON_A, 96},          {SDL_CONTROLLER_BUTTON_B, 97},
    {SDL_CONTROLLER_BUTTON_X, 99},          {SDL_CONTROLLER_BUTTON_Y, 100},
    {SDL_CONTROLLER_BUTTON_BACK, 4},        {SDL_CONTROLLER_BUTTON_START, 0},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0}, {SDL_CONTROLLER_BUTTON_GUIDE, 0},
};

SDL_Event buttonEvent(Uint32 type, SDL_GameControllerButton button) {
    // Only the type and button are set; every other field stays zeroed.
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

}  // namespace

TEST(GameControllers, ButtonsArriveAsKeysOfTheirControllerCodes) {
    // The dispatcher is made with new and given up through release() at the end, not delete.
    auto* dispatcher = new EventDispatcher();
    std::string keys;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](KeyCode k, Event*) { keys += "p" + std::to_string(static_cast<int>(k)) + " "; };
    listener->onKeyReleased = [&](KeyCode k, Event*) { keys += "r" + std::to_string(static_cast<int>(k)) + " "; };
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    for (const ButtonCase& c : kButtons) {
        // keys is cleared each time, so the check covers only this button's press and release,
        // "p<code> r<code> ".
        keys.clear();
        EXPECT_EQ(static_cast<int>(GameControllers::keyCodeForButton(c.button)), c.code) << c.button;
        dispatcher->handleSDLEvent(buttonEvent(SDL_CONTROLLERBUTTONDOWN, c.button));
        dispatcher->handleSDLEvent(buttonEvent(SDL_CONTROLLERBUTTONUP, c.button));
        const std::string code = std::to_string(c.code);
        EXPECT_EQ(keys, c.code == 0 ? "" : "p" + code + " r" + code + " ") << c.button;
    }
    dispatcher->release();
}

TEST(GameControllers, AControllerThatCannotBeOpenedIsLeftOut) {
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 99;  // no such device
    // Adding and then removing the same unopenable index must leave the open count at zero.
    GameControllers::handleDeviceEvent(added);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 99;
    GameControllers::handleDeviceEvent(removed);
    EXPECT_EQ(GameControllers::openCount(), 0);
}
