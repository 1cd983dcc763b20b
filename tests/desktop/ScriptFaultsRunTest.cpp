#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "QVGameBuilder.h"
#include "QVShaderSources.h"
#include "QVStartupScripts.h"
#include "model/QVAttribute.h"
#include "model/components/QVModelComponentScript.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "support/PlayerRun.h"

namespace {

constexpr float kPlayX = 568.0f;
constexpr float kPlayY = 320.0f;

// A game whose menu's Play button leads to a scene with a "Rock" entity
// carrying three scripts: one that does not compile, one whose update never
// ends, and one that logs its 30th update.
void writeFaultyGame(const std::filesystem::path& folder) {
    QVGameBuilder game("Script Faults");
    auto menu = game.addScreen("Menu", "Menu");
    game.startWith(*menu);
    auto scene = QVModel::makeModel<QVModelScene>("Faulty World");
    auto rock = QVModel::makeModel<QVModelAssetObstacle>("Rock");
    const std::pair<const char*, const char*> scripts[] = {
        {"Broken", "var = 1;"},
        {"Spinner", "function update() {\n  var n = 0;\n  while (true) { n++; }\n}"},
        {"Steady", "var steps = 0; function update() { if (++steps === 30) log('steady after 30 updates'); }"},
    };
    for (const auto& [name, text] : scripts) {
        auto script = QVModel::makeModel<QVModelComponentScript>(name);
        script->setScript(text);
        rock->appendChild(script);
        game.addModel(script);
    }
    auto entity = QVModel::makeModel<QVModelEntityAsset>("Rock", rock);
    scene->appendChild(entity);
    for (const std::shared_ptr<QVModel>& model : std::initializer_list<std::shared_ptr<QVModel>>{scene, rock, entity})
        game.addModel(model);
    auto play = game.addButton(*menu, "Play", "", engine::Vec2(kPlayX, kPlayY),
                               QVMediaImage::button(320, 100, {40, 140, 70, 255}, "PLAY"));
    QVGameBuilder::lead(*play->getPort(), *scene);
    game.write(folder, QVGameStorage::Archive);
    QVStartupScripts::write(folder);
    QVShaderSources::write(folder);
}

}  // namespace

TEST(ScriptFaultsRun, ABrokenAndAnEndlessScriptAreLoggedWithTheirNamesAndTheGameRunsOn) {
    ::setenv("QV_SCRIPT_TIME_LIMIT_MS", "300", 1);
    PlayerRun player;
    writeFaultyGame(player.gameFolder());
    PlayerRun::Options options;
    options.display = "320x180";
    options.exitAfterFrames = 160;
    options.inputScript = {scriptedClick(60, kPlayX, kPlayY)};
    PlayerRun::Result run = player.run(options);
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
    for (const std::string& line : run.log) interruptions += line.rfind("[JSAPI] script interrupted", 0) == 0;
    EXPECT_EQ(interruptions, 1) << "the endless script gets no more updates";
}
