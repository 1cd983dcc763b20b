#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A window-sized grouping node; its position is its bottom-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer();
};

}  // namespace engine
