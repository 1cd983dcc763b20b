#pragma once

#include <vector>

#include "engine/math/Color4F.h"

namespace engine {

class RenderCommand;

// Collects the commands the scene visit queues and executes them at the end
// of the frame.
class Renderer {
public:
    // Not owned; the command must live until the next render.
    void addCommand(RenderCommand* command);
    size_t getQueuedCommandCount() const { return queue_.size(); }

    // Executes the queued commands by global order and empties the queue.
    void render();

    // Clears the colour, depth and stencil buffers of the current frame.
    void clear();
    void setClearColor(const Color4F& color) { clearColor_ = color; }
    const Color4F& getClearColor() const { return clearColor_; }

private:
    std::vector<RenderCommand*> queue_;
    Color4F clearColor_{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace engine
