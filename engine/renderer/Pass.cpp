/*
 * Creates passes that hold a program state, released by the destructor, under a technique set as
 * their parent.
 */
#include "engine/renderer/Pass.h"

#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Technique.h"

namespace engine {

Pass* Pass::createWithGLProgramState(Technique* technique, GLProgramState* programState) {
    if (!programState) return nullptr;
    auto* pass = new Pass();
    pass->setParent(technique);
    pass->setGLProgramState(programState);
    pass->autorelease();
    return pass;
}

Pass::~Pass() {
    if (programState_) programState_->release();
}

void Pass::setGLProgramState(GLProgramState* programState) { setRetained(programState_, programState); }

Technique* Pass::getTechnique() const { return static_cast<Technique*>(getParent()); }

Pass* Pass::clone(Technique* technique) const {
    // The copy shares the program state and copies the state block; it is null when this pass has
    // no program state.
    Pass* copy = createWithGLProgramState(technique, programState_);
    if (copy) copy->stateBlock_ = stateBlock_;
    return copy;
}

}  // namespace engine
