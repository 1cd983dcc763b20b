#pragma once

#include <cstdint>

#include "engine/math/Mat4.h"

namespace engine {

// One piece of drawing queued during the scene visit and executed by the
// renderer. Commands belong to the node that queues them; the renderer only
// borrows them for the frame.
class RenderCommand {
public:
    enum class Type { UNKNOWN, CUSTOM, QUAD, MESH, GROUP };

    virtual ~RenderCommand() = default;
    virtual void execute() = 0;

    // Sets the global order and, for 3D commands, the distance from the
    // visiting camera that orders transparent 3D drawing.
    void init(float globalOrder, const Mat4& modelViewTransform, uint32_t flags);

    Type getType() const { return type_; }
    // Commands run in ascending global order; equal orders keep queue order.
    float getGlobalOrder() const { return globalOrder_; }
    void setGlobalOrder(float order) { globalOrder_ = order; }
    bool is3D() const { return is3D_; }
    void set3D(bool is3D) { is3D_ = is3D; }
    bool isTransparent() const { return transparent_; }
    void setTransparent(bool transparent) { transparent_ = transparent; }
    // Distance in front of the visiting camera when the command was queued.
    float getDepth() const { return depth_; }
    void setDepth(float depth) { depth_ = depth; }
    // An opaque 3D command behind everything else it shares the view with runs
    // after the other opaque 3D commands, so the pixels they cover fail the
    // depth test before they are shaded for it.
    bool isBackdrop() const { return backdrop_; }
    void setBackdrop(bool backdrop) { backdrop_ = backdrop; }

protected:
    Type type_ = Type::UNKNOWN;

private:
    float globalOrder_ = 0.0f;
    bool is3D_ = false;
    bool transparent_ = true;
    float depth_ = 0.0f;
    bool backdrop_ = false;
};

}  // namespace engine
