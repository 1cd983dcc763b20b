#pragma once

#include <string>
#include <vector>

#include "engine/3d/TexturedVertices.h"
#include "engine/math/BlendFunc.h"
#include "engine/math/Color3B.h"
#include "engine/renderer/CustomCommand.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A ribbon left behind by a moving head. The head is the node's position:
// every update adds a point once it has moved at least the minimum segment
// from the last one; each point fades out over `fade` seconds and is dropped
// then. The ribbon spans ± stroke / 2 along the sweep axis at every point,
// u running across it (0 to 1 along the axis), v along it. The points lie in
// the parent's space, so the ribbon stays where it was drawn. The node
// updates itself while it runs.
class MotionStreak3D : public Node {
public:
    // Null without a texture (or one that cannot be loaded).
    static MotionStreak3D* create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);
    static MotionStreak3D* create(float fade, float minSeg, float stroke, const Color3B& color,
                                  const std::string& path);

    // The head; the node itself does not move.
    void setPosition3D(const Vec3& position) override;
    Vec3 getPosition3D() const override { return head_; }
    void setPosition(const Vec2& position) override { setPosition3D(Vec3(position.x, position.y, head_.z)); }

    void setSweepAxis(const Vec3& axis) { sweepAxis_ = axis; }
    const Vec3& getSweepAxis() const { return sweepAxis_; }
    void setStroke(float stroke) { stroke_ = stroke; }
    float getStroke() const { return stroke_; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    // Opaque ribbons draw with the opaque 3D commands and write depth.
    void setOpaque(bool opaque) { opaque_ = opaque; }
    bool isOpaque() const { return opaque_; }
    // Forgets every point.
    void reset() { points_.clear(); }

    // The points from oldest to newest, each with what is left of its life (1 to 0).
    struct Point {
        Vec3 position;
        float life = 1.0f;
    };
    const std::vector<Point>& getPoints() const { return points_; }
    // The ribbon as drawn: two vertices per point, oldest first.
    std::vector<TexturedVertex> buildVertices() const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    ~MotionStreak3D() override;

protected:
    MotionStreak3D() = default;
    using Node::init;
    bool init(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);

private:
    void fadePoints(float dt);
    void addHeadPoint();

    Vec3 head_;
    Vec3 sweepAxis_{0.0f, 1.0f, 0.0f};
    float fade_ = 1.0f;
    float minSeg_ = 0.0f;
    float stroke_ = 0.0f;
    size_t maxPoints_ = 0;
    Texture2D* texture_ = nullptr;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool opaque_ = true;
    std::vector<Point> points_;
    CustomCommand command_;
    std::vector<TexturedVertex> drawn_;
};

}  // namespace engine
