/*
 * Tests the renderer's command queue: the order render() and getExecutionOrder() give queued
 * commands, how group commands nest, and which depth and cull state each group runs with.
 * RendererOrder has a GL context and records names from CustomCommand callbacks as render() runs
 * them; QueueOrder and QueueOrderWithoutGL only read getExecutionOrder(). The expected orders show
 * the rule: 2D with negative global order, opaque 3D in queue order, backdrops in queue order,
 * transparent 3D back to front by depth, 2D at order zero, then 2D with positive order. A group
 * runs its contents, ordered by the same rule, where the group itself stands.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/GLContextTest.h"
#include "engine/renderer/GroupCommand.h"
#include "engine/renderer/RenderState.h"
#include "engine/renderer/Renderer.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// One command to queue: its name, global order, whether it is 3D, transparent, and its depth.
struct Recorded {
    std::string name;
    float order;
    bool is3D;
    bool transparent;
    float depth;
};

class RendererOrder : public GLContextTest {
protected:
    // All commands are built before any address goes to the renderer, since resizing the vector
    // after that could move them.
    void queue(const std::vector<Recorded>& items) {
        commands.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            CustomCommand& c = commands[i];
            c.init(items[i].order);
            c.set3D(items[i].is3D);
            c.setTransparent(items[i].transparent);
            c.setDepth(items[i].depth);
            std::string name = items[i].name;
            // The name is captured by value because the item list is a temporary.
            c.func = [this, name] { executed.push_back(name); };
        }
        for (CustomCommand& c : commands) renderer.addCommand(&c);
    }
    Renderer renderer;
    std::vector<CustomCommand> commands;
    std::vector<std::string> executed;
};

}  // namespace

TEST_F(RendererOrder, GroupsRunInTheirFixedOrder) {
    queue({
        {"pos2", 2, false, true, 0},
        {"zeroA", 0, false, true, 0},
        {"opaqueA", 0, true, false, 5},
        {"near", 0, true, true, 1},
        {"neg1", -1, false, true, 0},
        {"far", 0, true, true, 9},
        {"pos1", 1, false, true, 0},
        {"neg5", -5, false, true, 0},
        {"opaqueB", 3, true, false, 1},
        {"zeroB", 0, false, true, 0},
        {"mid", 0, true, true, 4},
    });
    renderer.render();
    // Opaque 3D ignores global order (opaqueB has order 3), transparent 3D runs by falling depth
    // 9, 4, 1, and 2D runs by order with ties in queue order.
    EXPECT_EQ(executed, (std::vector<std::string>{"neg5", "neg1", "opaqueA", "opaqueB", "far", "mid", "near",
                                                  "zeroA", "zeroB", "pos1", "pos2"}));
    // render() empties the queue.
    EXPECT_EQ(renderer.getQueuedCommandCount(), 0u);
}

TEST_F(RendererOrder, EqualOrdersKeepQueueOrder) {
    queue({{"a", 1, false, true, 0}, {"b", -1, false, true, 0}, {"c", 1, false, true, 0},
           {"d", -1, false, true, 0}, {"e", 1, false, true, 0}});
    renderer.render();
    EXPECT_EQ(executed, (std::vector<std::string>{"b", "d", "a", "c", "e"}));
}

TEST_F(RendererOrder, TwoDimensionalOnlyQueues3DCommandsAs2D) {
    // The flag counts when a command is queued: late3D and pos3D are filed as 2D by global order,
    // and turning it off before render() does not move them.
    renderer.set2DOnly(true);
    queue({{"late3D", 0, true, false, 0}, {"neg", -1, false, true, 0}, {"after", 0, false, true, 0},
           {"pos3D", 1, true, true, 0}});
    renderer.set2DOnly(false);
    renderer.render();
    EXPECT_EQ(executed, (std::vector<std::string>{"neg", "late3D", "after", "pos3D"}));
}

// later is queued while first runs; it waits for the second render instead of joining the queue
// being run.
TEST_F(RendererOrder, CommandsQueuedDuringExecutionWaitForTheNextRender) {
    CustomCommand later;
    later.func = [this] { executed.push_back("later"); };
    CustomCommand first;
    first.func = [&] {
        executed.push_back("first");
        renderer.addCommand(&later);
    };
    renderer.addCommand(&first);
    renderer.render();
    EXPECT_EQ(executed, (std::vector<std::string>{"first"}));
    renderer.render();
    EXPECT_EQ(executed, (std::vector<std::string>{"first", "later"}));
}

TEST_F(RendererOrder, DrawStatisticsAddUpUntilCleared) {
    renderer.addDrawnBatches(2);
    renderer.addDrawnVertices(8);
    EXPECT_EQ(renderer.getDrawnBatches(), 2u);
    EXPECT_EQ(renderer.getDrawnVertices(), 8u);
    // Clearing resets the counters that addDrawnBatches and addDrawnVertices add to.
    renderer.clearDrawStats();
    EXPECT_EQ(renderer.getDrawnBatches(), 0u);
}

TEST_F(RendererOrder, RunsCommandsByGlobalOrderKeepingQueueOrderForEquals) {
    std::string ran;
    CustomCommand c[4];
    const float orders[] = {1.0f, -1.0f, 1.0f, 0.0f};
    const char names[] = {'a', 'b', 'c', 'd'};
    for (int i = 0; i < 4; ++i) {
        c[i].init(orders[i]);
        c[i].func = [&ran, name = names[i]] { ran += name; };
        renderer.addCommand(&c[i]);
    }
    renderer.render();
    // Orders a=1, b=-1, c=1, d=0 give b, d, a, c; the second render finds an empty queue and adds
    // nothing.
    EXPECT_EQ(ran, "bdac");
    EXPECT_EQ(renderer.getQueuedCommandCount(), 0u);
    renderer.render();
    EXPECT_EQ(ran, "bdac");
}

// ---- Execution order without GL ---------------------------------------------

namespace {

// TWO_D makes a 2D command and every other kind a 3D one; OPEN_GROUP queues a GroupCommand as
// opaque 3D and opens it, and CLOSE_GROUP queues nothing and only pops.
enum class Kind { TWO_D, OPAQUE, BACKDROP, TRANSPARENT, OPEN_GROUP, CLOSE_GROUP };

struct Queued {
    const char* name;
    Kind kind;
    float order = 0.0f;
    float depth = 0.0f;
};

struct OrderCase {
    const char* name;
    std::vector<Queued> queue;
    std::vector<std::string> expected;
};

// Lets gtest print a case by its name.
void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

// Queues named commands (group commands are queued as opaque 3D, as a shadow
// pass queues its own) and reads back the order render() would run.
class QueueOrder : public ::testing::TestWithParam<OrderCase> {
protected:
    std::vector<std::string> order(const std::vector<Queued>& queue) {
        for (const Queued& q : queue) {
            if (q.kind == Kind::CLOSE_GROUP) {
                renderer.popGroup();
                continue;
            }
            RenderCommand* command = make(q);
            command->setGlobalOrder(q.order);
            command->setDepth(q.depth);
            command->set3D(q.kind != Kind::TWO_D);
            command->setTransparent(q.kind == Kind::TRANSPARENT);
            command->setBackdrop(q.kind == Kind::BACKDROP);
            names[command] = q.name;
            renderer.addCommand(command);
            // The group is queued into the current queue first and then opened, so the commands
            // after it go inside it.
            if (q.kind == Kind::OPEN_GROUP) renderer.pushGroup(static_cast<GroupCommand*>(command));
        }
        std::vector<std::string> result;
        // Groups do not appear here; their contents are listed where the group stands.
        for (RenderCommand* command : renderer.getExecutionOrder()) result.push_back(names[command]);
        return result;
    }

    RenderCommand* make(const Queued& q) {
        // unique_ptr keeps each command at a fixed address while the vectors grow.
        if (q.kind == Kind::OPEN_GROUP) return groups.emplace_back(std::make_unique<GroupCommand>()).get();
        return commands.emplace_back(std::make_unique<CustomCommand>()).get();
    }

    Renderer renderer;
    std::vector<std::unique_ptr<CustomCommand>> commands;
    std::vector<std::unique_ptr<GroupCommand>> groups;
    std::map<RenderCommand*, std::string> names;
};

}  // namespace

TEST_P(QueueOrder, FollowsTheFiveGroupRule) {
    EXPECT_EQ(order(GetParam().queue), GetParam().expected);
}

// In the backdrop case, crate and ball run before ground and sky even though sky has the smaller
// depth, and equal transparent depths keep queue order (mid before alsoMid).
INSTANTIATE_TEST_SUITE_P(
    Cases, QueueOrder,
    ::testing::Values(
        OrderCase{"OpaqueKeepsQueueOrderWhateverTheDepth",
                  {{"a", Kind::OPAQUE, 0, 1}, {"b", Kind::OPAQUE, 5, 9}, {"c", Kind::OPAQUE, -5, 3}},
                  {"a", "b", "c"}},
        OrderCase{"BackdropsRunAfterTheOtherOpaqueInQueueOrderBeforeTransparent",
                  {{"ground", Kind::BACKDROP, 0, 1}, {"glass", Kind::TRANSPARENT, 0, 5}, {"crate", Kind::OPAQUE, 0, 9},
                   {"sky", Kind::BACKDROP, 0, 0}, {"hud", Kind::TWO_D, 0}, {"ball", Kind::OPAQUE, 0, 3}},
                  {"crate", "ball", "ground", "sky", "glass", "hud"}},
        OrderCase{"TransparentRunsBackToFront",
                  {{"mid", Kind::TRANSPARENT, 0, 5}, {"near", Kind::TRANSPARENT, 0, 1},
                   {"far", Kind::TRANSPARENT, 0, 9}, {"alsoMid", Kind::TRANSPARENT, 0, 5}},
                  {"far", "mid", "alsoMid", "near"}},
        OrderCase{"Forced2DJoinsThe2DGroupsAtItsGlobalZ",
                  {{"mesh", Kind::TRANSPARENT, 0, 5}, {"forcedZero", Kind::TWO_D, 0}, {"opaque", Kind::OPAQUE},
                   {"forcedBehind", Kind::TWO_D, -2}, {"forcedFront", Kind::TWO_D, 3}, {"label", Kind::TWO_D, 0}},
                  {"forcedBehind", "opaque", "mesh", "forcedZero", "label", "forcedFront"}},
        OrderCase{"AGroupRunsInPlaceOrderedWithin",
                  {{"begin", Kind::OPAQUE},
                   {"shadow", Kind::OPEN_GROUP},
                   {"s2D", Kind::TWO_D, 0},
                   {"sFar", Kind::TRANSPARENT, 0, 9},
                   {"sNear", Kind::TRANSPARENT, 0, 1},
                   {"sOpaque", Kind::OPAQUE},
                   {"sBehind", Kind::TWO_D, -1},
                   {"shadowEnd", Kind::CLOSE_GROUP},
                   {"end", Kind::OPAQUE},
                   {"after2D", Kind::TWO_D, 0},
                   {"mesh", Kind::OPAQUE}},
                  {"begin", "sBehind", "sOpaque", "sFar", "sNear", "s2D", "end", "mesh", "after2D"}},
        OrderCase{"GroupsNest",
                  {{"outer", Kind::OPEN_GROUP},
                   {"o2D", Kind::TWO_D, 0},
                   {"inner", Kind::OPEN_GROUP},
                   {"i2D", Kind::TWO_D, 0},
                   {"iOpaque", Kind::OPAQUE},
                   {"innerEnd", Kind::CLOSE_GROUP},
                   {"oOpaque", Kind::OPAQUE},
                   {"outerEnd", Kind::CLOSE_GROUP},
                   {"last", Kind::OPAQUE}},
                  {"iOpaque", "i2D", "oOpaque", "o2D", "last"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A group that was queued but never opened holds nothing, so it adds nothing to the order.
TEST(QueueOrderWithoutGL, AGroupNeverOpenedRunsNothing) {
    Renderer renderer;
    GroupCommand group;
    CustomCommand command;
    renderer.addCommand(&group);
    renderer.addCommand(&command);
    EXPECT_EQ(renderer.getExecutionOrder(), (std::vector<RenderCommand*>{&command}));
}

// Queuing the open group into itself does not make it run its contents twice.
TEST(QueueOrderWithoutGL, AGroupQueuedInsideItselfRunsOnce) {
    Renderer renderer;
    GroupCommand group;
    CustomCommand inside;
    renderer.addCommand(&group);
    renderer.pushGroup(&group);
    renderer.addCommand(&group);
    renderer.addCommand(&inside);
    renderer.popGroup();
    EXPECT_EQ(renderer.getExecutionOrder(), (std::vector<RenderCommand*>{&inside}));
}

// With no group open, the pop is logged and ignored, and later commands still go to the top queue.
TEST(QueueOrderWithoutGL, PoppingWithNoOpenGroupIsLoggedAndIgnored) {
    LogCapture log;
    Renderer renderer;
    CustomCommand command;
    renderer.popGroup();
    renderer.addCommand(&command);
    EXPECT_TRUE(log.contains("Renderer::popGroup - no group is open"));
    EXPECT_EQ(renderer.getExecutionOrder(), (std::vector<RenderCommand*>{&command}));
}

// The 2D-only flag also applies inside a group: mesh is filed as 2D at order 0, so flat at -1 runs
// before it.
TEST(QueueOrderWithoutGL, The2DOnlyFlagAppliesInsideGroups) {
    Renderer renderer;
    GroupCommand group;
    CustomCommand mesh, flat;
    mesh.set3D(true);
    mesh.setTransparent(false);
    flat.init(-1);
    renderer.addCommand(&group);
    renderer.pushGroup(&group);
    renderer.set2DOnly(true);
    renderer.addCommand(&mesh);
    renderer.addCommand(&flat);
    renderer.set2DOnly(false);
    renderer.popGroup();
    EXPECT_EQ(renderer.getExecutionOrder(), (std::vector<RenderCommand*>{&flat, &mesh}));
}

// ---- Execution with GL -----------------------------------------------------

TEST_F(RendererOrder, AGroupsCommandsRunWhereTheGroupRuns) {
    CustomCommand before, inside, after;
    GroupCommand group;
    before.func = [this] { executed.push_back("before"); };
    inside.func = [this] { executed.push_back("inside"); };
    after.func = [this] { executed.push_back("after"); };
    renderer.addCommand(&before);
    renderer.addCommand(&group);
    renderer.pushGroup(&group);
    renderer.addCommand(&inside);
    renderer.popGroup();
    renderer.addCommand(&after);
    renderer.render();
    // inside runs at the group's place, between before and after.
    EXPECT_EQ(executed, (std::vector<std::string>{"before", "inside", "after"}));
    EXPECT_EQ(renderer.getQueuedCommandCount(), 0u);
}

TEST_F(RendererOrder, EachGroupRunsWithItsStateInGLAndTheDefaultBlock) {
    struct Seen {
        bool blockTest, blockWrite, glTest;
        GLboolean glWrite;
        bool blockCull, glCull;
    };
    std::vector<Seen> seen;
    // Records the default state block and the live GL depth and cull state as each command runs.
    auto look = [&seen] {
        const auto& defaults = RenderState::StateBlock::getDefault();
        GLboolean write = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &write);
        seen.push_back({defaults.isDepthTest(), defaults.isDepthWrite(), glIsEnabled(GL_DEPTH_TEST) == GL_TRUE,
                        write, defaults.isCullFace(), glIsEnabled(GL_CULL_FACE) == GL_TRUE});
    };
    CustomCommand flat, opaque, transparent;
    for (CustomCommand* c : {&flat, &opaque, &transparent}) c->func = look;
    opaque.set3D(true);
    opaque.setTransparent(false);
    transparent.set3D(true);
    for (CustomCommand* c : {&flat, &opaque, &transparent}) renderer.addCommand(c);
    renderer.render();
    // ASSERT stops the test before seen is indexed if fewer than three commands ran.
    ASSERT_EQ(seen.size(), 3u);
    // Opaque, transparent, then the 2D command.
    EXPECT_TRUE(seen[0].blockTest && seen[0].blockWrite && seen[0].glTest && seen[0].glWrite);
    EXPECT_TRUE(seen[1].blockTest && !seen[1].blockWrite && seen[1].glTest && !seen[1].glWrite);
    EXPECT_TRUE(!seen[2].blockTest && !seen[2].glTest);
    for (const Seen& s : seen) EXPECT_TRUE(s.blockCull && s.glCull);
}

TEST_F(RendererOrder, GLStateACommandChangesIsUndoneButTheDefaultBlockKeepsItsChanges) {
    std::vector<bool> culling;
    CustomCommand turnsOffDefault, changesGL, looks;
    turnsOffDefault.func = [] {
        RenderState::StateBlock::getDefault().setCullFace(false);
        glDisable(GL_CULL_FACE);
    };
    changesGL.func = [] { glDisable(GL_CULL_FACE); };
    looks.func = [&culling] { culling.push_back(glIsEnabled(GL_CULL_FACE) == GL_TRUE); };
    // looks is queued twice, so it runs before and after changesGL; seeing culling on both times
    // shows the command's GL change is undone.
    renderer.addCommand(&looks);
    renderer.addCommand(&changesGL);
    renderer.addCommand(&looks);
    renderer.render();
    // A change made to the default block is kept: looks runs after it and sees culling off.
    renderer.addCommand(&turnsOffDefault);
    renderer.addCommand(&looks);
    renderer.render();
    // The default block outlives this test, so culling is turned back on for the tests after it.
    RenderState::StateBlock::getDefault().setCullFace(true);
    EXPECT_EQ(culling, (std::vector<bool>{true, true, false}));
}
