#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/GLContextTest.h"

using namespace engine;

namespace {

struct Recorded {
    std::string name;
    float order;
    bool is3D;
    bool transparent;
    float depth;
};

class RendererOrder : public GLContextTest {
protected:
    void queue(const std::vector<Recorded>& items) {
        commands.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            CustomCommand& c = commands[i];
            c.init(items[i].order);
            c.set3D(items[i].is3D);
            c.setTransparent(items[i].transparent);
            c.setDepth(items[i].depth);
            std::string name = items[i].name;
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
    EXPECT_EQ(executed, (std::vector<std::string>{"neg5", "neg1", "opaqueA", "opaqueB", "far", "mid", "near",
                                                  "zeroA", "zeroB", "pos1", "pos2"}));
    EXPECT_EQ(renderer.getQueuedCommandCount(), 0u);
}

TEST_F(RendererOrder, EqualOrdersKeepQueueOrder) {
    queue({{"a", 1, false, true, 0}, {"b", -1, false, true, 0}, {"c", 1, false, true, 0},
           {"d", -1, false, true, 0}, {"e", 1, false, true, 0}});
    renderer.render();
    EXPECT_EQ(executed, (std::vector<std::string>{"b", "d", "a", "c", "e"}));
}

TEST_F(RendererOrder, TwoDimensionalOnlyQueues3DCommandsAs2D) {
    renderer.set2DOnly(true);
    queue({{"late3D", 0, true, false, 0}, {"neg", -1, false, true, 0}, {"after", 0, false, true, 0},
           {"pos3D", 1, true, true, 0}});
    renderer.set2DOnly(false);
    renderer.render();
    EXPECT_EQ(executed, (std::vector<std::string>{"neg", "late3D", "after", "pos3D"}));
}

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
    EXPECT_EQ(ran, "bdac");
    EXPECT_EQ(renderer.getQueuedCommandCount(), 0u);
    renderer.render();
    EXPECT_EQ(ran, "bdac");
}
