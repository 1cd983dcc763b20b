#pragma once

#include <string>
#include <cstddef>
#include <vector>

#include "engine/renderer/RenderState.h"

namespace engine {

class GLProgramState;
class Material;
class Pass;

// A way of drawing a material: its passes, drawn in order. Its material fills
// what its state block leaves unset.
class Technique : public RenderState {
public:
    // One pass drawing with the program state; null without one.
    static Technique* createWithGLProgramState(Material* material, GLProgramState* programState);

    // Retains the pass; it must have been made for this technique.
    void addPass(Pass* pass);
    Pass* getPassByIndex(size_t index) const { return index < passes_.size() ? passes_[index] : nullptr; }
    size_t getPassCount() const { return passes_.size(); }
    const std::vector<Pass*>& getPasses() const { return passes_; }
    Material* getMaterial() const;

    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // A copy under another material, with copies of the passes.
    Technique* clone(Material* material) const;

    ~Technique() override;

private:
    Technique() = default;

    std::string name_;
    std::vector<Pass*> passes_;
};

}  // namespace engine
