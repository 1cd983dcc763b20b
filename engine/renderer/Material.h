#pragma once

#include <cstddef>
#include <vector>

#include "engine/renderer/RenderState.h"

namespace engine {

class GLProgramState;
class Technique;

// How a mesh is drawn: one or more techniques, of which the current one draws,
// each with its passes. The material's state block is the top level of the
// state its passes draw with.
class Material : public RenderState {
public:
    // One technique of one pass drawing with the program state; its state
    // blocks set nothing. Null without a program state.
    static Material* createWithGLStateProgram(GLProgramState* programState);

    // Retains the technique; it must have been made for this material. The
    // first technique added becomes the current one.
    void addTechnique(Technique* technique);
    Technique* getTechnique() const { return current_; }
    Technique* getTechniqueByIndex(size_t index) const;
    size_t getTechniqueCount() const { return techniques_.size(); }
    const std::vector<Technique*>& getTechniques() const { return techniques_; }
    void setTechnique(size_t index);

    // A copy with its own state blocks, techniques and passes; the passes keep
    // drawing with the same program states.
    Material* clone() const;

    ~Material() override;

private:
    Material() = default;

    std::vector<Technique*> techniques_;
    Technique* current_ = nullptr;
};

}  // namespace engine
