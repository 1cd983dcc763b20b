#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"

// The scrolling record of one tile of a parallax node: its speed ratio, home
// position, wrap distance and own velocity.
class CCParallaxScrollOffset : public engine::Layer {
public:
    // Places the node at the home position with anchor (0, 0).
    static CCParallaxScrollOffset* create(engine::Node* node, const engine::Vec2& ratio, const engine::Vec2& position,
                                          const engine::Vec2& scrollOffset, const engine::Vec2& relativeVelocity);

    engine::Vec2 scrollOffset;
    engine::Vec2 origPosition;
    engine::Vec2 relVelocity;
    engine::Vec2 ratio;
    engine::Node* child = nullptr;
};
