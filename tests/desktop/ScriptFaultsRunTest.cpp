#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/OneEntityGame.h"
#include "support/PlayerRun.h"

TEST(ScriptFaultsRun, ABrokenAndAnEndlessScriptAreLoggedWithTheirNamesAndTheGameRunsOn) {
    ::setenv("QV_SCRIPT_TIME_LIMIT_MS", "300", 1);
    PlayerRun player;
    // Three scripts: one that does not compile, one whose update never ends,
    // and one that logs its 30th update.
    OneEntityGame::writeScripts(
        player.gameFolder(), "Script Faults", "Faulty World", "Rock",
        {{"Broken", "var = 1;"},
         {"Spinner", "function update() {\n  var n = 0;\n  while (true) { n++; }\n}"},
         {"Steady", "var steps = 0; function update() { if (++steps === 30) log('steady after 30 updates'); }"}});
    PlayerRun::Result run = player.run(OneEntityGame::playFor(160));
    ::unsetenv("QV_SCRIPT_TIME_LIMIT_MS");
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    const int syntax = run.find("JS Error [asset: Rock, component: Broken, line: 1] - SyntaxError");
    EXPECT_GE(syntax, 0) << run.logText();
    EXPECT_GE(run.find("[JSAPI] ComponentScript compiling error", syntax), 0) << run.logText();
    const int interrupted = run.find("[JSAPI] script interrupted after ");
    ASSERT_GE(interrupted, 0) << run.logText();
    EXPECT_NE(run.log[interrupted].find(" ms [asset: Rock, component: Spinner, line: 3]"), std::string::npos)
        << run.log[interrupted];
    EXPECT_GE(run.find("JS Log: steady after 30 updates", interrupted), 0) << run.logText();
    int interruptions = 0;
    // rfind with position 0 matches only at the start of a line, so only lines that begin with the
    // message are counted.
    for (const std::string& line : run.log) interruptions += line.rfind("[JSAPI] script interrupted", 0) == 0;
    EXPECT_EQ(interruptions, 1) << "the endless script gets no more updates";
}
