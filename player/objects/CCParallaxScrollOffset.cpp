/*
 * Builds the scrolling record of one tile and places its node at the home position with anchor (0,
 * 0). The record is autoreleased, so a holder must retain it; the node is stored without a retain.
 */
#include "objects/CCParallaxScrollOffset.h"

CCParallaxScrollOffset* CCParallaxScrollOffset::create(engine::Node* node, const engine::Vec2& ratio,
                                                       const engine::Vec2& position, const engine::Vec2& scrollOffset,
                                                       const engine::Vec2& relativeVelocity) {
    auto* offset = new CCParallaxScrollOffset;
    offset->autorelease();
    offset->init();
    offset->ratio = ratio;
    offset->origPosition = position;
    offset->scrollOffset = scrollOffset;
    offset->relVelocity = relativeVelocity;
    offset->child = node;
    node->setPosition(position);
    node->setAnchorPoint(engine::Vec2::ZERO);
    return offset;
}
