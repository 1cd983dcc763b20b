#pragma once

#include <array>
#include <memory>

#include "engine/renderer/ImmediateCommand.h"
#include "objects/QVPObjectAsset.h"

namespace engine {
class Texture2D;
}
class QVModelObjectTrail;

// A textured ribbon of up to 39 points left behind the object it hangs on:
// a new point every "Length" / 40 of movement, older points drifting along
// the trail's axis and waving sideways.
class QVPObjectAssetTrail : public QVPObjectAsset {
public:
    static constexpr int kCapacity = 40;
    static constexpr int kMaxPoints = 39;
    // More would be spent on one frame's jump than the trail can show.
    static constexpr int kMaxInsertion = 32;

    static QVPObjectAssetTrail* create(const std::shared_ptr<QVModelObject>& model);
    ~QVPObjectAssetTrail() override;

    // No body: the trail only starts every point where it stands.
    void initPhysics(b2World* world, bool skipInert) override;
    engine::Rect worldRect() const override;
    void update(float dt) override;
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

    int pointCount() const { return count_; }
    const std::array<engine::Vec2, kCapacity>& points() const { return points_; }
    engine::Texture2D* texture() const { return texture_; }

private:
    explicit QVPObjectAssetTrail(const std::shared_ptr<QVModelObject>& model);

    std::shared_ptr<QVModelObjectTrail> trailModel() const;
    // The trail's own position in the world layer's space.
    engine::Vec2 positionInWorldLayer() const;
    void insertPoints(const QVModelObjectTrail& trail);
    void drift(const QVModelObjectTrail& trail);
    void drawNow();

    std::array<engine::Vec2, kCapacity> points_{};
    std::array<float, kCapacity> waves_{};
    int count_ = 0;
    float time_ = 0.0f;
    float phase_ = 0.0f;
    engine::Texture2D* texture_ = nullptr;
    engine::ImmediateCommand command_;
};
