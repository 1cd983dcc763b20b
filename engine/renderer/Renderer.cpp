#include "engine/renderer/Renderer.h"

#include <GL/glew.h>

#include <algorithm>

#include "engine/renderer/GLState.h"
#include "engine/renderer/RenderCommand.h"

namespace engine {

void Renderer::addCommand(RenderCommand* command) {
    if (!command) return;
    if (command->is3D() && !only2D_) {
        queues_[command->isTransparent() ? TRANSPARENT_3D : OPAQUE_3D].push_back(command);
        return;
    }
    float order = command->getGlobalOrder();
    queues_[order < 0.0f ? GLOBALZ_NEG : order > 0.0f ? GLOBALZ_POS : GLOBALZ_ZERO].push_back(command);
}

size_t Renderer::getQueuedCommandCount() const {
    size_t count = 0;
    for (const auto& queue : queues_) count += queue.size();
    return count;
}

void Renderer::render() {
    std::vector<RenderCommand*> queues[GROUP_COUNT];
    for (int g = 0; g < GROUP_COUNT; ++g) queues[g].swap(queues_[g]);
    auto byOrder = [](const RenderCommand* a, const RenderCommand* b) {
        return a->getGlobalOrder() < b->getGlobalOrder();
    };
    std::stable_sort(queues[GLOBALZ_NEG].begin(), queues[GLOBALZ_NEG].end(), byOrder);
    std::stable_sort(queues[GLOBALZ_POS].begin(), queues[GLOBALZ_POS].end(), byOrder);
    std::stable_sort(queues[TRANSPARENT_3D].begin(), queues[TRANSPARENT_3D].end(),
                     [](const RenderCommand* a, const RenderCommand* b) { return a->getDepth() > b->getDepth(); });

    auto run = [](const std::vector<RenderCommand*>& queue) {
        for (RenderCommand* command : queue) {
            command->execute();
            // Custom code binds programs and textures with plain GL calls.
            if (command->getType() != RenderCommand::Type::QUAD) gl::invalidateStateCache();
        }
    };
    glDisable(GL_DEPTH_TEST);
    run(queues[GLOBALZ_NEG]);
    if (!queues[OPAQUE_3D].empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        run(queues[OPAQUE_3D]);
    }
    if (!queues[TRANSPARENT_3D].empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        run(queues[TRANSPARENT_3D]);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_DEPTH_TEST);
    run(queues[GLOBALZ_ZERO]);
    run(queues[GLOBALZ_POS]);
}

void Renderer::clear() {
    clearDrawStats();
    glDepthMask(GL_TRUE);
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

}  // namespace engine
