#pragma once

#include <array>
#include <memory>

#include "engine/renderer/ImmediateCommand.h"
#include "objects/QVPObjectAsset.h"

namespace engine {
class Texture2D;
}
class QVModelObjectLight;

// A soft light around a placed light object: a light-mapped polygon rebuilt
// every frame by casting rays from its centre toward the corners of its
// square and past the vertices of nearby fixtures whose objects occlude
// light, drawn as one triangle fan. It has no body of its own.
class QVPObjectAssetLight : public QVPObjectAsset {
public:
    static constexpr int kCapacity = 1024;
    // One place stays free for the copy that closes the fan.
    static constexpr int kMaxOutputs = kCapacity - 1;
    // Occluders add candidates only while this many or fewer exist.
    static constexpr int kCandidateLimit = 1018;
    static constexpr float kPointsPerMetre = 20.0f;

    static QVPObjectAssetLight* create(const std::shared_ptr<QVModelObject>& model);
    ~QVPObjectAssetLight() override;

    void initPhysics(b2World* world, bool skipInert) override;
    // State 7 drops the model: the light neither updates nor draws after it.
    void setState(int state) override;
    engine::Rect worldRect() const override;
    void update(float dt) override;
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

    int outputCount() const { return outputCount_; }
    int candidateCount() const { return candidateCount_; }
    // Output vertices in points, relative to the light's centre; vertex 0 is the centre.
    const engine::Vec2& output(int index) const { return outputs_[static_cast<size_t>(index)]; }

private:
    explicit QVPObjectAssetLight(const std::shared_ptr<QVModelObject>& model);

    std::shared_ptr<QVModelObjectLight> lightModel() const;
    engine::Vec2 positionInWorldLayer() const;
    void addOutput(const engine::Vec2& metres);
    void addCandidate(const engine::Vec2& candidate, const engine::Vec2& offset);
    // False when the centre lies inside an occluder.
    bool addOccluderCandidates(const engine::Vec2& centre, float radius);
    void castRays(const engine::Vec2& centre, float radius);
    void drawNow();

    b2World* world_ = nullptr;
    bool modelDropped_ = false;
    engine::Texture2D* lightMap_ = nullptr;
    std::array<engine::Vec2, kCapacity> outputs_{};
    std::array<engine::Vec2, kCapacity> texCoords_{};
    std::array<engine::Vec2, kCapacity> candidates_{};
    std::array<engine::Vec2, kCapacity> offsets_{};
    int candidateCount_ = 0;
    int outputCount_ = 0;
    engine::ImmediateCommand command_;
};
