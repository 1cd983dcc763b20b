#pragma once

#include <memory>
#include <vector>

#include "engine/renderer/ImmediateCommand.h"
#include "objects/QVPObjectAsset.h"

namespace engine {
class Texture2D;
}
class QVModelObjectFlag;

// A waving textured banner of 20 segments drawn in the object's own space;
// its wave travels as its phase falls with time.
class QVPObjectAssetFlag : public QVPObjectAsset {
public:
    static constexpr int kSegments = 20;

    static QVPObjectAssetFlag* create(const std::shared_ptr<QVModelObject>& model);
    ~QVPObjectAssetFlag() override;

    engine::Rect worldRect() const override;
    void update(float dt) override;
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

    // The strip's vertices (x, y, u, v) as the next draw shows them.
    std::vector<float> stripVertices() const;
    float phase() const { return phase_; }
    engine::Texture2D* texture() const { return texture_; }

private:
    explicit QVPObjectAssetFlag(const std::shared_ptr<QVModelObject>& model);

    std::shared_ptr<QVModelObjectFlag> flagModel() const;
    void drawNow();

    engine::Texture2D* texture_ = nullptr;
    float phase_ = 0.0f;
    engine::ImmediateCommand command_;
};
