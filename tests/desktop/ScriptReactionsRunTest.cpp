/*
 * Runs a game whose one entity has a script chaining promise reactions from its start and a script
 * that throws on every update. The log lines and the Waiter's errors must come in one exact order.
 * Start's own lines come first, then the reactions in the order they were queued. Both unhandled
 * rejections follow those reactions, and update 100 comes last. The Thrower's repeated error must
 * be logged only at growing gaps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PlayerRun.h"
#include "support/OneEntityGame.h"

namespace {

// Length of the run in frames; the scene's share of them sets how often the Thrower's error is
// thrown.
constexpr unsigned kLastFrame = 200;

// Its start chains reactions with then and await; one reaction throws, one
// promise is rejected with nothing to handle it.
const char kWaiter[] =
    "async function settle(v) {\n"
    "  var got = await Promise.resolve(v);\n"
    "  log('await', got);\n"
    "}\n"
    "function start() {\n"
    "  log('start');\n"
    "  Promise.resolve(1).then(function (v) { log('then', v); return v + 1; })\n"
    "                    .then(function (v) { log('then', v); throw new Error('thrown in a reaction'); });\n"
    "  settle(5);\n"
    "  Promise.reject('nobody handles this');\n"
    "  log('start ends');\n"
    "}\n"
    "var updates = 0;\n"
    "function update() { if (++updates === 100) log('update 100'); }";

const char kThrower[] = "function update() {\n  throw new Error('every frame');\n}";

}  // namespace

TEST(ScriptReactionsRun, ReactionsRunInOrderTheirFaultsAreLoggedARepeatedErrorRarelyAndTheGameRunsOn) {
    PlayerRun player;
    OneEntityGame::writeScripts(player.gameFolder(), "Script Reactions", "Waiting World", "Rock",
                                {{"Waiter", kWaiter}, {"Thrower", kThrower}});
    PlayerRun::Result run = player.run(OneEntityGame::playFor(kLastFrame));
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();

    const std::string waiter = "JS Error [asset: Rock, component: Waiter, ";
    std::vector<std::string> seen;
    int throwerLines = 0;
    for (const std::string& line : run.log) {
        // Keeps only the script logs and the Waiter's errors, so their order can be compared as a
        // whole; the Thrower's lines are counted apart.
        if (line.starts_with("JS Log: ") || line.starts_with(waiter)) seen.push_back(line);
        throwerLines += line.starts_with("JS Error [asset: Rock, component: Thrower, line: 2] - Error: every frame");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "JS Log: start ",
                        "JS Log: start ends ",
                        "JS Log: then 1 ",
                        "JS Log: await 5 ",
                        "JS Log: then 2 ",
                        waiter + "line: 10] - unhandled rejection: nobody handles this",
                        waiter + "line: 8] - unhandled rejection: Error: thrown in a reaction",
                        "JS Log: update 100 ",
                    }))
        << run.logText();
    // Thrown on each of the scene's frames, 100 to 140 of them: a line at the
    // 1st, 2nd, 4th, ... 64th and perhaps the 128th.
    EXPECT_GE(throwerLines, 7) << run.logText();
    // At 100 frames the last line falls at the 64th throw, which gives 7 lines; from 128 frames
    // on, a 128th line makes 8.
    EXPECT_LE(throwerLines, 8) << run.logText();
}
