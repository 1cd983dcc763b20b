#pragma once

#include "engine/renderer/RenderCommand.h"

namespace engine {

// Stands in its queue for the commands queued while it is the renderer's open
// group (Renderer::pushGroup/popGroup): they run where it runs, ordered among
// themselves as any queue is. Queue it like any command, then open it.
class GroupCommand : public RenderCommand {
public:
    GroupCommand() { type_ = Type::GROUP; }

    void init(float globalOrder) { setGlobalOrder(globalOrder); }
    // The renderer runs the group's queue itself.
    void execute() override {}

    // Given by the renderer when the group opens; -1 before.
    int getRenderQueueId() const { return queueId_; }
    void setRenderQueueId(int id) { queueId_ = id; }

private:
    int queueId_ = -1;
};

}  // namespace engine
