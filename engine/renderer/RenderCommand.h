#pragma once

namespace engine {

// One piece of drawing queued during the scene visit and executed by the
// renderer. Commands belong to the node that queues them; the renderer only
// borrows them for the frame.
class RenderCommand {
public:
    virtual ~RenderCommand() = default;
    virtual void execute() = 0;

    // Commands run in ascending global order; equal orders keep queue order.
    float getGlobalOrder() const { return globalOrder_; }
    void setGlobalOrder(float order) { globalOrder_ = order; }
    bool is3D() const { return is3D_; }
    void set3D(bool is3D) { is3D_ = is3D; }
    bool isTransparent() const { return transparent_; }
    void setTransparent(bool transparent) { transparent_ = transparent; }

private:
    float globalOrder_ = 0.0f;
    bool is3D_ = false;
    bool transparent_ = true;
};

}  // namespace engine
