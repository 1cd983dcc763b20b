/*
 * Checks the ScenePath and LevelSector script classes against a real 3D world run by the UI screen
 * controller. The fixture builds a scene of two bordered sections with a crate in the first,
 * navigates to it, and advances six frames before exposing the world and defining path, crate and
 * a rounding v3 in script. Every test is skipped unless both the window and the 3D screen exist.
 * The destructor tears down both singleton controllers so the next test builds its world from
 * scratch.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/renderer/RenderTestWindow.h"
#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/entities/QVModelLevelBorder.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenUiController.h"
#include "script/api/ScriptWorldTestSupport.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/path/QVScenePath.h"

namespace {

// A world running in the UI screen controller with two straight sections of
// 10 model units along -z ("Init" holding a "Crate", then "Next"), exposed as
// `scene`, its path as `path` and the crate as `crate`.
class PathScriptClassesTest : public ScriptWorldTest {
protected:
    PathScriptClassesTest() {
        // Without a window, the constructor stops here and world stays null. ready() is then false
        // and every test skips.
        if (!window.ok()) return;
        QVModelGeneralSettings::shared()->setDesignSize(1136.0f, 640.0f);
        QVScreenScene3D::installWorldCreator();
        // Each model goes to the shared controller as well as into the tree, through registered().
        auto scene = registered<QVModelScene>("World");
        scene->attributeAs<QVAttributeInt>("Adding Threshold")->setValue(3000, true);
        auto init = section(*scene, "Init", true);
        section(*scene, "Next", false);
        // The crate's asset is registered under the name "Crate", which is the name
        // scene.findFirst('Crate') looks up in the script below.
        auto crate = QVModel::makeModel<QVModelEntityAsset>("", registered<QVModelAssetObstacle>("Crate"));
        QVModelController::shared()->addModel(crate);
        // At model z -4, inside "Init". The positionOnPath(crate) case expects 200.
        crate->setPosition(engine::Vec3(0.0f, 0.0f, -4.0f));
        init->appendChild(crate);
        QVPScreenUiController::getInstance()->navigateTo(scene);
        // current3D() may not be a QVScreenScene3D. The dynamic_cast then yields null and the
        // tests skip.
        world = dynamic_cast<QVScreenScene3D*>(QVPScreenUiController::getInstance()->current3D());
        if (!world) return;
        // Six updates at 1/60 s each run before any script sees the world.
        for (int i = 0; i < 6; ++i) world->update(1.0f / 60.0f);
        expose("scene", world);
        // This v3 rounds each coordinate to two decimals, so small float error does not break
        // string comparisons such as "0,0,-5".
        run("var path = scene.path(); var crate = scene.findFirst('Crate');"
            "function v3(v) { return [v.x, v.y, v.z].map(function (n) { return Math.round(n * 100) / 100; }).join(); }");
    }
    // Both singletons are destroyed so the next test does not reuse this test's navigation state.
    // LevelSectorsNeedARunningWorld destroys the UI controller earlier, on purpose.
    ~PathScriptClassesTest() override {
        QVPScreenUiController::destroyInstance();
        QVPNavigationController::destroyInstance();
    }

    template <class T>
    std::shared_ptr<T> registered(const std::string& name) {
        auto model = QVModel::makeModel<T>(name);
        QVModelController::shared()->addModel(model);
        return model;
    }

    // Type, index, shape and position are set before the border is appended to its section.
    void border(QVModel& section, int type, int index, const engine::Vec3& position) {
        auto made = registered<QVModelLevelBorder>("");
        made->attributeAs<QVAttributeInt>("Border Type")->setValue(type, true);
        made->attributeAs<QVAttributeInt>("Border Index")->setValue(index, true);
        made->attributeAs<QVAttributeStringList>("Draw Shape")->setValue("kStrip", true);
        made->setPosition(position);
        section.appendChild(made);
    }

    // Only the first section gets the init flag. Each section has a type 0 border at z 0 and a
    // type 1, index 255 border at z -10.
    std::shared_ptr<QVModelLevelSection> section(QVModel& scene, const std::string& name, bool first) {
        auto made = registered<QVModelLevelSection>(name);
        made->initSectionAttribute()->setValue(first, true);
        border(*made, 0, 0, {0.0f, 0.0f, 0.0f});
        border(*made, 1, 255, {0.0f, 0.0f, -10.0f});
        scene.appendChild(made);
        return made;
    }

    bool ready() const { return window.ok() && world; }

    // Declared before world and built before the constructor body runs, so window.ok() can be
    // checked first.
    RenderTestWindow window{1136, 640, 1136, 640};
    QVScreenScene3D* world = nullptr;
};

class PathCases : public PathScriptClassesTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(PathCases, AnswerTheirValueOrMessage) {
    if (!ready()) GTEST_SKIP() << "no window";
    EXPECT_EQ(value(GetParam().script), GetParam().expected);
}

// The script arity reads 0 for setPathPosition and 3 for anchorAtPosition. A position far past the
// path (5000) gives the origin with an identity rotation (w 1). An unbound new ScenePath() answers
// 0, the origin, or undefined instead of failing. An unbound LevelSector reports itself removed.
INSTANTIATE_TEST_SUITE_P(
    Values, PathCases,
    ::testing::Values(
        ScriptCase{"path.setPathPosition(120), path.pathPosition()", "120"},
        ScriptCase{"path.setPathPosition('a')", "expecting number argument"},
        ScriptCase{"path.setPathPosition()", "expecting 1 argument"},
        ScriptCase{"[path.setPathPosition.length, path.anchorAtPosition.length].join()", "0,3"},
        ScriptCase{"var a = path.anchorAtPosition(250); v3(a.position)", "0,0,-5"},
        ScriptCase{"var a = path.anchorAtPosition(5000); [v3(a.position), a.rotation.w].join()", "0,0,0,1"},
        ScriptCase{"path.anchorAtPosition('a')", "expecting number argument"},
        ScriptCase{"Math.round(path.positionOnPath({x: 0, y: 0, z: -300}))", "300"},
        ScriptCase{"Math.round(path.positionOnPath(crate))", "200"},
        ScriptCase{"path.positionOnPath(1)", "expecting Entity or Vec3 argument"},
        ScriptCase{"path.positionOnPath()", "expecting 1 arguments - Entity or Vec3"},
        ScriptCase{"v3(path.pathTangent())", "0,0,-1"},
        ScriptCase{"path.setAutoPositionUpdate(0)", "expecting boolean argument"},
        ScriptCase{"path.setAutoPositionUpdate(false)", "undefined"},
        ScriptCase{"typeof path.anchorRotationQuat().w", "number"},
        ScriptCase{"path.pathPosition.call(new ScenePath())", "0"},
        ScriptCase{"v3(new ScenePath().anchorPosition())", "0,0,0"},
        ScriptCase{"new ScenePath().anchorAtPosition(3)", "undefined"},
        ScriptCase{"crate.level().name()", "Init"}, ScriptCase{"crate.level().isRemoved()", "false"},
        ScriptCase{"crate.level().name(1)", "expecting 0 arguments"},
        ScriptCase{"new LevelSector().name()", "null reference"},
        ScriptCase{"new LevelSector().isRemoved()", "true"}));

// The handle keeps its id: once the path drops the section it is removed and has no name.
TEST_F(PathScriptClassesTest, ALevelSectorIsRemovedOnceThePathDropsItsSection) {
    if (!ready()) GTEST_SKIP() << "no window";
    run("var level = crate.level();");
    // Purging the first section drops "Init", the crate's level. The handle held in level then
    // reports removed and has no name.
    world->getScenePath()->purgeFirstSection();
    EXPECT_EQ(value("level.isRemoved()"), "true");
    EXPECT_EQ(value("level.name()"), "null reference");
}

TEST_F(PathScriptClassesTest, LevelSectorsNeedARunningWorld) {
    if (!ready()) GTEST_SKIP() << "no window";
    run("var level = crate.level();");
    // With the UI controller gone there is no running world, so both calls answer with that
    // message instead of a value.
    QVPScreenUiController::destroyInstance();
    EXPECT_EQ(value("level.isRemoved()"), "no world is running");
    EXPECT_EQ(value("level.name()"), "no world is running");
}

}  // namespace
