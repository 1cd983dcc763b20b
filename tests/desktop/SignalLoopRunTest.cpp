#include <gtest/gtest.h>

#include <string>

#include "model/QVAttribute.h"
#include "model/components/QVModelComponentScript.h"
#include "support/OneEntityGame.h"
#include "support/PlayerRun.h"

namespace {

// Sends 1 on "Out" at its first update and passes on, one more, what it gets
// on "In"; its "Out" leads back to its own "In".
const char kLooperScript[] = R"(var sent = false;

function update(dt) {
    if (sent) return;
    sent = true;
    component.emitSignal("Out", 1);
}

function signal(port, value) {
    log("looper got " + value);
    component.emitSignal("Out", value + 1);
}
)";

const char kListenerScript[] = R"(function signal(port, value) { log("listener got " + value); })";

// A script component with an "In" input port.
std::shared_ptr<QVModelComponentScript> scriptWithIn(const std::string& name, const char* text) {
    auto component = QVModel::makeModel<QVModelComponentScript>(name);
    component->setScript(text);
    (new QVAttribute("In", component.get()))->setPortType(QVBaseAttribute::kInputPort, true);
    return component;
}

// A game whose "Bell" entity's "Looper" script has its "Out" wired to its own
// "In" and to a "Listener" script's "In".
void writeLoopedGame(const std::filesystem::path& folder) {
    auto looper = scriptWithIn("Looper", kLooperScript);
    auto listener = scriptWithIn("Listener", kListenerScript);
    auto* out = new QVAttribute("Out", looper.get());
    out->setPortType(QVBaseAttribute::kOutputPort, true);
    out->connect(looper->attribute("In"), true);
    out->connect(listener->attribute("In"), true);
    OneEntityGame::write(folder, "Signal Loop", "Looped World", "Bell", {looper, listener});
}

}  // namespace

TEST(SignalLoopRun, AListenerOfALoopingPortGetsTheSignalWhileTheLoopIsCut) {
    PlayerRun player;
    writeLoopedGame(player.gameFolder());
    PlayerRun::Result run = player.run(OneEntityGame::playFor(120));
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    const int looped = run.find("JS Log: looper got 2");
    ASSERT_GE(looped, 0) << run.logText();
    const int cut = run.find("[QVCompound] signal loop cut at port \"Out\" of \"Looper\"", looped);
    ASSERT_GE(cut, 0) << run.logText();
    const int nested = run.find("JS Log: listener got 2", cut);
    ASSERT_GE(nested, 0) << run.logText();
    EXPECT_GE(run.find("JS Log: listener got 1", nested), 0) << run.logText();
    int loopLines = 0;
    for (const std::string& line : run.log) loopLines += line.find("looper got") != std::string::npos;
    EXPECT_EQ(loopLines, 2) << "the looper answers once through its own port; its next emit closes the loop";
}
