#pragma once

#include <vector>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"

class CCParallaxScrollOffset;

// A layer of tiles that scroll at their own ratios and wrap around: a tile
// that leaves the range on one side jumps back by its wrap distance.
class CCParallaxScrollNode : public engine::Layer {
public:
    static CCParallaxScrollNode* create();
    ~CCParallaxScrollNode() override;

    bool init() override;

    void addScrollChild(engine::Node* sprite, int z, const engine::Vec2& ratio, const engine::Vec2& position,
                        const engine::Vec2& scrollOffset, const engine::Vec2& relativeVelocity);
    // The tiles one after another from the start along the direction, each gap apart.
    void addTiledChildren(const std::vector<engine::Node*>& sprites, int z, const engine::Vec2& ratio,
                          const engine::Vec2& start, const engine::Vec2& direction,
                          const engine::Vec2& relativeVelocity, const engine::Vec2& gap);
    void scrollBy(const engine::Vec2& velocity, float dt);

    void setRange(const engine::Size& range) { range_ = range; }
    const engine::Size& range() const { return range_; }
    void setChildRotation(float degrees) { childRotation_ = degrees; }
    const std::vector<CCParallaxScrollOffset*>& scrollChildren() const { return scrollChildren_; }

private:
    engine::Size range_;
    std::vector<CCParallaxScrollOffset*> scrollChildren_;
    float childRotation_ = 0.0f;
};
