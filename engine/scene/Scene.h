#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a node tree that the director runs. It covers the window: its
// content size is the director's window size and its position is its
// bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // Draws the scene for one frame: visits the tree under the director's
    // projection, then renders what the visit queued.
    virtual void render(Renderer* renderer, const Mat4& eyeTransform);

protected:
    Scene();
};

}  // namespace engine
