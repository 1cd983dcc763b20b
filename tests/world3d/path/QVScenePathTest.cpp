/*
 * Checks QVScenePath: laying sections end to end as the world steps, or on request through
 * addLevel. It also covers which sections may be chosen given muting and cooldowns, and lookups by
 * id, name and node. The tests further check transforms and distances along the path, anchor
 * motion at the world speed, enter and exit reports on crossing sections, and dropping sections
 * left far behind. Each section made by addSection with length 10 spans 500 world units.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/RandomHelper.h"
#include "support/LogCapture.h"
#include "world3d/path/PathTestSupport.h"

namespace {

constexpr float kNear = 1e-2f;

using ScenePath = PathWorldTest;

TEST_F(ScenePath, LaysSectionsEndToEndInCandidateOrderThenStopsGrowing) {
    auto scene = addPathScene();
    addSection(*scene, "Init", 10, true);
    addSection(*scene, "A", 10);
    addSection(*scene, "B", 10);
    LogCapture log;
    QVScreenScene3D* world = run(scene);
    QVScenePath* path = world->getScenePath();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(sectionNames(*path), "Init");
    // The default adding threshold of 3000 makes the path add sections by itself while stepping;
    // without randomizing, the test expects exactly A and B after Init.
    steps(world, 6);
    ASSERT_EQ(sectionNames(*path), "Init A B");
    for (int i = 0; i < 3; ++i) {
        const QVPathSection& section = path->sections()[static_cast<size_t>(i)];
        EXPECT_EQ(section.id, i + 1);
        // Ids count from 1 in laying order, and starts run 0, 500 and 1000 along the path.
        EXPECT_NEAR(section.start, 500.0f * static_cast<float>(i), kNear);
        EXPECT_NEAR(section.length, 500.0f, kNear);
        // Each section starts where the one before ended.
        EXPECT_NEAR(section.controlPoints.front().z, -500.0f * static_cast<float>(i), kNear);
        EXPECT_EQ(section.samples.size(), 11u);
        EXPECT_EQ(section.borderTransforms.size(), 2u);
    }
    // At path position 0 the three sections lie 1500 units ahead.
    EXPECT_NEAR(path->remainingDistance(), 1500.0f, kNear);
    // The log names the id of the scene's second child, section A, with its 500-unit distance.
    EXPECT_TRUE(log.contains("adding level section withID: " + std::to_string(scene->children()[1]->id()) +
                             " (distance:500.000000)"));
}

TEST_F(ScenePath, WithoutAnAddingThresholdOnlyRequestsAreAdded) {
    auto scene = addPathScene(false, 0);
    addSection(*scene, "Init", 10, true);
    addSection(*scene, "A", 10);
    addSection(*scene, "B", 10);
    QVScreenScene3D* world = run(scene);
    QVScenePath* path = world->getScenePath();
    steps(world, 3);
    EXPECT_EQ(sectionNames(*path), "Init");
    // true queues the request; both queued requests wait for the next step.
    world->addLevel("B", true);
    world->addLevel("A", true);
    EXPECT_EQ(sectionNames(*path), "Init") << "queued requests wait for the step";
    steps(world, 1);
    // One step lays only the first queued request; the queued A is laid on the step after.
    EXPECT_EQ(sectionNames(*path), "Init B");
    // false lays the section at once, before the queued A.
    world->addLevel("A", false);
    EXPECT_EQ(sectionNames(*path), "Init B A") << "an unqueued request is laid at once";
    steps(world, 1);
    EXPECT_EQ(sectionNames(*path), "Init B A A");
    // An unknown name lays nothing.
    world->addLevel("Nothing", false);
    EXPECT_EQ(path->sections().size(), 4u);
}

TEST_F(ScenePath, MutedSectionsAreNoCandidatesAndLaterMutedOnesAreRefused) {
    auto scene = addPathScene(false, 0);
    addSection(*scene, "Init", 10, true);
    auto muted = addSection(*scene, "Muted", 10);
    muted->mutedAttribute()->setValue(true, true);
    auto later = addSection(*scene, "Later", 10);
    QVScreenScene3D* world = run(scene);
    QVScenePath* path = world->getScenePath();
    // The section muted before the run is no candidate: only Init and Later are.
    EXPECT_EQ(path->candidates().size(), 2u);
    LogCapture log;
    // Asking for a section that was never a candidate lays nothing and logs no muted warning.
    world->addLevel("Muted", false);
    later->mutedAttribute()->setValue(true, true);
    // A candidate muted after the run is refused with a warning.
    world->addLevel("Later", false);
    EXPECT_EQ(sectionNames(*path), "Init");
    EXPECT_TRUE(log.contains("[QVScenePath] level section 'Later' is muted, adding skipped"));
    EXPECT_FALSE(log.contains("[QVScenePath] level section 'Muted' is muted, adding skipped"));
}

// Each row: the cooldowns of A, B and C before the selection, then the names selected.
struct CooldownCase {
    int a, b, c;
    const char* selected;
};

TEST_F(ScenePath, CooldownsHoldSectionsBackUntilEveryCandidateWaits) {
    // The rows expect the sections with the smallest counter: with 3, 1, 2 only B, and with 2, 0,
    // 0 both B and C.
    const CooldownCase cases[] = {
        {0, 0, 0, "A B C"},
        {2, 0, 0, "B C"},
        {2, 1, 1, "B C"},
        {3, 1, 2, "B"},
    };
    // A randomized scene with no init section, so A, B and C are all candidates.
    auto scene = addPathScene(true, 0);
    auto a = addSection(*scene, "A", 10);
    auto b = addSection(*scene, "B", 10);
    auto c = addSection(*scene, "C", 10);
    QVScenePath* path = run(scene)->getScenePath();
    for (const CooldownCase& row : cases) {
        a->cooldownCounter = row.a;
        b->cooldownCounter = row.b;
        c->cooldownCounter = row.c;
        std::string names;
        for (const auto& section : path->selectableSections()) names += (names.empty() ? "" : " ") + section->name();
        EXPECT_EQ(names, row.selected) << row.a << " " << row.b << " " << row.c;
    }
}

TEST_F(ScenePath, ASelectionThatCanNeverSucceedIsEmptyAtOnce) {
    auto scene = addPathScene(true, 0);
    addSection(*scene, "Init", 10, true);
    addSection(*scene, "Other init", 10, true);
    auto later = addSection(*scene, "Later", 10);
    QVScenePath* path = run(scene)->getScenePath();
    // The only non-init section is muted and cooling down, so the rows expect no choice at all.
    later->mutedAttribute()->setValue(true, true);
    later->cooldownCounter = 5;
    EXPECT_TRUE(path->selectableSections().empty());
}

TEST_F(ScenePath, RandomizedWorldsDrawFromTheSharedGenerator) {
    auto scene = addPathScene(true);
    addSection(*scene, "Init", 10, true);
    addSection(*scene, "A", 10);
    addSection(*scene, "B", 10);
    // Seeding the shared engine before the run fixes which sections the six steps draw.
    engine::RandomHelper::getEngine().seed(7);
    QVScreenScene3D* world = run(scene);
    steps(world, 6);
    const QVScenePath& path = *world->getScenePath();
    // One section a step until 3000 units lie ahead; the init section is never drawn again.
    ASSERT_EQ(path.sections().size(), 6u);
    EXPECT_EQ(path.sections()[0].model->name(), "Init");
    for (size_t i = 1; i < path.sections().size(); ++i) EXPECT_NE(path.sections()[i].model->name(), "Init");
}

TEST_F(ScenePath, LookUpsOfUnknownSectionsAreEmpty) {
    auto scene = addPathScene();
    addSection(*scene, "Init", 10, true);
    QVScenePath* path = run(scene)->getScenePath();
    ASSERT_EQ(path->sections().size(), 1u);
    // The one laid section has id 1, and its node maps back to that id.
    EXPECT_TRUE(path->containsSection(1));
    EXPECT_EQ(path->getSectionName(1), "Init");
    EXPECT_EQ(path->getSectionNode(1), path->sections()[0].node);
    EXPECT_EQ(path->getSectionIdOfNode(path->sections()[0].node), 1);
    EXPECT_FALSE(path->containsSection(2));
    // An unknown id gives an empty name, a null node and false.
    EXPECT_EQ(path->getSectionName(2), "");
    EXPECT_EQ(path->getSectionNode(2), nullptr);
    // A node that belongs to no section gives id 0.
    EXPECT_EQ(path->getSectionIdOfNode(path), 0);
    LogCapture log;
    // findSection on an unknown id returns null and logs a warning.
    EXPECT_EQ(path->findSection(2), nullptr);
    EXPECT_TRUE(log.contains("[QVScenePath] Warning, Sector Not Found"));
}

TEST_F(ScenePath, AnEmptyPathAnswersNothing) {
    // A scene with no sections still has a path, but it lays nothing.
    QVScenePath* path = run(addPathScene())->getScenePath();
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->sections().empty());
    EXPECT_EQ(path->getCurrentSectionId(), 0);
    EXPECT_EQ(path->getCurrentSectionName(), "");
    EXPECT_EQ(path->getDistanceOfPoint(engine::Vec3(1, 2, 3)), 0.0f);
    EXPECT_EQ(path->getPathSize(), engine::Vec2(0, 0));
    engine::Vec3 position(7, 7, 7);
    engine::Quaternion rotation;
    // With nothing laid the call fails and leaves the position as it was.
    EXPECT_FALSE(path->getTransformAtDistance(10.0f, position, rotation, false));
    EXPECT_EQ(position, engine::Vec3(7, 7, 7));
}

TEST_F(ScenePath, ASectionOfOneBorderLaysNothingButUsesUpItsId) {
    auto scene = addPathScene(false, 0);
    addSection(*scene, "Init", 10, true);
    auto single = registered<QVModelLevelSection>("Single");
    // A section with only a start border has no span to lay.
    addBorder(*single, 0, 0, {0, 0, 0});
    scene->appendChild(single);
    auto a = addSection(*scene, "A", 10);
    QVScenePath* path = run(scene)->getScenePath();
    path->addSection(single, false);
    EXPECT_EQ(sectionNames(*path), "Init");
    path->addSection(a, false);
    ASSERT_EQ(path->sections().size(), 2u);
    // The refused section still used up id 2, so A gets id 3.
    EXPECT_EQ(path->sections()[1].id, 3);
}

TEST_F(ScenePath, AStraightSectionGivesPointsTangentAndDistances) {
    auto scene = addPathScene();
    addSection(*scene, "Init", 10, true);
    QVScenePath* path = run(scene)->getScenePath();
    engine::Vec3 position;
    engine::Quaternion rotation(1, 0, 0, 0);
    // The Init section spans 500 units, and distance 250 lies at its middle.
    ASSERT_TRUE(path->getTransformAtDistance(250.0f, position, rotation, false));
    EXPECT_NEAR(position.z, -250.0f, 1.0f);
    EXPECT_NEAR(position.x, 0.0f, kNear);
    // Looking along -z is no turn at all.
    EXPECT_NEAR(std::fabs(rotation.w), 1.0f, 1e-3f);
    const engine::Vec3 tangent = path->getPathTangent();
    EXPECT_NEAR(tangent.z, -1.0f, 1e-4f);
    // The sideways offset of 20 does not count; only the 300 along the path does.
    EXPECT_NEAR(path->getDistanceOfPoint(engine::Vec3(20, 0, -300)), 300.0f, 1.0f);
    EXPECT_EQ(path->getPathSize(), engine::Vec2(1, 1));
    EXPECT_NEAR(path->getGroundPlane().getNormal().y, 1.0f, 1e-5f);
}

TEST_F(ScenePath, TheAnchorTravelsAtTheWorldSpeedAndKeepsItsTurnWhenStill) {
    auto scene = addPathScene();
    addSection(*scene, "Init", 10, true);
    QVScreenScene3D* world = run(scene);
    QVScenePath* path = world->getScenePath();
    world->setSpeed(2.0f);
    steps(world, 10);
    // 20 = speed 2 × 10 updates, so the position grows by the speed on each update, not by speed
    // times the 1/60 s step.
    EXPECT_NEAR(path->getPathPosition(), 20.0f, 1e-3f);
    EXPECT_NEAR(path->getAnchorPosition().z, -20.0f, 1.0f);
    const engine::Quaternion moving = path->getAnchorRotation();
    // At speed 0 there is no direction of travel; the anchor keeps its last turn and does not
    // become NaN.
    world->setSpeed(0.0f);
    steps(world, 2);
    const engine::Quaternion still = path->getAnchorRotation();
    EXPECT_FALSE(std::isnan(still.w));
    EXPECT_EQ(still, moving);
}

TEST_F(ScenePath, ReportsEachSectionChangeAsAnExitAndAnEnter) {
    auto scene = addPathScene(false);
    addSection(*scene, "Init", 10, true);
    addSection(*scene, "A", 10);
    LogCapture log;
    QVScreenScene3D* world = run(scene);
    QVScenePath* path = world->getScenePath();
    steps(world, 1);
    EXPECT_TRUE(log.contains("[QVServices] Scene On Enter: Init"));
    // Position 600 lies 100 units into A, which runs from 500 to 1000.
    path->setPathPosition(600.0f);
    steps(world, 1);
    EXPECT_TRUE(log.contains("Sector Advanced"));
    EXPECT_EQ(path->getCurrentSectionName(), "A");
    EXPECT_TRUE(log.contains("[QVServices] Scene On Exit: Init"));
    EXPECT_TRUE(log.contains("[QVServices] Scene On Enter: A"));
}

TEST_F(ScenePath, DropsTheOldestSectionOnceItLiesBeyondTheDeletionThreshold) {
    auto scene = addPathScene(false);
    scene->attributeAs<QVAttributeInt>("Deletion Threshold")->setValue(100, true);
    addSection(*scene, "Init", 10, true);
    addSection(*scene, "A", 10);
    addSection(*scene, "B", 10);
    QVScreenScene3D* world = run(scene);
    QVScenePath* path = world->getScenePath();
    steps(world, 3);
    // Init ends at 500, so 550 is 50 past its end, within the threshold of 100.
    path->setPathPosition(550.0f);
    steps(world, 1);
    EXPECT_EQ(sectionNames(*path), "Init A B") << "50 past its end is within the threshold";
    // 650 is 150 past Init's end, so the next update drops it.
    path->setPathPosition(650.0f);
    world->update(kPathTestStep);
    EXPECT_EQ(sectionNames(*path), "A B");
    EXPECT_EQ(path->getCurrentSectionName(), "A");
    // Either the purged set records id 1, or the path no longer holds it.
    EXPECT_TRUE(world->purgedSections().count(1) || !path->containsSection(1));
}

}  // namespace
