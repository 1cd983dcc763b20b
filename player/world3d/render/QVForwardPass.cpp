/*
 * Draws by handing the visit straight to the screen.
 */
#include "world3d/render/QVForwardPass.h"

#include "world3d/QVScreenScene3D.h"

void QVForwardPass::render(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    screen->visit(renderer, transform, flags);
}
