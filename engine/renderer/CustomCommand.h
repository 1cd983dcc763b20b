#pragma once

#include <cstdint>
#include <functional>

#include "engine/renderer/RenderCommand.h"

namespace engine {

// A command that runs a function when the renderer executes it: drawing code
// or GL state changes that must happen at a given point of the frame. The
// function sees the director's matrices as they are at that moment.
class CustomCommand : public RenderCommand {
public:
    CustomCommand() { type_ = Type::CUSTOM; }

    void init(float globalOrder) { setGlobalOrder(globalOrder); }
    void init(float globalOrder, const Mat4& modelViewTransform, uint32_t flags) {
        RenderCommand::init(globalOrder, modelViewTransform, flags);
    }
    void execute() override {
        if (func) func();
    }

    std::function<void()> func;
};

}  // namespace engine
