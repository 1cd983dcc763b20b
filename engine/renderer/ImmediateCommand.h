#pragma once

#include <cstdint>

#include "engine/math/Mat4.h"
#include "engine/renderer/CustomCommand.h"

namespace engine {

// The command of drawing code that makes its own GL calls (fans, strips,
// lines): it holds the model-view matrix of the node that queued it, runs its
// function with that matrix on top of the director's model-view stack and
// face culling off (flat shapes show from both sides), and afterwards invalidates the GL binding cache, since the function bound
// programs and textures behind its back.
class ImmediateCommand : public CustomCommand {
public:
    void init(float globalOrder, const Mat4& modelView, uint32_t flags);
    void execute() override;

    const Mat4& getModelView() const { return modelView_; }

private:
    Mat4 modelView_;
};

}  // namespace engine
