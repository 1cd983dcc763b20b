/*
 * Checks the sample game end to end. QVSampleGame::write lays out data and media in the working
 * folder, then each test resets the controller, switches it to archive mode, loads the whole game
 * and walks the loaded models. targetOf follows a port's first connection to the model owning the
 * other end. The tests use it to trace screen flow from buttons, a random node, a scene's ui port
 * and a scene node's ports. They pin down button actions and keys, media files and atlas contents,
 * the 3D scene's entities, and the Meadow and Grotto sections.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "QVSample3DScene.h"
#include "QVSampleControls.h"
#include "QVSampleGame.h"
#include "model/LoadingTestSupport.h"
#include "model/QVModelGeneralSettings.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/controls/QVModelObjectUnlocker.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectLight.h"
#include "model/objects/QVModelObjectMirror.h"
#include "model/objects/gameplay/QVModelObjectFlag.h"
#include "model/objects/gameplay/QVModelObjectGatekeeper.h"
#include "model/objects/gameplay/QVModelObjectParticles.h"
#include "model/objects/gameplay/QVModelObjectParticlesEmitter.h"
#include "model/objects/gameplay/QVModelObjectScreenJump.h"
#include "model/objects/gameplay/QVModelObjectTeleport.h"
#include "model/objects/gameplay/QVModelObjectTrail.h"
#include "model/objects/screens/QVNodeScene.h"
#include "model/references/QVAttributeSprite.h"
#include "model/objects/controls/QVModelObjectGroup.h"
#include "model/objects/gameplay/QVModelObjectLogic.h"
#include "model/objects/gameplay/QVModelObjectPath.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelRandomNode.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/shapes/QVModelPolygon.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/objects/screens/QVModelScreenStart.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/resources/media/QVModelAtlas.h"

namespace {

// Adds nothing of its own; the inherited controller and load helpers do the work.
class SampleGame : public GameDataTest {};

// Gives null for a null port or a port with no connections. With several connections only the
// first is followed.
std::shared_ptr<QVModel> targetOf(const QVBaseAttribute* port) {
    if (!port || port->connectedAttributes().empty()) return nullptr;
    return port->connectedAttributes().front()->owner()->sharedPtr();
}

}  // namespace

TEST_F(SampleGame, LoadsItsScreensWithTheStartLeadingToTheMenuAndTheMenuToTheOptions) {
    // Writes to the current folder; the reload then reads from what was written.
    QVSampleGame::write(".");
    resetController();
    controller->setArchiveMode(true);
    loadWhole();
    ASSERT_FALSE(controller->loadFailed()) << controller->errorText();

    auto settings = controller->getFirstModel<QVModelGeneralSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->applicationName(), "QV Sample");
    EXPECT_EQ(settings->orientation(), QVModelGeneralSettings::Landscape);
    auto start = controller->getFirstModel<QVModelScreenStart>();
    ASSERT_NE(start, nullptr);
    // The start screen's Load port must lead to the main menu, which must carry music.
    auto menu = modelCast<QVModelScreen>(targetOf(start->attribute("Load")));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getKey(), "QVPScreenMainMenu");
    EXPECT_NE(menu->musicAttribute(), nullptr);

    std::map<std::string, std::string> actions;
    std::shared_ptr<QVModel> optionsScreen;
    // Collects each button's action by name, so buttons sharing a name would collapse into one
    // entry of the map.
    for (const auto& button : controller->getModels<QVModelObjectButton>()) {
        actions[button->name()] = button->getAction();
        // The Options button's port gives the screen checked after the loop.
        if (button->name() == "Options") optionsScreen = targetOf(button->getPort());
        // Every button must have an image.
        EXPECT_NE(button->getImage(), nullptr) << button->name();
    }
    // Thirty-two buttons. Those that only lead to another screen have an empty action, and the
    // rest carry an action name.
    EXPECT_EQ(actions, (std::map<std::string, std::string>{{"Options", ""},
                                                          {"Play", ""},
                                                          {"Exit", "kExitButton"},
                                                          {"Back", "kBackButton"},
                                                          {"Sound", "kMuteAllSound"},
                                                          {"Full Screen", "kFullscreen"},
                                                          {"Window", "kWindowed"},
                                                          {"Toss", ""},
                                                          {"Heads Back", "kBackButton"},
                                                          {"Tails Back", "kBackButton"},
                                                          {"Resume", ""},
                                                          {"World Pause", "kPauseButton"},
                                                          {"World Restart", "kRestartButton"},
                                                          {"Meadow", ""},
                                                          {"Meadow Back", "kBackButton"},
                                                          {"Pause", "kPauseButton"},
                                                          {"Meadow Restart", "kRestartButton"},
                                                          {"Meadow Checkpoint", "kRestartCheckpointButton"},
                                                          {"Valley", ""},
                                                          {"Shop", ""},
                                                          {"Shop Back", "kBackButton"},
                                                          {"To Splash", ""},
                                                          {"World Two Back", "kBackButton"},
                                                          {"Zoom", ""},
                                                          {"Valley Back", "kBackButton"},
                                                          {"Valley Restart", "kRestartButton"},
                                                          {"Valley Checkpoint", "kRestartCheckpointButton"},
                                                          {"Valley Game Over Restart", "kRestartButton"},
                                                          {"Grotto", ""},
                                                          {"Grotto Back", "kBackButton"},
                                                          {"Grotto Restart", "kRestartButton"},
                                                          {"Grotto Checkpoint", "kRestartCheckpointButton"}}));
    ASSERT_NE(optionsScreen, nullptr);
    // The cast is unchecked because the key is the only thing read.
    EXPECT_EQ(std::static_pointer_cast<QVModelScreen>(optionsScreen)->getKey(), "Options");
}

// Default.png, icon.ico and data/data.pkg must exist right after writing, before any load.
TEST_F(SampleGame, WritesItsMediaBesideItsData) {
    QVSampleGame::write(".");
    for (const char* file : {"Default.png", "icon.ico", "data/data.pkg"})
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    resetController();
    controller->setArchiveMode(true);
    loadWhole();
    // The atlas image and frame paths are checked relative to the working folder, where the write
    // put them.
    for (const auto& atlas : controller->getModels<QVModelAtlas>()) {
        EXPECT_TRUE(std::filesystem::exists(atlas->imagePath()));
        EXPECT_TRUE(std::filesystem::exists(atlas->framesPath()));
        // The same count applies to every atlas found, so each atlas the sample writes must hold
        // this many sprites.
        EXPECT_EQ(atlas->sprites().size(), 120u)
            << "one picture a button, four frames each of the star and the sun, five backgrounds, the crate's texture, "
               "the coin, the options' corner, the Meadow's crate and its three grounds, the Valley's and the 3D scene's game-over titles, "
               "the shop's and the HUD controls' pictures, the switch's and the sound button's off faces, the two sticks' pictures, nine units' pictures, the runner's four looks and "
               "its bullet, the Valley's six power-ups, its ground, its ledge and its spikes, its Dash and Hop controls, "
               "the drone's three looks, the sled's two, the boulder's four frames and its clear speck, the lift, the "
               "armoured enemy's two looks, the Grotto's floor, ledge, ember, crystal, flag pole and four marks, and "
               "the world script's zoom button and pulsing image";
    }
}

// The Play button leads to a 3D scene. Its background red and blue must equal QVSample3DScene's
// constants, and it must have one camera, 23 asset entities and a HUD behind its ui port.
TEST_F(SampleGame, PlayLeadsToASceneWithACameraAnAssetEntityAndAHud) {
    QVSampleGame::write(".");
    resetController();
    controller->setArchiveMode(true);
    loadWhole();
    std::shared_ptr<QVModel> target;
    for (const auto& button : controller->getModels<QVModelObjectButton>())
        if (button->name() == "Play") target = targetOf(button->getPort());
    auto scene = modelCast<QVModelScene>(target);
    ASSERT_NE(scene, nullptr);
    // Only the red and blue channels are compared.
    const engine::Color4F background = scene->backgroundColorAttribute()->value();
    EXPECT_EQ(background.r, QVSample3DScene::kRed);
    EXPECT_EQ(background.b, QVSample3DScene::kBlue);
    EXPECT_EQ(scene->childrenOfClass<QVModelCamera>().size(), 1u);
    const auto entities = scene->childrenOfClass<QVModelEntityAsset>();
    // The crate stack, the rock beside it, the glass cube, the sign, the coin,
    // the fountain, the robot, the bending bar, the hum, the hero, the gem, the
    // controls, the road's two gate posts, two falling crates, the ball, the
    // platform, the seeker, the scripted spinner, the ball's jump pad, the first
    // coin and the world script's entity.
    ASSERT_EQ(entities.size(), 23u);
    // The first entity, the crate stack, must have an asset and exactly one nested entity.
    EXPECT_NE(entities.front()->asset(), nullptr);
    // Entity order follows the building order, with the rock second and the scripts entity last.
    EXPECT_EQ(entities[1]->name(), "Rock");
    EXPECT_EQ(entities.back()->name(), "Scripts");
    EXPECT_EQ(entities.front()->childrenOfClass<QVModelEntityAsset>().size(), 1u);
    // The scene's ui port leads to the HUD screen.
    auto hud = modelCast<QVModelScreen>(targetOf(scene->uiPort()));
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getKey(), "HUD");
}

// The Toss button leads to a random node. Its Out 1 port must lead to the Heads screen and Out 2
// to Tails.
TEST_F(SampleGame, TheTossLeadsThroughARandomNodeToHeadsOrTails) {
    QVSampleGame::write(".");
    resetController();
    controller->setArchiveMode(true);
    loadWhole();
    std::shared_ptr<QVModelRandomNode> coin;
    for (const auto& button : controller->getModels<QVModelObjectButton>())
        if (button->name() == "Toss") coin = modelCast<QVModelRandomNode>(targetOf(button->getPort()));
    ASSERT_NE(coin, nullptr);
    auto heads = modelCast<QVModelScreen>(targetOf(coin->attribute("Out 1")));
    auto tails = modelCast<QVModelScreen>(targetOf(coin->attribute("Out 2")));
    // Checks both casts together, so a wrong type on either side stops the test.
    ASSERT_TRUE(heads && tails);
    EXPECT_EQ(heads->getKey(), "Heads");
    EXPECT_EQ(tails->getKey(), "Tails");
}

// Only the direct children of the Options screen are searched. The depths 3, 2 and 1 give Back,
// Sound and Full Screen distinct layers. A missing name would read as 0 from the map's default and
// fail.
TEST_F(SampleGame, TheOptionsButtonsLieAtSeveralDepthsBesideAnUnlocker) {
    QVSampleGame::write(".");
    resetController();
    controller->setArchiveMode(true);
    loadWhole();
    std::shared_ptr<QVModelScreen> options;
    for (const auto& screen : controller->getModels<QVModelScreen>())
        if (screen->getKey() == "Options") options = screen;
    ASSERT_NE(options, nullptr);
    std::map<std::string, int> depths;
    for (const auto& child : options->children())
        if (auto button = modelKindCast<QVModelObjectButton>(child)) depths[button->name()] = button->zDepthAttribute()->value();
    EXPECT_EQ(depths["Back"], 3);
    EXPECT_EQ(depths["Sound"], 2);
    EXPECT_EQ(depths["Full Screen"], 1);
    auto unlocker = controller->getFirstModel<QVModelObjectUnlocker>();
    ASSERT_NE(unlocker, nullptr);
    // The unlocker fires on a button and records the object name "Options Visited".
    EXPECT_EQ(unlocker->unlockType()->value(), "kButtonUnlock");
    EXPECT_EQ(unlocker->object()->value(), "Options Visited");
}

// Key value 0 is no key: buttons carry it by default. The 2D worlds' pause
// buttons need no key: the back key looks for them.
TEST_F(SampleGame, OnlyTheMenusPlayAndExitAndTheScenesPauseResumeAndRestartAreBoundToKeys) {
    // Only buttons with a key above 0 count. Play and Exit take their keys from the menu layout,
    // World Pause and Resume use escape, and World Restart uses the 3D game-over restart key.
    QVSampleGame::write(".");
    resetController();
    controller->setArchiveMode(true);
    loadWhole();
    std::map<std::string, int> keys;
    for (const auto& button : controller->getModels<QVModelObjectButton>())
        if (button->getKeyboardKey() > 0) keys[button->name()] = button->getKeyboardKey();
    using Layout = QVSampleGame::Layout;
    EXPECT_EQ(keys, (std::map<std::string, int>{{"Play", Layout::kPlayKey},
                                                {"Exit", Layout::kExitKey},
                                                {"World Pause", QVSampleControls::kEscapeKey},
                                                {"Resume", QVSampleControls::kEscapeKey},
                                                {"World Restart", QVSample3DScene::GameOver::kRestartKey}}));
}

// Finds the section by its name, MEADOW START. Units are mapped by name, so the count of ten also
// requires ten distinct names.
TEST_F(SampleGame, TheMeadowsFirstSectionHoldsItsUnitsPathLogicAndTrees) {
    QVSampleGame::write(".");
    resetController();
    controller->setArchiveMode(true);
    loadWhole();
    ASSERT_FALSE(controller->loadFailed()) << controller->errorText();
    std::shared_ptr<QVModelLevelSection> start;
    for (const auto& section : controller->getModels<QVModelLevelSection>())
        if (section->name() == "MEADOW START") start = section;
    ASSERT_NE(start, nullptr);
    std::map<std::string, std::shared_ptr<QVModelObjectAssetUnit>> units;
    for (const auto& unit : start->childrenOfClass<QVModelObjectAssetUnit>()) units[unit->name()] = unit;
    EXPECT_EQ(units.size(), 10u) << "the ground and nine units";
    ASSERT_TRUE(units.count("Sparks"));
    EXPECT_TRUE(units["Sparks"]->hasSpawner());
    // Sparks must spawn permanently.
    EXPECT_EQ(units["Sparks"]->getSpawnAction(), "kPermanentSpawning");
    ASSERT_TRUE(units.count("One Way"));
    // The One Way unit collides only along (0, 1).
    EXPECT_EQ(units["One Way"]->getCollisionShape()->getOneWayCollisionVector(), engine::Vec2(0, 1));
    ASSERT_TRUE(units.count("Roller"));
    // Roller must move by physics.
    EXPECT_EQ(units["Roller"]->getMovementType(), "kMovementPhysics");
    EXPECT_NE(units["Walker"]->getIdleAnimation(), nullptr);
    auto logic = start->childrenOfClass<QVModelObjectLogic>();
    ASSERT_EQ(logic.size(), 1u);
    // The single logic object must act on the Ball unit's obstacle asset; the two are matched by
    // model id.
    EXPECT_EQ(logic[0]->getAffectedAssetId(), units["Ball"]->getObstacleAsset()->id());
    auto paths = start->childrenOfClass<QVModelObjectPath>();
    ASSERT_EQ(paths.size(), 1u);
    // The one path has three points.
    EXPECT_EQ(paths[0]->points.size(), 3u);
    auto groups = start->childrenOfClass<QVModelObjectGroup>();
    ASSERT_EQ(groups.size(), 1u);
    // The one group holds three children.
    EXPECT_EQ(groups[0]->children().size(), 3u);
}

// The runner character must carry a bullet animation of a single frame.
TEST_F(SampleGame, TheRunnerCarriesABulletLookForItsGun) {
    QVSampleGame::write(".");
    resetController();
    controller->setArchiveMode(true);
    loadWhole();
    ASSERT_FALSE(controller->loadFailed()) << controller->errorText();
    std::shared_ptr<QVModelAssetCharacter> runner;
    for (const auto& character : controller->getModels<QVModelAssetCharacter>())
        if (character->name() == "Runner") runner = character;
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(runner->getBulletAnimation(), nullptr);
    EXPECT_EQ(runner->getBulletAnimation()->frames().size(), 1u);
}

// The Grotto's run holds one of each effect object, the trail linked to the
// runner, and the screen jump is named after the node's port to the Meadow.
TEST_F(SampleGame, TheGrottoHoldsTheEffectObjectsAndWritesTheirMapsAndShader) {
    QVSampleGame::write(".");
    // Checked right after writing and before loading, since the write alone produces these maps
    // and the shader.
    for (const char* file : {"data/fx/lightMap.png", "data/fx/trailMap.png", "data/fx/flagMap.png",
                             "data/shaders/WaterReflection.fsh"})
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    resetController();
    controller->setArchiveMode(true);
    loadWhole();
    ASSERT_FALSE(controller->loadFailed()) << controller->errorText();
    std::shared_ptr<QVModelLevelSection> run;
    for (const auto& section : controller->getModels<QVModelLevelSection>())
        if (section->name() == "GROTTO RUN") run = section;
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->childrenOfClass<QVModelObjectLight>().size(), 1u);
    EXPECT_EQ(run->childrenOfClass<QVModelObjectMirror>().size(), 1u);
    EXPECT_EQ(run->childrenOfClass<QVModelObjectFlag>().size(), 1u);
    EXPECT_EQ(run->childrenOfClass<QVModelObjectGatekeeper>().size(), 1u);
    // Teleports are the one effect object that comes in a pair.
    EXPECT_EQ(run->childrenOfClass<QVModelObjectTeleport>().size(), 2u);
    auto fire = run->childrenOfClass<QVModelObjectParticles>();
    ASSERT_EQ(fire.size(), 1u);
    auto flames = fire[0]->childrenOfClass<QVModelObjectParticlesEmitter>();
    ASSERT_EQ(flames.size(), 1u);
    // The flame emitter's texture must point at a sprite.
    EXPECT_NE(flames[0]->texture()->sprite(), nullptr);
    auto links = run->childrenOfClass<QVModelLinker>();
    ASSERT_EQ(links.size(), 1u);
    // Order matters: side A must be the character and side B the trail.
    EXPECT_NE(modelCast<QVModelObjectAssetCharacter>(links[0]->getObjectA()), nullptr);
    EXPECT_NE(modelCast<QVModelObjectTrail>(links[0]->getObjectB()), nullptr);
    auto jumps = run->childrenOfClass<QVModelObjectScreenJump>();
    ASSERT_EQ(jumps.size(), 1u);
    std::shared_ptr<QVNodeScene> grotto;
    for (const auto& node : controller->getModels<QVNodeScene>())
        if (node->name() == "Grotto") grotto = node;
    ASSERT_NE(grotto, nullptr);
    // Looks up a port on the Grotto node under the jump's name; that port must lead to the Meadow
    // node.
    auto next = modelCast<QVNodeScene>(targetOf(grotto->attribute(jumps[0]->name())));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->name(), "Meadow");
}
