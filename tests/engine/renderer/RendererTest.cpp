#include <gtest/gtest.h>

#include <string>

#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/Renderer.h"

TEST(Renderer, RunsCommandsByGlobalOrderKeepingQueueOrderForEquals) {
    engine::Renderer renderer;
    std::string ran;
    engine::CustomCommand commands[4];
    const float orders[] = {1.0f, -1.0f, 1.0f, 0.0f};
    const char names[] = {'a', 'b', 'c', 'd'};
    for (int i = 0; i < 4; ++i) {
        commands[i].init(orders[i]);
        commands[i].func = [&ran, name = names[i]] { ran += name; };
        renderer.addCommand(&commands[i]);
    }
    renderer.render();
    EXPECT_EQ(ran, "bdac");
    EXPECT_EQ(renderer.getQueuedCommandCount(), 0u);
    renderer.render();
    EXPECT_EQ(ran, "bdac");
}
