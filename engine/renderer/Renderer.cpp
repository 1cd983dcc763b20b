#include "engine/renderer/Renderer.h"

#include <GL/glew.h>

#include <algorithm>

#include "engine/renderer/RenderCommand.h"

namespace engine {

void Renderer::addCommand(RenderCommand* command) {
    if (command) queue_.push_back(command);
}

void Renderer::render() {
    std::vector<RenderCommand*> commands;
    commands.swap(queue_);
    std::stable_sort(commands.begin(), commands.end(), [](const RenderCommand* a, const RenderCommand* b) {
        return a->getGlobalOrder() < b->getGlobalOrder();
    });
    for (RenderCommand* command : commands) command->execute();
}

void Renderer::clear() {
    glDepthMask(GL_TRUE);
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

}  // namespace engine
