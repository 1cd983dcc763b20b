#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/math/Color4F.h"

namespace engine {

class GroupCommand;
class RenderCommand;

// Collects the commands the scene visit queues and executes them. Each camera
// pass renders its own queue, drawn in six groups:
//   1. 2D commands with a global order below 0, by that order;
//   2. opaque 3D commands in the order they were queued (depth test and write);
//   3. opaque 3D backdrops in the order they were queued (likewise);
//   4. transparent 3D commands back to front (depth test, no depth write);
//   5. 2D commands of global order 0 in the order they were queued;
//   6. 2D commands above 0, by their order.
// Equal orders keep queue order. While the 2D-only flag is set, commands
// queued as 3D join the 2D groups.
//
// A group command opened with pushGroup collects the commands queued until
// popGroup in a queue of its own, which runs, ordered by the same groups,
// where the group command itself runs.
//
// GL state: each group sets the default render-state block's depth test and
// write; GL is set to the default block before and after every command that
// is not a sprite quad, and the GL binding cache is reset after it.
class Renderer {
public:
    Renderer();

    // Not owned; the command must live until the next render.
    void addCommand(RenderCommand* command);
    // Commands queued from now on go into the group's queue. The group command
    // must itself have been queued (before, into the queue then open) and must
    // live until the next render.
    void pushGroup(GroupCommand* group);
    // Goes back to the queue that was open before the last pushGroup.
    void popGroup();
    // Whether commands go into a group's queue now rather than the main one.
    bool hasOpenGroup() const { return openQueues_.size() > 1; }

    size_t getQueuedCommandCount() const;
    // The queued commands in the order render() would execute them, each group
    // command replaced by its queue's commands.
    std::vector<RenderCommand*> getExecutionOrder() const;

    // Executes the queued commands and empties the queues.
    void render();

    // Clears the colour, depth and stencil buffers of the current frame and
    // starts the frame's draw statistics from zero.
    void clear();
    void setClearColor(const Color4F& color) { clearColor_ = color; }
    const Color4F& getClearColor() const { return clearColor_; }

    void set2DOnly(bool only2D) { only2D_ = only2D; }
    bool is2DOnly() const { return only2D_; }

    // Set while commands draw into a target that keeps depth alone (a shadow
    // map): program states with a depth-only variant draw with it then.
    void setDepthOnly(bool depthOnly) { depthOnly_ = depthOnly; }
    bool isDepthOnly() const { return depthOnly_; }

    // Draw statistics of the frame so far (since clear or clearDrawStats).
    void addDrawnBatches(size_t batches) { drawnBatches_ += batches; }
    void addDrawnVertices(size_t vertices) { drawnVertices_ += vertices; }
    size_t getDrawnBatches() const { return drawnBatches_; }
    size_t getDrawnVertices() const { return drawnVertices_; }
    void clearDrawStats() { drawnBatches_ = drawnVertices_ = 0; }

private:
    enum Group { GLOBALZ_NEG, OPAQUE_3D, BACKDROP_3D, TRANSPARENT_3D, GLOBALZ_ZERO, GLOBALZ_POS, GROUP_COUNT };

    struct RenderQueue {
        std::vector<RenderCommand*> groups[GROUP_COUNT];
        void sort();
    };

    struct Visitor {
        std::function<void(Group)> enterGroup;
        std::function<void(RenderCommand*)> command;
    };

    // Visits the queue's commands in execution order, entering group commands'
    // queues in place (each queue at most once on the way down).
    static void walk(const std::vector<RenderQueue>& queues, size_t queue, const Visitor& visitor,
                     std::vector<bool>& entered);
    static void enterGroup(Group group);
    static void executeCommand(RenderCommand* command);

    std::vector<RenderQueue> queues_;
    std::vector<size_t> openQueues_;  // the last one receives new commands
    Color4F clearColor_{0.0f, 0.0f, 0.0f, 1.0f};
    bool only2D_ = false;
    bool depthOnly_ = false;
    size_t drawnBatches_ = 0;
    size_t drawnVertices_ = 0;
};

}  // namespace engine
