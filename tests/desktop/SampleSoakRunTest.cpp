#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "QVSampleEffects.h"
#include "QVSampleGame.h"
#include "QVSample3DScene.h"
#include "QVSampleWorldFlow.h"
#include "support/PlayerRun.h"
#include "support/SharedSampleGame.h"
#include "support/Sanitized.h"

namespace {

using Layout = QVSampleGame::Layout;

// The cycles a run loops through; QV_SOAK_CYCLES asks for more (the README's
// longer soak). The memory still takes one step of about a megabyte as late as
// the third cycle, so the later half, which must stay flat, starts after it.
int soakCycles() {
    const char* asked = std::getenv("QV_SOAK_CYCLES");
    const int cycles = asked ? std::atoi(asked) : 0;
    return cycles > 0 ? cycles : 6;
}

constexpr int kFirstCycleFrame = 120;
constexpr int kCycleFrames = 560;
constexpr int kRightKey = 22;  // the controller's D-pad right: the Grotto's runner walks

std::string at(int frame, const std::string& step) { return std::to_string(frame) + " " + step; }

void click(std::vector<std::string>& script, int frame, float x, float y) {
    const std::string point = std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
    script.push_back(at(frame, "mouse move " + point));
    script.push_back(at(frame, "mouse down 0 " + point));
    script.push_back(at(frame + 1, "mouse up 0 " + point));
}

// From the menu into each world and back: the 3D scene and back, the Grotto,
// whose runner walks on into the screen jump to the Meadow, from there the
// Valley, and its back button to the menu. The memory is logged as each cycle
// starts, at the menu.
std::vector<std::string> soakScript(int cycles) {
    std::vector<std::string> script;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const int f = kFirstCycleFrame + cycle * kCycleFrames;
        script.push_back(at(f, "memory"));
        click(script, f, Layout::kCentreX - 145.0f, Layout::kPlayY);
        click(script, f + 100, QVSample3DScene::kBackX, QVSample3DScene::kBackY);
        click(script, f + 130, QVSampleEffects::Layout::kMenuButtonX, QVSampleEffects::Layout::kMenuButtonY);
        script.push_back(at(f + 160, "key down " + std::to_string(kRightKey)));
        script.push_back(at(f + 430, "key up " + std::to_string(kRightKey)));
        click(script, f + 470, 800.0f, 510.0f);
        click(script, f + 520, QVSampleWorldFlow::Hud::kBackX, QVSampleWorldFlow::Hud::kBackY);
    }
    script.push_back(at(kFirstCycleFrame + cycles * kCycleFrames, "memory"));
    return script;
}

// The resident memory logged at the start of each cycle, in kB.
std::vector<long> residentMemory(const PlayerRun::Result& run) {
    const std::string prefix = "[InputScript] frame ";
    const std::string memory = ": resident memory ";
    std::vector<long> kilobytes;
    for (const std::string& line : run.log) {
        if (line.rfind(prefix, 0) != 0) continue;
        const std::size_t value = line.find(memory);
        if (value != std::string::npos) kilobytes.push_back(std::atol(line.c_str() + value + memory.size()));
    }
    return kilobytes;
}

int countLines(const PlayerRun::Result& run, const std::string& line) {
    int count = 0;
    for (const std::string& logged : run.log) count += logged == line;
    return count;
}

}  // namespace

// The sample's worlds in a loop at the smallest window: once the caches are
// warm, every world entered and left again leaves nothing behind, so the
// resident memory at the menu stays flat over the later half of the cycles.
TEST(SampleSoakRun, MemoryStaysFlatWhileTheWorldsAreEnteredAndLeftAgainAndAgain) {
    // The sanitizers keep freed memory aside, and their allocator is not the one the player ships with.
    if (!kPlainPlayerPath) GTEST_SKIP() << "no player without the sanitizers in this build";
    const int cycles = soakCycles();
    PlayerRun player;
    writeSampleGame(player.gameFolder());
    PlayerRun::Options options;
    options.plainPlayer = true;
    options.display = "320x180";
    options.inputScript = soakScript(cycles);
    options.exitAfterFrames = static_cast<unsigned>(kFirstCycleFrame + cycles * kCycleFrames + 5);
    options.timeoutSeconds += cycles * 30;  // a longer soak takes longer
    const PlayerRun::Result run = player.run(options);
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    for (const char* screen : {"HUD", "Grotto HUD", "Meadow HUD", "Valley HUD"})
        EXPECT_EQ(countLines(run, std::string("[QVServices] Screen On Enter: ") + screen), cycles) << screen;

    const std::vector<long> memory = residentMemory(run);
    ASSERT_EQ(memory.size(), static_cast<std::size_t>(cycles) + 1);
    std::string trace;
    for (long kilobytes : memory) trace += std::to_string(kilobytes) + " ";
    const long growth = memory.back() - memory[memory.size() / 2];
    EXPECT_LT(growth, 1024) << "kB at the start of each cycle: " << trace;
}
