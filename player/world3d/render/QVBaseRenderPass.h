#pragma once

#include <cstdint>

#include "model/QVTypeId.h"

class QVScreenScene3D;

namespace engine {
struct Mat4;
class Renderer;
}  // namespace engine

// One step of a 3D world's drawing. The world runs its passes in queue order
// for each visit of its own camera; a pass that draws visits the world again.
class QVBaseRenderPass {
public:
    explicit QVBaseRenderPass(QVScreenScene3D* screen) : screen(screen) {}
    virtual ~QVBaseRenderPass() = default;
    QVBaseRenderPass(const QVBaseRenderPass&) = delete;
    QVBaseRenderPass& operator=(const QVBaseRenderPass&) = delete;

    virtual QVTypeId getTypeId() const = 0;
    virtual void begin(engine::Renderer*) {}
    virtual void render(engine::Renderer*, const engine::Mat4&, uint32_t) {}
    virtual void end(engine::Renderer*) {}

protected:
    QVScreenScene3D* screen;  // not owned
};
