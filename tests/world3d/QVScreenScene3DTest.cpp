/*
 * Tests the 3D world screen built from a scene model. It covers the fixed step, pausing, default
 * cameras, when built and spawned entities join the world's list, spawning into sections, removal
 * and section purges, cloning, and how the world works with the UI screen controller and
 * navigation. The tests build models through the shared controller, start the scene with run(),
 * drive it one update at a time, and read the lines written to the probe log. The last tests give
 * the settings store its own temporary home. They check that changed progress is saved every 30 s
 * of play, and that the frame itself writes the save when no writer thread can start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>

#include "model/components/QVModelEntityAsset.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/attributes/QVAttributeBool.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Camera.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/assets/QVModelAssetUnitActor.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenUi.h"
#include "support/LogCapture.h"
#include "support/NoThreadStarts.h"
#include "support/TempDirectory.h"
#include "world3d/WorldTestSupport.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/entities/QVEntityCameraCc.h"

namespace {

using Log = std::vector<std::string>;

constexpr float kStepForTests = 1.0f / 60.0f;

class World : public WorldTest {
protected:
    // Registers an obstacle asset under assetName and wraps it in an entity model with an empty
    // name. The model is added both to the controller and under parent, and the world is built
    // from that tree.
    std::shared_ptr<QVModelEntityAsset> addEntity(QVModel& parent, const std::string& assetName) {
        auto asset = registered<QVModelAssetObstacle>(assetName);
        auto entity = QVModel::makeModel<QVModelEntityAsset>("", asset);
        controller->addModel(entity);
        parent.appendChild(entity);
        return entity;
    }

    // Checks the world's entity list, not the node tree. A spawned entity is parented before it is
    // listed.
    bool listed(const QVScreenScene3D& world, const QVEntityCc* entity) {
        return std::find(world.entities().begin(), world.entities().end(), entity) != world.entities().end();
    }

    ProbeKind kind;
    // Probe components write lines such as "update probe" into this shared log.
    Log& log = probeLog();
};

}  // namespace

TEST_F(World, StepsOneSixtiethWhateverTheFrameTook) {
    auto scene = addScene("World");
    auto entity = addEntity(*scene, "Crate");
    entity->appendChild(probeModel("probe"));
    QVScreenScene3D* world = run(scene);
    ASSERT_NE(world, nullptr);
    // A 0.1 s frame and a 0.001 s frame each give exactly one step, so the probe updates twice.
    world->update(0.1f);
    world->update(0.001f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "update probe"), 2);
}

TEST_F(World, APausedWorldNeitherStepsNorDeliversSignals) {
    auto scene = addScene("World");
    auto sender = probeModel("sender");
    QVBaseAttribute* out = addPort(*sender, "Probe Out", QVBaseAttribute::kOutputPort);
    auto target = probeModel("target");
    out->connect(addPort(*target, "Probe In", QVBaseAttribute::kInputPort), true);
    scene->appendChild(sender);
    scene->appendChild(target);
    QVScreenScene3D* world = run(scene);
    log.clear();
    world->setPaused(true);
    world->update(kStepForTests);
    // A signal emitted while paused is dropped, not queued, so nothing arrives even after the
    // world resumes.
    world->emitBool(world->getComponentByName("sender"), out, true);
    EXPECT_TRUE(log.empty());
    world->setPaused(false);
    world->update(kStepForTests);
    EXPECT_EQ(std::count(log.begin(), log.end(), "target got Probe In true"), 0) << "a dropped signal stays dropped";
}

TEST_F(World, MakesADefaultCameraForEachMode) {
    for (bool flat : {false, true}) {
        auto scene = addScene(flat ? "Flat" : "Deep");
        scene->attributeAs<QVAttributeBool>("2D Mode")->setValue(flat, true);
        QVScreenScene3D* world = run(scene);
        ASSERT_NE(world->getCameraEntity(), nullptr);
        auto camera = std::static_pointer_cast<QVModelCamera>(world->getCameraEntity()->getModel());
        // Flat mode places the default camera 10 along z, facing straight on. Deep mode lifts it
        // to (0, 6, 8) and tilts it −30° about x.
        EXPECT_EQ(camera->position(), flat ? engine::Vec3(0, 0, 10) : engine::Vec3(0, 6, 8));
        EXPECT_EQ(camera->rotation(), flat ? engine::Vec3(0, 0, 0) : engine::Vec3(-30, 0, 0));
    }
}

TEST_F(World, BuildsTheCameraFirstAndMovesItUnderItsModelsParent) {
    auto scene = addScene("World");
    auto holder = addEntity(*scene, "Holder");
    auto camera = registered<QVModelCamera>("Camera");
    holder->appendChild(camera);
    QVScreenScene3D* world = run(scene);
    ASSERT_NE(world->getCameraEntity(), nullptr);
    // The camera is built before the other entities, so it comes first in the list even though its
    // model sits under Holder.
    EXPECT_EQ(world->entities().front(), world->getCameraEntity());
    world->update(kStepForTests);
    // After one step, the camera entity hangs under the asset entity built for Holder.
    EXPECT_NE(dynamic_cast<QVEntityAssetCc*>(world->getCameraEntity()->getParent()), nullptr);
}

TEST_F(World, BuiltEntitiesEnterAtTheNextStepSpawnedOnesAtOnce) {
    auto scene = addScene("World");
    auto entity = addEntity(*scene, "Crate");
    QVScreenScene3D* world = run(scene);
    // Built entities join the list only at the next step, so only the camera is there yet.
    EXPECT_EQ(world->entities().size(), 1u) << "only the camera";
    world->update(kStepForTests);
    EXPECT_EQ(world->entities().size(), 2u);
    QVEntityCc* spawned = world->spawnEntity(entity->asset(), nullptr, false);
    ASSERT_NE(spawned, nullptr);
    // A spawned entity is parented to the world at once but listed only after the next step.
    EXPECT_EQ(spawned->getParent(), world);
    EXPECT_FALSE(listed(*world, spawned));
    world->update(kStepForTests);
    EXPECT_TRUE(listed(*world, spawned));
}

TEST_F(World, SpawnTakesTheSectionOfItsParentEntityUnlessGlobal) {
    auto scene = addScene("World");
    auto entity = addEntity(*scene, "Crate");
    QVScreenScene3D* world = run(scene);
    world->update(kStepForTests);
    QVEntityCc* parent = world->findEntitiesByAssetName("Crate").front();
    parent->setSectionId(7);
    struct Case {
        engine::Node* parent;
        bool global;
        int section;
    };
    // A non-global spawn takes its parent's section 7. A global spawn, or one without a parent,
    // gets section 0.
    for (const Case& c : {Case{parent, false, 7}, Case{parent, true, 0}, Case{nullptr, false, 0}})
        EXPECT_EQ(world->spawnEntity(entity->asset(), c.parent, c.global)->sectionId(), c.section);
}

TEST_F(World, RemovesAnEntityWithItsSubtreeAndPurgesFlaggedOnes) {
    auto scene = addScene("World");
    auto parent = addEntity(*scene, "Parent");
    addEntity(*parent, "Child");
    QVScreenScene3D* world = run(scene);
    world->update(kStepForTests);
    ASSERT_EQ(world->entities().size(), 3u);
    QVEntityCc* child = world->findEntitiesByAssetName("Child").front();
    QVEntityCc* top = world->findEntitiesByAssetName("Parent").front();
    // With both flagged, one step removes the parent and the child and leaves only the camera.
    child->markRemoved();
    top->markRemoved();
    world->update(kStepForTests);
    EXPECT_EQ(world->entities().size(), 1u);
    EXPECT_TRUE(world->findEntitiesByAssetName("Child").empty());
}

TEST_F(World, ForgetsItsCameraWhenTheCameraLeaves) {
    auto scene = addScene("World");
    QVScreenScene3D* world = run(scene);
    world->getCameraEntity()->markRemoved();
    // The camera is flagged and its section 0 is queued for purge. Once it goes, the world's
    // camera pointer must be null, and a further update must still run without a camera.
    world->queueSectionPurge(0);
    world->update(kStepForTests);
    EXPECT_EQ(world->getCameraEntity(), nullptr);
    world->update(kStepForTests);
}

TEST_F(World, SkipsEntitiesWithoutAnAssetWhenFindingByAssetName) {
    auto scene = addScene("World");
    auto empty = QVModel::makeModel<QVModelEntityAsset>("", nullptr);
    scene->appendChild(empty);
    QVScreenScene3D* world = run(scene);
    world->update(kStepForTests);
    const auto found = world->findEntitiesByAssetName("");
    // The entity with no asset is skipped, not matched by its empty name. The default camera's
    // model has an empty name, so it matches "".
    ASSERT_EQ(found.size(), 1u) << "only the default camera, whose model has no name";
    EXPECT_EQ(found.front(), world->getCameraEntity());
}

TEST_F(World, ShowsItsUiScreenAndLogsItsEndWhenReplaced) {
    auto scene = addScene("World");
    auto hud = addScreen("HUD", "HUD");
    QVBaseAttribute* ui = scene->uiPort();
    ui->connect(hud->attribute("Load"), true);
    QVScreenScene3D* world = run(scene);
    // The UI screen is added beside the world, under the world's parent, tagged kUiTag.
    EXPECT_NE(world->getParent()->getChildByTag(QVScreenScene3D::kUiTag), nullptr);
    LogCapture capture;
    run(addScene("Next"));
    // Two frames let the replaced world be released, which logs its end.
    frames(2);
    const auto lines = capture.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("Scene 3D dealloc") != std::string::npos; }));
}

TEST_F(World, AScreenShownDuringPlayResumesThePausedWorldWhenShownAgain) {
    auto scene = addScene("World");
    auto hud = addScreen("HUD", "HUD");
    auto pause = addScreen("Pause", "Pause");
    QVScreenScene3D* world = run(scene);
    auto* ui = QVPScreenUiController::getInstance();
    ui->navigateTo(hud);
    world->setPaused(true);
    ui->navigateTo(pause);
    EXPECT_TRUE(world->isPaused());
    int shownOverWorld = 0;
    // Counts the tagged UI children under the world's parent. Showing Pause over HUD must leave
    // exactly one.
    for (engine::Node* child : world->getParent()->getChildren()) shownOverWorld += child->getTag() == QVScreenScene3D::kUiTag;
    EXPECT_EQ(shownOverWorld, 1) << "a new UI screen replaces the last one";
    ui->navigateTo(hud);
    // Showing HUD again resumes the world that was paused while HUD was last shown.
    EXPECT_FALSE(world->isPaused());
}

TEST_F(World, MakesItselfTheNavigationsCurrentWorldWithAnEmptyHistory) {
    QVPNavigationController* navigation = QVPNavigationController::getInstance();
    // The history must start non-empty so that clearing it can be seen.
    ASSERT_FALSE(navigation->uiHistory().empty());
    run(addScene("World"));
    EXPECT_EQ(navigation->worldName(), "World");
    EXPECT_TRUE(navigation->uiHistory().empty());
}

TEST_F(World, SwitchingToAPlainScreenPausesOrResumesTheWorldByMode) {
    struct Case {
        bool pausedBefore;
        int mode;
        bool toScreen;
        bool pausedAfter;
    };
    // Each row gives the paused state before, the switch mode, whether the target is a screen, and
    // the expected paused state after. Switching to no screen leaves the state unchanged, whatever
    // the mode.
    const Case cases[] = {
        {false, QVPScreenUi::kPauseWorld, true, true},    {true, QVPScreenUi::kResumeWorld, true, false},
        {true, QVPScreenUi::kKeepWorld, true, true},      {false, QVPScreenUi::kKeepWorld, true, false},
        {false, QVPScreenUi::kPauseWorld, false, false},  {true, QVPScreenUi::kResumeWorld, false, true},
    };
    auto hud = addScreen("HUD", "HUD");
    QVScreenScene3D* world = run(addScene("World"));
    auto* ui = QVPScreenUiController::getInstance();
    int screens = 0;
    for (const Case& c : cases) {
        // HUD is shown first so that every case switches away from the same screen.
        ui->navigateTo(hud);
        world->setPaused(c.pausedBefore);
        // A screen never shown before, which therefore resumes nothing by itself.
        const std::string name = "Screen " + std::to_string(++screens);
        // A null target means the switch goes to no screen.
        auto target = c.toScreen ? std::shared_ptr<QVModel>(addScreen(name, name)) : nullptr;
        ui->currentUi()->switchTo(target, c.mode);
        EXPECT_EQ(world->isPaused(), c.pausedAfter) << "mode " << c.mode << (c.toScreen ? " to a screen" : " to nothing");
    }
}

TEST_F(World, PushNavigationActivatesAPlainButtonElseABackButton) {
    auto scene = addScene("World");
    auto hud = addScreen("HUD", "HUD");
    auto next = addScreen("Next", "Next");
    auto go = addButton(*hud, "Go", "kNoAction", {200, 200});
    go->getPort()->connect(next->attribute("Load"), true);
    QVScreenScene3D* world = run(scene);
    QVPScreenUiController::getInstance()->navigateTo(hud);
    // An unknown name changes nothing. Go is a plain button whose port loads Next, and 30 frames
    // are run before checking that it took effect.
    world->pushNavigation("Missing");
    frames(1);
    EXPECT_EQ(QVPScreenUiController::getInstance()->currentUi()->model(), hud);
    world->pushNavigation("Go");
    frames(30);
    EXPECT_EQ(QVPScreenUiController::getInstance()->currentUi()->model(), next);
}

TEST_F(World, BackFromTheFirstScreenOverAWorldEndsItAndShowsTheScreenItWasEnteredFrom) {
    auto menu = addScreen("Menu", "Menu");
    auto scene = addScene("World");
    auto hud = addScreen("HUD", "HUD");
    scene->uiPort()->connect(hud->attribute("Load"), true);
    auto* ui = QVPScreenUiController::getInstance();
    ui->navigateTo(menu);
    run(scene);
    ASSERT_EQ(ui->currentUi()->model(), hud);
    // Going back from HUD, the first screen over the world, ends the world and returns to Menu,
    // leaving one history entry.
    ui->back();
    EXPECT_EQ(ui->current3D(), nullptr);
    EXPECT_EQ(ui->currentUi()->model(), menu);
    EXPECT_EQ(ui->history().size(), 1u);
}

TEST_F(World, RestartBuildsANewWorldFromTheSameModel) {
    auto scene = addScene("World");
    QVScreenScene3D* world = run(scene);
    // The restart takes effect in the next update, which makes a new world from the same scene
    // model the current 3D screen.
    world->requestRestart();
    world->update(kStepForTests);
    auto* next = dynamic_cast<QVScreenScene3D*>(QVPScreenUiController::getInstance()->current3D());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, world);
    EXPECT_EQ(next->getModel(), scene);
}

TEST_F(World, PurgesByDroppedSectionViewAndFlag) {
    struct Case {
        const char* what;
        engine::Vec3 position;
        bool dropSection;
        bool flagged;
        bool underAsset;
        bool purged;
    };
    // Each row gets a fresh scene, puts the target in section 3, and may queue section 3 for
    // purge. A flag alone purges the target. A dropped section purges only entities out of view,
    // such as the one at x = 1000. An entity under another asset entity stays even when it is
    // flagged and far away in a dropped section.
    const Case cases[] = {
        {"in view, section kept", {0, 0, 0}, false, false, false, false},
        {"far away, section kept", {1000, 0, 0}, false, false, false, false},
        {"flagged, section kept", {0, 0, 0}, false, true, false, true},
        {"in view, section dropped", {0, 0, 0}, true, false, false, false},
        {"far away, section dropped", {1000, 0, 0}, true, false, false, true},
        {"flagged in view, section dropped", {0, 0, 0}, true, true, false, true},
        {"under an asset, section dropped", {1000, 0, 0}, true, true, true, false},
    };
    for (const Case& c : cases) {
        auto scene = addScene(c.what);
        auto holder = addEntity(*scene, "Holder");
        auto entity = addEntity(c.underAsset ? static_cast<QVModel&>(*holder) : *scene, "Target");
        entity->setPosition(c.position);
        QVScreenScene3D* world = run(scene);
        world->update(kStepForTests);
        QVEntityCc* target = world->findEntitiesByAssetName("Target").front();
        target->setSectionId(3);
        if (c.flagged) target->markRemoved();
        if (c.dropSection) world->queueSectionPurge(3);
        world->update(kStepForTests);
        EXPECT_EQ(world->findEntitiesByAssetName("Target").empty(), c.purged) << c.what;
    }
}

TEST_F(World, AClonePutsTheSourcesWorldTransformIntoTheParentsSpace) {
    auto scene = addScene("World");
    auto source = addEntity(*scene, "Crate");
    source->setPosition(engine::Vec3(2.0f, 0.0f, 0.0f));
    QVScreenScene3D* world = run(scene);
    world->update(kStepForTests);
    QVEntityCc* original = world->findEntitiesByAssetName("Crate").front();
    engine::Node* parent = engine::Node::create();
    parent->setPosition3D(engine::Vec3(30.0f, 0.0f, 0.0f));
    world->addChild(parent);
    QVEntityCc* clone = world->cloneEntity(original, parent);
    ASSERT_NE(clone, nullptr);
    // The clone's x of 70 is the source's world x less the parent's 30, so the source sits at 100
    // in world space while its model position says 2.
    EXPECT_NEAR(clone->getPosition3D().x, 70.0f, 1e-3f);
    EXPECT_NE(clone->getModel(), original->getModel());
    // Cloning the camera entity returns null.
    EXPECT_EQ(world->cloneEntity(world->getCameraEntity(), nullptr), nullptr);
}

TEST_F(World, AUiScreenDrawsWithACameraEntityAndMakesAssetEntitiesByName) {
    auto hud = addScreen("HUD", "HUD");
    registered<QVModelAssetUnitActor>("Hero");
    auto* ui = QVPScreenUiController::getInstance();
    ui->navigateTo(hud);
    QVPScreenUi* screen = ui->currentUi();
    auto* camera = dynamic_cast<QVEntityCameraCc*>(screen->uiCamera());
    ASSERT_NE(camera, nullptr);
    // A UI screen's camera is a camera entity drawing with USER2.
    EXPECT_EQ(camera->camera()->getCameraFlag(), engine::CameraFlag::USER2);
    QVEntityAssetCc* hero = screen->createAssetEntity("Hero", nullptr);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getParent(), screen->uiLayer());
    // Entities made on the screen go under its UI layer and draw only for the USER2 camera.
    EXPECT_EQ(hero->getCameraMask(), static_cast<unsigned short>(engine::CameraFlag::USER2));
    EXPECT_EQ(screen->createAssetEntity("Nobody", nullptr), nullptr);
    hero->markRemoved();
    // A zero-length screen update is enough to take a flagged entity off the screen.
    screen->update(0.0f);
    EXPECT_EQ(hero->getParent(), nullptr) << "a removed entity leaves the screen";
}

namespace {

// A store of its own in a temporary data home, and the game data counted as
// loaded, so that saves are written.
struct SavingAllowed {
    SavingAllowed() {
        // The old instance is destroyed so that the next getInstance makes a store of its own,
        // after home has set up the temporary data home.
        engine::UserDefault::destroyInstance();
        QVPSettingsController::setLoadingFinishedFlag(&loaded);
    }
    ~SavingAllowed() {
        // The destructor body runs before the members are destroyed, so the flag pointer is
        // cleared while loaded still exists.
        QVPSettingsController::setLoadingFinishedFlag(nullptr);
        engine::UserDefault::resetStore();
    }
    // The store's file once its writer is done: what a kill would leave.
    std::string storedText() const {
        // Waiting for the background writer ensures the file read next is complete.
        engine::UserDefault::getInstance()->waitForBackgroundWrite();
        std::ifstream in(engine::UserDefault::getXMLFilePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Declared before loaded, so it is built first and removed last, after the destructor's
    // resetStore call.
    TempDirectory home{{.enter = false, .asDataHome = true}};
    std::atomic<bool> loaded{true};
};

}  // namespace

// Pausing, leaving and the game's end save; staying in a world saves what
// changed every 30 s of play, so a kill loses at most that much.
TEST_F(World, SavesChangedProgressEveryThirtySecondsOfPlayWhileItRuns) {
    SavingAllowed saving;
    QVScreenScene3D* world = run(addScene("World"));
    ASSERT_NE(world, nullptr);
    QVPSettingsController::getInstance()->setAdsRemoved(true);
    const std::string changed = "key=\"QVP_removeAds\" value=\"true\"";
    LogCapture capture;
    // The ad flag has been changed. One step short of the save interval, the file must not yet
    // contain it, and the next step writes it.
    for (int step = 1; step < QVScreenScene3D::kProgressSaveSteps; ++step) world->update(kStepForTests);
    EXPECT_EQ(saving.storedText().find(changed), std::string::npos) << "not before 30 s of play";
    world->update(kStepForTests);
    EXPECT_NE(saving.storedText().find(changed), std::string::npos);

    for (int step = 0; step < QVScreenScene3D::kProgressSaveSteps; ++step) world->update(kStepForTests);
    // Waits for the writer so that every save log line is in before counting.
    saving.storedText();
    const auto lines = capture.lines();
    // Only the first interval saves. The second finds nothing changed and writes nothing.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[QVPSettingsController] - save complete"), 1)
        << "an unchanged store is not written again";
}

// On a system out of threads the frame's save is written by the frame itself;
// the frame goes on, and the next save does not wait for a writer.
TEST_F(World, WithoutAWriterThreadTheFramesSaveIsWrittenByTheFrame) {
    SavingAllowed saving;
    QVScreenScene3D* world = run(addScene("World"));
    ASSERT_NE(world, nullptr);
    QVPSettingsController::getInstance()->setAdsRemoved(true);
    // From here on, starting a thread fails, so the save at the interval's last step must be
    // written within update without throwing.
    NoThreadStarts noThreads;
    for (int step = 1; step < QVScreenScene3D::kProgressSaveSteps; ++step) world->update(kStepForTests);
    ASSERT_NO_THROW(world->update(kStepForTests));
    const std::string stored = saving.storedText();
    EXPECT_NE(stored.find("key=\"QVP_removeAds\" value=\"true\""), std::string::npos) << stored;
    // A later flush succeeds with no writer thread to wait for.
    EXPECT_TRUE(engine::UserDefault::getInstance()->flush());
}
