#pragma once

#include <functional>

#include "engine/renderer/RenderCommand.h"

namespace engine {

// A command that runs a function: drawing code, or GL state changes that must
// happen at a given point of the frame.
class CustomCommand : public RenderCommand {
public:
    void init(float globalOrder) { setGlobalOrder(globalOrder); }
    void execute() override {
        if (func) func();
    }

    std::function<void()> func;
};

}  // namespace engine
