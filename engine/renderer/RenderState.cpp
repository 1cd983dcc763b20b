/*
 * Implements state blocks that remember which fields were set, so one can be layered over another
 * and a render state can resolve its block up its parent chain. Each setter stores a value and
 * marks its bit; bind() completes a block from the shared default before pushing it to GL.
 */
#include "engine/renderer/RenderState.h"

#include <GL/glew.h>

#include "engine/renderer/GLState.h"

namespace engine {

using StateBlock = RenderState::StateBlock;

StateBlock StateBlock::makeDefault() {
    StateBlock block;
    // Every bit is set, so the default fills every field a block layered over it leaves open.
    block.setBits_ = StateBlock::ALL;
    return block;
}

void StateBlock::setDepthTest(bool enabled) {
    depthTest_ = enabled;
    setBits_ |= DEPTH_TEST;
}

void StateBlock::setDepthWrite(bool enabled) {
    depthWrite_ = enabled;
    setBits_ |= DEPTH_WRITE;
}

void StateBlock::setCullFace(bool enabled) {
    cullFace_ = enabled;
    setBits_ |= CULL_FACE;
}

void StateBlock::setCullFaceSide(CullFaceSide side) {
    cullFaceSide_ = side;
    setBits_ |= CULL_FACE_SIDE;
}

void StateBlock::setBlend(bool enabled) {
    blend_ = enabled;
    setBits_ |= BLEND;
}

void StateBlock::setBlendFunc(const BlendFunc& blend) {
    blendFunc_ = blend;
    setBits_ |= BLEND_FUNC;
}

StateBlock StateBlock::over(const StateBlock& under) const {
    StateBlock result = *this;
    if (!isSet(DEPTH_TEST)) result.depthTest_ = under.depthTest_;
    if (!isSet(DEPTH_WRITE)) result.depthWrite_ = under.depthWrite_;
    if (!isSet(CULL_FACE)) result.cullFace_ = under.cullFace_;
    if (!isSet(CULL_FACE_SIDE)) result.cullFaceSide_ = under.cullFaceSide_;
    if (!isSet(BLEND)) result.blend_ = under.blend_;
    if (!isSet(BLEND_FUNC)) result.blendFunc_ = under.blendFunc_;
    // The union of bits: a field counts as set if either level set it.
    result.setBits_ = setBits_ | under.setBits_;
    return result;
}

void StateBlock::bind() const { over(getDefault()).apply(); }

void StateBlock::apply() const {
    // Indexed by CullFaceSide's underlying value, so this order must match the enum's.
    static const GLenum kSides[] = {GL_BACK, GL_FRONT, GL_FRONT_AND_BACK};
    gl::setDepthTest(depthTest_);
    gl::setDepthWrite(depthWrite_);
    gl::setCullFace(cullFace_);
    gl::setCullFaceSide(kSides[static_cast<int>(cullFaceSide_)]);
    // With blending off, ONE and ZERO make the output the source colour alone.
    if (blend_)
        gl::blendFunc(blendFunc_.src, blendFunc_.dst);
    else
        gl::blendFunc(GL_ONE, GL_ZERO);
}

StateBlock& StateBlock::getDefault() {
    // Built once on first use; the renderer changes it in place through this reference.
    static StateBlock block = makeDefault();
    return block;
}

void StateBlock::restoreDefault() { getDefault().apply(); }

StateBlock RenderState::getResolvedStateBlock() const {
    StateBlock block = stateBlock_;
    // Walks pass, technique, material; the nearest level wins because over() keeps what is already
    // set.
    for (const RenderState* level = parent_; level; level = level->parent_) block = block.over(level->stateBlock_);
    return block;
}

}  // namespace engine
