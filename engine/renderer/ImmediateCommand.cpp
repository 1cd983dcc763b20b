/*
 * Runs the queued drawing function with the command's own model-view matrix pushed on the
 * director's stack and face culling off, then restores the stack and invalidates the GL state
 * cache.
 */
#include "engine/renderer/ImmediateCommand.h"

#include "engine/base/Director.h"
#include "engine/renderer/GLState.h"

namespace engine {

void ImmediateCommand::init(float globalOrder, const Mat4& modelView, uint32_t flags) {
    CustomCommand::init(globalOrder, modelView, flags);
    modelView_ = modelView;
}

void ImmediateCommand::execute() {
    Director* director = Director::getInstance();
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, modelView_);
    // Flat drawing shows from both sides, whatever order its strips wind in.
    gl::setCullFace(false);
    CustomCommand::execute();
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    // After the pop, since the function's own GL calls left the cache stale.
    gl::invalidateStateCache();
}

}  // namespace engine
