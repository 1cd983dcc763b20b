/*
 * Records a command's global order and its depth in view of the visiting camera; with no camera
 * visiting, the depth is 0.
 */
#include "engine/renderer/RenderCommand.h"

#include "engine/scene/Camera.h"

namespace engine {

void RenderCommand::init(float globalOrder, const Mat4& modelViewTransform, uint32_t) {
    globalOrder_ = globalOrder;
    Camera* camera = Camera::getVisitingCamera();
    depth_ = camera ? camera->getDepthInView(modelViewTransform) : 0.0f;
}

}  // namespace engine
