/*
 * Drives the Scene script class against a QVScreenScene3D built for a scene model named "World"
 * and exposed to scripts as scene. It checks scores, settings, finding and creating entities, and
 * argument messages. Scores live in a shared table of records keyed by world name, with the empty
 * name as the global record. The fixture clears that table before and after each test so no
 * counter carries over. Named tests seed records with QVCountCounter values in the order current,
 * best, total, as the assertions read them, run a script, then read the records, the renderer or
 * the answer.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/QVScoreRecord.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/renderer/Renderer.h"
#include "model/objects/screens/QVModelScene.h"
#include "screens/QVPNavigationController.h"
#include "script/api/ScriptWorldTestSupport.h"
#include "world3d/QVScreenScene3D.h"

namespace {

// A world named "World" exposed as `scene`; its score record starts empty.
class QVSceneClassTest : public ScriptWorldTest {
protected:
    // Retaining and then clearing the current autorelease pool leaves the fixture's retain as what
    // holds the world, released in the destructor.
    QVSceneClassTest() {
        world = QVScreenScene3D::create(QVModel::makeModel<QVModelScene>("World"));
        world->retain();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        expose("scene", world);
        scoreTable().clear();
    }
    ~QVSceneClassTest() override {
        world->release();
        QVPNavigationController::destroyInstance();
        scoreTable().clear();
    }

    // Writable reference into the named record's points, used both to seed and to read; the empty
    // name is the global record.
    static QVCountCounter& points(const std::string& record) { return scoreRecord(record).points; }
    static QVCountCounter& coins(const std::string& record) { return scoreRecord(record).coins; }

    // The object behind the scene global; the last test swaps it for another world.
    QVScreenScene3D* world = nullptr;
};

class SceneCases : public QVSceneClassTest, public ::testing::WithParamInterface<ScriptCase> {};

// Runs the case's script and compares value's text with the expected result or message.
TEST_P(SceneCases, AnswerTheirValueOrMessage) { EXPECT_EQ(value(GetParam().script), GetParam().expected); }

// Worked answers: addScorePoint(2.9) adds 2; 5 then -3 leaves current 2 with best 5; coins stay at
// 2147483647 after adding 5, NaN or 1e20, and -1 reads back as 4294967295; decreasing 100 from 40
// gives 0, and decreaseCoins(0.5) counts as 0 and is refused. A Scene made by new has no world, so
// world reads answer null reference while global reads such as currentGlobalCoins still answer.
INSTANTIATE_TEST_SUITE_P(
    Values, SceneCases,
    ::testing::Values(
        ScriptCase{"scene.name()", "World"},
        ScriptCase{"scene.addScorePoint(2.9), [scene.currentPoints(), scene.currentGlobalPoints()].join()", "2,2"},
        ScriptCase{"scene.addScorePoint(5), scene.addScorePoint(-3),"
                   "[scene.currentPoints(), scene.bestPoints(), scene.totalPoints()].join()",
                   "2,5,2"},
        ScriptCase{"scene.addScoreCoin(3), [scene.currentCoins(), scene.totalGlobalCoins(), scene.coins()].join()",
                   "3,3,3"},
        ScriptCase{"scene.addScoreCoin(2147483647), scene.addScoreCoin(5), scene.currentCoins()", "2147483647"},
        ScriptCase{"scene.addScoreCoin(NaN), scene.addScoreCoin(1e20), scene.currentCoins()", "2147483647"},
        ScriptCase{"scene.addScoreCoin(-1), scene.currentCoins()", "4294967295"},
        ScriptCase{"scene.addScorePoint(40), scene.decreaseCurrentPoints(100), scene.currentPoints()", "0"},
        ScriptCase{"scene.decreaseCurrentPoints(0)", "amount must be greater than 0"},
        ScriptCase{"scene.decreaseCoins(0.5)", "amount must be greater than 0"},
        ScriptCase{"new Scene().currentGlobalCoins()", "0"},
        ScriptCase{"new Scene().currentCoins()", "null reference"},
        ScriptCase{"new Scene().addScoreCoin()", "expecting 1 argument - amount"},
        ScriptCase{"scene.addScorePoint()", "expecting 1 argument - amount "},
        ScriptCase{"scene.setScorePoint('1')", "1st argument - expecting number"},
        ScriptCase{"scene.resetPoints(1, 2)", "expecting 0 or 1 argument - bool:optional"},
        ScriptCase{"scene.resetCoins(1)", "expecting boolean argument"},
        ScriptCase{"new Scene().resetGlobalCoins(1)", "null reference"},
        ScriptCase{"scene.setSpeed(2.5), scene.speed()", "2.5"},
        ScriptCase{"scene.setSpeed()", "expecting 1 argument - Speed"},
        ScriptCase{"scene.setShadowsEnabled(false), scene.shadowsEnabled()", "false"},
        ScriptCase{"scene.setShadowsEnabled(0)", "expecting boolean"},
        ScriptCase{"scene.setGravity(0, -5)", "expecting 3 arguments - x,y,z "},
        ScriptCase{"scene.setGravity(0, -5, 'a')", "expecting 3 numbers"},
        ScriptCase{"scene.setBackgroundColor(255, 128, 0), JSON.stringify(scene.backgroundColor())",
                   "{\"r\":255,\"g\":128,\"b\":0}"},
        ScriptCase{"scene.setBackgroundColor(1, 2)", "expecting 3 arguments, RGB"},
        ScriptCase{"scene.setPause(true), scene.setPause(true), scene.isPaused()", "true"},
        ScriptCase{"scene.setPause(1)", "expecting boolean argument"},
        ScriptCase{"scene.find('Nothing').length", "0"}, ScriptCase{"scene.findFirst('Nothing')", "null"},
        ScriptCase{"scene.find()", "Expecting 1 argument - string name"},
        ScriptCase{"scene.find(1)", "expecting string name"},
        ScriptCase{"scene.rayTest({x: 1, y: 2, z: 3}, {x: 1, y: 2, z: 3}).length", "0"},
        ScriptCase{"scene.rayTest(5)", "expecting 2 arguments - Vec3 to and Vec3 from"},
        ScriptCase{"scene.create(1)", "1st argument - expecting string asset name or Asset"},
        ScriptCase{"scene.create('Nothing', 3)", "2nd argument - expecting parent entity or level"},
        ScriptCase{"scene.createGlobal('Nothing', 3)", "2nd argument - expecting parent entity"},
        ScriptCase{"scene.create('Nothing')", "null"},
        ScriptCase{"scene.create()", "expecting 1 or 2 arguments - Name of asset that can be created and optional parent"},
        ScriptCase{"scene.clone({})", "1st argument - expecting entity to clone"},
        ScriptCase{"scene.addChild({})", "expecting Entity"},
        ScriptCase{"scene.screenToWorld(1)", "expecting 2 arguments - x, y"},
        ScriptCase{"scene.worldToScreen(1, 2, 'a')", "expecting 3 number arguments"},
        ScriptCase{"scene.addLevel('S', 1)", "2nd argument - expecting boolean (false to skip queue)"},
        ScriptCase{"scene.purgeLevel(1)", "Expecting 0 arguments"},
        ScriptCase{"scene.pushNavigation(2)", "expecting string name"}));

// QVCountCounter(10, 10, 12) then a total decrease of 5 gives total 7, and current, at 10, is
// lowered to the new total.
TEST_F(QVSceneClassTest, DecreasesClampTotalsAndLowerTheCurrentValueToThem) {
    points("World") = QVCountCounter(10, 10, 12);
    run("scene.decreaseTotalPoints(5);");
    EXPECT_EQ(points("World").current, 7);
    EXPECT_EQ(points("World").total, 7);
    // Setting current to 3 lowers neither best 10 nor total 20.
    points("World") = QVCountCounter(3, 10, 20);
    run("scene.setScorePoint(3);");
    EXPECT_EQ(points("World").best, 10);
    EXPECT_EQ(points("World").total, 20);
}

// Every reset zeroes current and the checkpoint copy of the world's record, while best goes back
// to 0 only for resetPoints(true); the global record under the empty name keeps current 4.
TEST_F(QVSceneClassTest, ResetsClearBestAndTotalOnlyWhenAskedAndZeroTheCheckpointCopies) {
    struct Case {
        const char* script;
        int best;
    };
    // Each case reseeds both records, so an earlier case's reset does not carry into the next.
    for (const Case& c : {Case{"scene.resetPoints()", 9}, Case{"scene.resetPoints(false)", 9},
                          Case{"scene.resetPoints(true)", 0}}) {
        points("World") = QVCountCounter(4, 9, 9);
        points("") = QVCountCounter(4, 9, 9);
        run(c.script);
        EXPECT_EQ(points("World").current, 0) << c.script;
        EXPECT_EQ(points("World").best, c.best) << c.script;
        ASSERT_TRUE(points("World").checkpoint) << c.script;
        EXPECT_EQ(points("World").checkpoint->current, 0);
        EXPECT_EQ(points("").current, 4) << "the global record stays";
    }
}

// A global reset with true reaches the records of other worlds and the global one, not only the
// exposed world's.
TEST_F(QVSceneClassTest, GlobalResetsReachEveryWorldsRecord) {
    coins("Other") = QVCountCounter(4, 9, 9);
    coins("") = QVCountCounter(4, 9, 9);
    run("scene.resetGlobalCoins(true);");
    EXPECT_EQ(coins("Other").total, 0);
    EXPECT_EQ(coins("").best, 0);
}

// Channels in 0 to 255 become the renderer's clear colour in 0 to 1: 255 gives 1.0 and 51 gives
// 0.2.
TEST_F(QVSceneClassTest, TheBackgroundColourIsAlsoTheClearColour) {
    run("scene.setBackgroundColor(255, 0, 51);");
    const engine::Color4F clear = engine::Director::getInstance()->getRenderer()->getClearColor();
    EXPECT_FLOAT_EQ(clear.r, 1.0f);
    EXPECT_FLOAT_EQ(clear.b, 0.2f);
}

// Releasing the exposed world and building another leaves the scene global without a world. The
// join fails on name, so the whole expression answers null reference, while currentGlobalCoins
// alone reads the global record, seeded to 6.
TEST_F(QVSceneClassTest, ASceneThatIsGoneAnswersNullReferenceButItsGlobalScoresStillRead) {
    world->release();
    world = QVScreenScene3D::create(QVModel::makeModel<QVModelScene>("Next"));
    world->retain();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    coins("") = QVCountCounter(6, 6, 6);
    EXPECT_EQ(value("[scene.currentGlobalCoins(), scene.name()].join()"), "null reference");
    EXPECT_EQ(value("scene.currentGlobalCoins()"), "6");
}

}  // namespace
