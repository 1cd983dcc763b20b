/*
 * Builds a horizontal strip of the model's image at time 0 and state 0, then keeps it moving. The
 * layer starts left of the model's position by one scaled tile plus the distance to the design
 * rectangle's edge, and is rotated with the model. Its tiles go to a retained parallax node that
 * becomes its child. Each update drifts the strip a little, scroll lets the world push it by a
 * given speed, and restoreInitialState puts the layer back at the start position computed here.
 */
#include "objects/QVPObjectBackgroundLayer.h"

#include <algorithm>
#include <vector>

#include "engine/2d/Sprite.h"
#include "model/QVModelGeneralSettings.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/objects/QVModelObjectBackground.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "objects/CCParallaxScrollNode.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// The ends of the horizontal ray from the layer's position, in design points.
constexpr float kRayLeft = -1000.0f;
constexpr float kRayRight = 2136.0f;

// Clamps to 0..1 before scaling so out-of-range curve values cannot wrap the byte; 0.5 gives 127
// because the cast truncates 127.5.
uint8_t tileOpacity(float opacity) { return static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f); }

}  // namespace

QVPObjectBackgroundLayer::QVPObjectBackgroundLayer(const std::shared_ptr<QVModelObjectBackground>& model)
    : QVPObject(model) {
    setTypeFlags(kBackground);
    parallaxNode_ = CCParallaxScrollNode::create();
    // Held until the destructor's release, including when fill never runs and the node is never
    // added as a child.
    parallaxNode_->retain();
    parallaxNode_->setAnchorPoint({0.5f, 0.5f});
}

QVPObjectBackgroundLayer::~QVPObjectBackgroundLayer() { parallaxNode_->release(); }

QVPObjectBackgroundLayer* QVPObjectBackgroundLayer::create(const std::shared_ptr<QVModelObjectBackground>& model) {
    auto* layer = new QVPObjectBackgroundLayer(model);
    layer->autorelease();
    // Without a model or an image the layer stays empty, so update and scroll find no children and
    // do nothing.
    if (model && model->getImage()) layer->fill(*model);
    return layer;
}

void QVPObjectBackgroundLayer::fill(const QVModelObjectBackground& model) {
    auto image = model.getImage();
    float left = edgeDistance(-1), right = edgeDistance(+1);
    engine::Vec2 position = model.getPositionAt(0.0f, 0);
    engine::Vec2 scale = model.getScaleAt(0.0f, 0);
    engine::Size tile = image->getFrameSourceSizeAt(0.0f);
    float angle = -(model.getRotationAt(0.0f, 0) * kDegreesToRadians);
    // Shifts left by one scaled tile and the left edge distance, then rotates about the model's
    // position by the negated angle so the start follows the layer's rotation.
    startPosition_ = engine::Vec2(position.x - (tile.width * scale.x + left), position.y).rotateByAngle(position, angle);
    setPosition(startPosition_);
    setRotation(model.getRotationAt(0.0f, 0));

    // Example: tiles 100 wide at scale 1 with edge distances 200 and 300 give 800; with no tiling
    // offset each step is 100 and the loop runs while covered is 0 through 800, making 9 tiles.
    float length = 3.0f * tile.width * scale.x + right + left;
    std::vector<engine::Node*> tiles;
    for (float covered = 0.0f; length >= covered;) {
        engine::Sprite* sprite = image->getSprite(1.0f, true);
        // A missing or zero-width sprite ends the fill before any tile reaches the parallax node.
        if (!sprite || sprite->getContentSize().width == 0.0f) return;
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setScaleX(scale.x);
        sprite->setScaleY(scale.y);
        sprite->setContentSize(tile);
        sprite->setOpacity(tileOpacity(model.getOpacityAt(0.0f, 0)));
        tiles.push_back(sprite);
        // A zero scale or a negative offset would never cover the strip.
        float step = sprite->getContentSize().width * sprite->getScaleX() + model.getTilingOffset();
        if (step <= 0.0f) return;
        covered += step;
    }
    if (model.fixedRotationAttribute() && model.fixedRotationAttribute()->value())
        parallaxNode_->setChildRotation(-getRotation());
    parallaxNode_->addTiledChildren(tiles, 0, {model.getSpeed(), 0.0f}, {0.0f, -tile.height * 0.5f * scale.y}, {1.0f, 0.0f},
                                    engine::Vec2::ZERO, {model.getTilingOffset() * scale.x - 1.0f, 0.0f});
    parallaxNode_->setRange({length, 0.0f});
    addChild(parallaxNode_);
}

float QVPObjectBackgroundLayer::edgeDistance(int side) const {
    auto model = modelCast<QVModelObjectBackground>(baseModel());
    if (!model) return 0.0f;
    engine::Vec2 position = model->getPositionAt(0.0f, 0);
    engine::Vec2 end = engine::Vec2(side < 0 ? kRayLeft : kRayRight, position.y)
                           .rotateByAngle(position, -(model->getRotationAt(0.0f, 0) * kDegreesToRadians));
    engine::Size design = QVModelGeneralSettings::shared()->designSize();
    const engine::Vec2 corners[] = {{0, 0}, {0, design.height}, {design.width, design.height}, {design.width, 0}, {0, 0}};
    for (int edge = 0; edge < 4; ++edge) {
        // The corner list repeats the first corner so corners[edge + 1] closes the rectangle;
        // edges are tried left, top, right, bottom and the first one crossed wins, not the
        // nearest.
        if (!engine::Vec2::isSegmentIntersect(position, end, corners[edge], corners[edge + 1])) continue;
        return position.distance(engine::Vec2::getIntersectPoint(position, end, corners[edge], corners[edge + 1]));
    }
    return 0.0f;
}

void QVPObjectBackgroundLayer::update(float dt) {
    if (!parallaxNode_->getChildren().empty()) parallaxNode_->scrollBy({-1.0f, -1.0f}, dt * 0.03125f);
}

void QVPObjectBackgroundLayer::scroll(float speed, float dt) {
    if (!parallaxNode_->getChildren().empty()) parallaxNode_->scrollBy({-speed, -speed}, dt);
}
