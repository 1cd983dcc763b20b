/*
 * Files queued commands into six groups per queue and runs them, splicing each group command's own
 * queue in where that command sits. pushGroup and popGroup keep a stack of open queue indices that
 * addCommand writes into. render() takes the queues, sorts each, and walks from queue 0, setting
 * depth state on each group entry and resetting GL state around commands that are not quads;
 * getExecutionOrder walks a sorted copy and only collects.
 */
#include "engine/renderer/Renderer.h"

#include <GL/glew.h>

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/renderer/GLState.h"
#include "engine/renderer/GroupCommand.h"
#include "engine/renderer/RenderCommand.h"
#include "engine/renderer/RenderState.h"

namespace engine {

namespace {

// Depth test and write of each group, in group order.
struct GroupDepth {
    bool test;
    bool write;
};

// Indexed by Group, so the rows must follow the enum order.
const GroupDepth kGroupDepth[] = {
    {false, true},  // global order below 0
    {true, true},   // opaque 3D
    {true, true},   // opaque 3D backdrops
    {true, false},  // transparent 3D
    {false, true},  // global order 0
    {false, true},  // global order above 0
};

}  // namespace

// Queue 0 is the main queue and the only one open at first.
Renderer::Renderer() : queues_(1), openQueues_{0} {}

void Renderer::addCommand(RenderCommand* command) {
    if (!command) return;
    RenderQueue& queue = queues_[openQueues_.back()];
    // With only2D_ set, a 3D command falls through to the global-order groups.
    if (command->is3D() && !only2D_) {
        // Transparency wins over the backdrop flag: a transparent backdrop goes to TRANSPARENT_3D.
        const Group group = command->isTransparent() ? TRANSPARENT_3D
                            : command->isBackdrop()  ? BACKDROP_3D
                                                     : OPAQUE_3D;
        queue.groups[group].push_back(command);
        return;
    }
    float order = command->getGlobalOrder();
    // For example orders -1, 0 and 2.5 land in GLOBALZ_NEG, GLOBALZ_ZERO and GLOBALZ_POS.
    queue.groups[order < 0.0f ? GLOBALZ_NEG : order > 0.0f ? GLOBALZ_POS : GLOBALZ_ZERO].push_back(command);
}

void Renderer::pushGroup(GroupCommand* group) {
    if (!group) return;
    // The id is the index the new queue gets from emplace_back below.
    group->setRenderQueueId(static_cast<int>(queues_.size()));
    openQueues_.push_back(queues_.size());
    queues_.emplace_back();
}

void Renderer::popGroup() {
    // The main queue at index 0 is never popped.
    if (openQueues_.size() <= 1) {
        log("Renderer::popGroup - no group is open");
        return;
    }
    openQueues_.pop_back();
}

size_t Renderer::getQueuedCommandCount() const {
    size_t count = 0;
    for (const RenderQueue& queue : queues_)
        for (const auto& group : queue.groups) count += group.size();
    return count;
}

void Renderer::RenderQueue::sort() {
    auto byOrder = [](const RenderCommand* a, const RenderCommand* b) {
        return a->getGlobalOrder() < b->getGlobalOrder();
    };
    // The opaque groups and GLOBALZ_ZERO keep queue order; transparent 3D runs from the greatest
    // depth down.
    std::stable_sort(groups[GLOBALZ_NEG].begin(), groups[GLOBALZ_NEG].end(), byOrder);
    std::stable_sort(groups[GLOBALZ_POS].begin(), groups[GLOBALZ_POS].end(), byOrder);
    std::stable_sort(groups[TRANSPARENT_3D].begin(), groups[TRANSPARENT_3D].end(),
                     [](const RenderCommand* a, const RenderCommand* b) { return a->getDepth() > b->getDepth(); });
}

void Renderer::walk(const std::vector<RenderQueue>& queues, size_t queue, const Visitor& visitor,
                    std::vector<bool>& entered) {
    // Marked while on the walk's path, so a group command pointing back at an enclosing queue is
    // skipped instead of recursing forever; cleared on the way out so the queue can be entered
    // again from elsewhere.
    entered[queue] = true;
    for (int g = 0; g < GROUP_COUNT; ++g) {
        const auto group = static_cast<Group>(g);
        visitor.enterGroup(group);
        for (RenderCommand* command : queues[queue].groups[g]) {
            if (command->getType() != RenderCommand::Type::GROUP) {
                visitor.command(command);
                continue;
            }
            int inner = static_cast<GroupCommand*>(command)->getRenderQueueId();
            if (inner < 0 || static_cast<size_t>(inner) >= queues.size() || entered[static_cast<size_t>(inner)])
                continue;
            walk(queues, static_cast<size_t>(inner), visitor, entered);
            // Re-enters the current group because the nested walk left GL with its own groups'
            // depth settings.
            visitor.enterGroup(group);
        }
    }
    entered[queue] = false;
}

std::vector<RenderCommand*> Renderer::getExecutionOrder() const {
    std::vector<RenderQueue> queues = queues_;
    for (RenderQueue& queue : queues) queue.sort();
    std::vector<RenderCommand*> order;
    std::vector<bool> entered(queues.size(), false);
    walk(queues, 0, {[](Group) {}, [&order](RenderCommand* command) { order.push_back(command); }}, entered);
    return order;
}

void Renderer::enterGroup(Group group) {
    RenderState::StateBlock& defaults = RenderState::StateBlock::getDefault();
    // Changes the shared default block, so every later restoreDefault and bind uses this group's
    // depth settings.
    defaults.setDepthTest(kGroupDepth[group].test);
    defaults.setDepthWrite(kGroupDepth[group].write);
    RenderState::StateBlock::restoreDefault();
}

void Renderer::executeCommand(RenderCommand* command) {
    // Sprite quads set what they need through the binding cache; anything else
    // starts from the default state and may change GL behind the cache.
    if (command->getType() == RenderCommand::Type::QUAD) {
        command->execute();
        return;
    }
    RenderState::StateBlock::restoreDefault();
    command->execute();
    // The command may have called GL directly, so cached bindings can no longer be trusted to
    // match.
    gl::invalidateStateCache();
    RenderState::StateBlock::restoreDefault();
}

void Renderer::render() {
    // Commands queued while these run wait for the next render.
    std::vector<RenderQueue> queues(1);
    // Swapping an empty queue in first means commands queued during execution go to the next
    // render and leave the vectors being walked untouched.
    queues.swap(queues_);
    openQueues_.assign(1, 0);
    for (RenderQueue& queue : queues) queue.sort();
    std::vector<bool> entered(queues.size(), false);
    walk(queues, 0, {&Renderer::enterGroup, &Renderer::executeCommand}, entered);
    // Depth-only drawing begins and ends within one queue; none leaves it on.
    depthOnly_ = false;
}

void Renderer::clear() {
    clearDrawStats();
    // Depth write must be on, or glClear leaves the depth buffer unchanged.
    gl::setDepthWrite(true);
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

}  // namespace engine
