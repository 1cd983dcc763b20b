/*
 * Moves a set of tiles on each scroll step and wraps each one back by its wrap distance once it
 * leaves the range. addScrollChild keeps a retained CCParallaxScrollOffset per tile, released in
 * the destructor, and adds the sprite as a child. addTiledChildren lays tiles in a row and gives
 * each the row's whole length as wrap distance. scrollBy reads those records and sets each tile's
 * position.
 */
#include "objects/CCParallaxScrollNode.h"

#include <cmath>

#include "engine/base/Director.h"
#include "objects/CCParallaxScrollOffset.h"

namespace {

// A velocity of 1 moves 32 points per unit of dt, before the tile's ratio is applied.
constexpr float kVelocityUnit = 32.0f;

float extent(float size, float scale) { return size * scale; }

// Moves a coordinate back by the wrap distance once it left the range in the
// direction of travel.
float wrapped(float position, float moved, float size, float limit, float wrapDistance) {
    // Moving left with size 100 and wrap 300, a tile at −101 gives −101 + 100 = −1 < 0 and jumps
    // to 199. A step with no movement never wraps.
    if ((moved < 0.0f && position + size < 0.0f) || (moved > 0.0f && position > limit))
        return position - std::copysign(std::fabs(wrapDistance), moved);
    return position;
}

}  // namespace

CCParallaxScrollNode* CCParallaxScrollNode::create() {
    auto* node = new CCParallaxScrollNode;
    node->autorelease();
    node->init();
    return node;
}

CCParallaxScrollNode::~CCParallaxScrollNode() {
    for (CCParallaxScrollOffset* offset : scrollChildren_) offset->release();
}

bool CCParallaxScrollNode::init() {
    engine::Layer::init();
    range_ = engine::Director::getInstance()->getWinSize();
    setAnchorPoint(engine::Vec2::ZERO);
    childRotation_ = 0.0f;
    return true;
}

void CCParallaxScrollNode::addScrollChild(engine::Node* sprite, int z, const engine::Vec2& ratio,
                                          const engine::Vec2& position, const engine::Vec2& scrollOffset,
                                          const engine::Vec2& relativeVelocity) {
    // The sprite gets anchor (0.5, 0.5) below, after create placed it with anchor (0, 0). So the
    // position moves by half the scaled size: 100 × 50 at scale 2 from (10, 10) goes to (110, 60).
    engine::Vec2 centre = position + engine::Vec2(extent(sprite->getContentSize().width, sprite->getScaleX()) * 0.5f,
                                                  extent(sprite->getContentSize().height, sprite->getScaleY()) * 0.5f);
    CCParallaxScrollOffset* offset = CCParallaxScrollOffset::create(sprite, ratio, centre, scrollOffset, relativeVelocity);
    offset->retain();
    scrollChildren_.push_back(offset);
    sprite->setAnchorPoint({0.5f, 0.5f});
    // Rotation is taken when the tile is added; a later setChildRotation leaves existing tiles
    // alone.
    sprite->setRotation(childRotation_);
    addChild(sprite, z);
}

void CCParallaxScrollNode::addTiledChildren(const std::vector<engine::Node*>& sprites, int z, const engine::Vec2& ratio,
                                            const engine::Vec2& start, const engine::Vec2& direction,
                                            const engine::Vec2& relativeVelocity, const engine::Vec2& gap) {
    engine::Vec2 total;
    for (const engine::Node* sprite : sprites) {
        // Three 100-wide tiles with gap 10 and direction (1, 0) give total.x 330 and positions 0,
        // 110 and 220.
        total.x += gap.x * direction.x + extent(sprite->getContentSize().width, sprite->getScaleX());
        total.y += gap.y * direction.y + extent(sprite->getContentSize().height, sprite->getScaleY());
    }
    engine::Vec2 position = start;
    for (engine::Node* sprite : sprites) {
        addScrollChild(sprite, z, ratio, position, total, relativeVelocity);
        position.x += (extent(sprite->getContentSize().width, sprite->getScaleX()) + gap.x) * direction.x;
        position.y += (extent(sprite->getContentSize().height, sprite->getScaleY()) + gap.y) * direction.y;
    }
}

void CCParallaxScrollNode::scrollBy(const engine::Vec2& velocity, float dt) {
    engine::Vec2 v = velocity * kVelocityUnit;
    for (CCParallaxScrollOffset* offset : scrollChildren_) {
        engine::Node* child = offset->child;
        engine::Vec2 moved = (v + offset->relVelocity * kVelocityUnit) * dt;
        moved.x *= offset->ratio.x;
        moved.y *= offset->ratio.y;
        engine::Vec2 position = child->getPosition() + moved;
        position.x = wrapped(position.x, moved.x, extent(child->getContentSize().width, child->getScaleX()),
                             range_.width, offset->scrollOffset.x);
        position.y = wrapped(position.y, moved.y, extent(child->getContentSize().height, child->getScaleY()),
                             range_.height, offset->scrollOffset.y);
        child->setPosition(position);
    }
}
