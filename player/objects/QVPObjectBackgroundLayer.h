#pragma once

#include <memory>

#include "engine/math/Vec2.h"
#include "objects/QVPObject.h"

class CCParallaxScrollNode;
class QVModelObjectBackground;

// A scrolling background of a 2D world: the model's image repeated in a strip
// that covers the design width plus three tiles, drifting at the model's
// "Speed" and scrolled by the world, with wrap-around.
class QVPObjectBackgroundLayer : public QVPObject {
public:
    static QVPObjectBackgroundLayer* create(const std::shared_ptr<QVModelObjectBackground>& model);
    ~QVPObjectBackgroundLayer() override;

    void update(float dt) override;
    void restoreInitialState() override { setPosition(startPosition_); }
    void scroll(float speed, float dt);

    // The distance from the model's position to the design rectangle's edge
    // along the layer's axis, to the left (-1) or right (+1); 0 when none is met.
    float edgeDistance(int side) const;
    CCParallaxScrollNode* parallaxNode() const { return parallaxNode_; }
    engine::Vec2 startPosition() const { return startPosition_; }

private:
    explicit QVPObjectBackgroundLayer(const std::shared_ptr<QVModelObjectBackground>& model);
    void fill(const QVModelObjectBackground& model);

    CCParallaxScrollNode* parallaxNode_ = nullptr;
    engine::Vec2 startPosition_;
};
