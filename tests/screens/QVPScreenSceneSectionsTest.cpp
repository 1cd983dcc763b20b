/*
 * Tests how the world chooses, places and builds level sections. It covers eligibility by distance
 * range and by the solo, muted and initial flags, cooldowns between random picks, and a creation
 * queue that makes twenty objects per call. It also checks placement along the gameplay direction
 * and the physics, motor joints, linked texts and group sorting that come with a completed
 * section. Further tests check that characters come only from the destination section, that the
 * reached checkpoint is skipped, and that start() builds the first section whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "World2DTestSupport.h"
#include "app/QVCheckpointRecord.h"
#include "base/QVRandom.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/objects/QVModelLinker.h"
#include "model/references/QVAttributeObject.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/resources/assets/QVModelAsset.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/controls/QVModelObjectGroup.h"
#include "objects/QVPObjectAsset.h"
#include "objects/QVPObjectGroup.h"
#include "objects/QVPObjectText.h"
#include "support/LogCapture.h"

namespace {

class WorldSections : public World2DTest {
protected:
    std::size_t fieldObjects() const { return world->gameFieldCamera()->getChildrenCount(); }

    // Unlike the restart tests' helper, this takes the motor speed and whether the linker is
    // driven by buttons.
    std::shared_ptr<QVModelLinker> addLinker(QVModel& section, const std::shared_ptr<QVModelObject>& a,
                                             const std::shared_ptr<QVModelObject>& b, float speed, bool buttons) {
        auto linker = registered<QVModelLinker>("Linker");
        linker->objectAAttribute()->setModel(a);
        linker->objectBAttribute()->setModel(b);
        linker->speedAttribute()->setValue(speed, true);
        linker->torqueAttribute()->setValue(50.0f, true);
        linker->buttonActivatedAttribute()->setValue(buttons, true);
        section.appendChild(linker);
        return linker;
    }

    engine::Node* fieldObjectTagged(const QVModel& model) const {
        return world->gameFieldCamera()->getChildByTag(static_cast<int>(model.id()));
    }
};

}  // namespace

TEST_F(WorldSections, SectionsAreEligibleWithinTheirDistancesOrWhenSolo) {
    struct Case {
        const char* name;
        float start, end;
        bool solo, muted, init;
    };
    // The expectations below use indices into this array. "solo" is eligible at every distance
    // despite its 5000–6000 range, "range" covers 100 up to but not including 300, and "open end"
    // covers 500 onwards. The muted solo and the initial section never appear, so at 500 the
    // candidates are {0, 2}.
    const Case sections[] = {
        {"open end", 500, -1, false, false, false}, {"range", 100, 300, false, false, false},
        {"solo", 5000, 6000, true, false, false},   {"muted solo", 0, -1, true, true, false},
        {"initial", 0, -1, true, false, true},
    };
    for (const Case& c : sections) {
        auto section = addSection(c.name, c.start, c.end);
        section->soloAttribute()->setValue(c.solo, true);
        section->mutedAttribute()->setValue(c.muted, true);
        section->initSectionAttribute()->setValue(c.init, true);
    }
    makeWorld();
    struct Expectation {
        float distance;
        std::vector<std::size_t> candidates;
    };
    const Expectation expectations[] = {
        {0, {2}}, {100, {1, 2}}, {299, {1, 2}}, {300, {2}}, {499, {2}}, {500, {0, 2}}, {1e6f, {0, 2}},
    };
    for (const Expectation& e : expectations)
        EXPECT_EQ(world->levelSectionCandidates(e.distance, false), e.candidates) << e.distance;
}

TEST_F(WorldSections, APickedSectionWaitsItsCooldownWhileOthersAreEligible) {
    auto a = addSection("A");
    auto b = addSection("B");
    // A's cooldown is 2 and its counter starts at 2, so A is blocked while B can be picked.
    a->playCooldownAttribute()->setValue(2.0f, true);
    makeWorld();
    a->cooldownCounter = 2;
    // Counters drop only in rounds where nothing is eligible: B alone is picked meanwhile.
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        QVRandom::seed(seed);
        EXPECT_EQ(world->chooseNextLevelSection(0.0f), b);
    }
    EXPECT_EQ(a->cooldownCounter, 2);
    // With A the only section left, two cool-down rounds free it.
    b->mutedAttribute()->setValue(true, true);
    // A is picked once its counter has run down, and the counter reads 2 again afterwards.
    EXPECT_EQ(world->chooseNextLevelSection(0.0f), a);
    EXPECT_EQ(a->cooldownCounter, 2);
    // None eligible at all: 21 rounds, then nothing.
    EXPECT_EQ(world->chooseNextLevelSection(-10.0f), nullptr);
}

// Large has 45 labels and Small has 10. Each call makes up to 20 objects and returns true when a
// section finishes. The calls make 20 of Large, all 10 of Small (finishing it), 20 more of Large,
// then Large's last 5, and a call on an empty queue also returns true.
TEST_F(WorldSections, SectionsInCreationTakeTurnsInChunksOfTwenty) {
    auto large = addSection("Large");
    auto small = addSection("Small");
    for (int i = 0; i < 45; ++i) addLabel(*large);
    for (int i = 0; i < 10; ++i) addLabel(*small);
    makeWorld();
    EXPECT_FLOAT_EQ(world->addLevelSection(large, 0.0f), 1000.0f);
    world->addLevelSection(small, 0.0f);
    // A null section adds nothing and returns 0.
    EXPECT_EQ(world->addLevelSection(nullptr, 0.0f), 0.0f);
    const std::size_t before = fieldObjects();
    const struct {
        bool completed;
        std::size_t made;
    } calls[] = {{false, 20}, {true, 30}, {false, 50}, {true, 55}, {true, 55}};
    for (const auto& call : calls) {
        EXPECT_EQ(world->updateObjectCreationQueue(), call.completed);
        EXPECT_EQ(fieldObjects() - before, call.made);
    }
}

TEST_F(WorldSections, AddedSectionsArePlacedAlongTheGameplayDirection) {
    auto section = addSection("Ahead");
    addLabel(*section, {10, 20});
    QVPGameplaySettings::getInstance()->setGameplayAngleDirection(90.0f);
    makeWorld();
    QVPGameplaySettings::getInstance()->setGameplayAngleDirection(90.0f);
    // With a direction of 90, the placed distance of 500 shows up as y = −500 on the field.
    world->addLevelSection(section, 500.0f);
    EXPECT_FLOAT_EQ(section->placedDistance, 500.0f);
    ASSERT_TRUE(world->updateObjectCreationQueue());
    engine::Node* text = fieldObjectTagged(*section->objectList().front());
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(text->getPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(text->getPosition().y, -500.0f, 1e-3f);
}

TEST_F(WorldSections, ACompletedSectionTurnsOnPhysicsAndBuildsItsMotorJoints) {
    struct Case {
        float speed;
        bool buttons;
        bool motorOn;
        float motorSpeed;
        std::size_t registered;
    };
    // The motor runs at the linker speed with its sign flipped: 3 gives −3 and −2 gives 2. A speed
    // of 0 leaves the motor off. A button-driven linker has its motor enabled at speed 0 and is
    // registered with the input controller.
    const Case cases[] = {{3, false, true, -3, 0}, {-2, false, true, 2, 0}, {0, false, false, 0, 0}, {3, true, true, 0, 1}};
    for (const Case& c : cases) {
        auto section = addSection("Machine");
        auto wheel = addCrate(*section, {100, 100});
        auto arm = addCrate(*section, {140, 100});
        addLinker(*section, wheel, arm, c.speed, c.buttons);
        makeWorld();
        // Characters are made only in the destination section.
        QVPNavigationController::getInstance()->setDestinationId(static_cast<std::int32_t>(section->id()));
        world->addLevelSection(section, 0.0f);
        ASSERT_TRUE(world->updateObjectCreationQueue());
        auto* a = dynamic_cast<QVPObject*>(fieldObjectTagged(*wheel));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isPhysicsActive());
        b2Joint* joint = world->getPhysicsWorld()->GetJointList();
        ASSERT_NE(joint, nullptr) << c.speed;
        auto* motor = static_cast<b2RevoluteJoint*>(joint);
        EXPECT_EQ(motor->IsMotorEnabled(), c.motorOn);
        EXPECT_FLOAT_EQ(motor->GetMotorSpeed(), c.motorSpeed);
        EXPECT_FLOAT_EQ(motor->GetMaxMotorTorque(), 50.0f);
        EXPECT_EQ(QVPInputController::getInstance()->linkers().size(), c.registered);
        // Releasing the world, clearing the linkers and removing the section makes each case start
        // from a fresh world with one machine.
        world->release();
        world = nullptr;
        QVPInputController::getInstance()->clearLinkers();
        field->removeChild(section);
    }
}

TEST_F(WorldSections, ALinkedTextIsAttachedToItsObjectAndKeepsItsPlace) {
    auto section = addSection("Signpost");
    auto post = addBox(*section, {300, 200});
    auto sign = addLabel(*section, {320, 260});
    // A linker of speed 0 between an object and a text parents the text to the object at local (0,
    // 0) instead of making a physics joint.
    addLinker(*section, post, sign, 0.0f, false);
    makeWorld();
    world->addLevelSection(section, 0.0f);
    ASSERT_TRUE(world->updateObjectCreationQueue());
    engine::Node* a = fieldObjectTagged(*post);
    ASSERT_NE(a, nullptr);
    engine::Node* b = a->getChildByTag(static_cast<int>(sign->id()));
    ASSERT_NE(b, nullptr) << "the text moved under its object";
    EXPECT_EQ(b->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(world->getPhysicsWorld()->GetJointCount(), 0);
}

TEST_F(WorldSections, OnlyCharactersOfTheDestinationSectionAreMade) {
    auto section = addSection("Start");
    auto asset = registered<QVModelAsset>("Runner");
    asset->ensureCollisionShape({40, 60}, engine::Vec2::ZERO);
    auto character = registered<QVModelObjectAssetCharacter>("Runner");
    character->setAsset(asset);
    section->appendChild(character);
    makeWorld();
    const auto id = static_cast<std::int32_t>(section->id());
    // The destination is set to a different id, so a destination-only request for the character
    // returns null.
    QVPNavigationController::getInstance()->setDestinationId(id + 1);
    EXPECT_EQ(world->createObject(character, id, engine::Vec2::ZERO, true), nullptr);
    EXPECT_NE(world->createObject(character, id, engine::Vec2::ZERO, false), nullptr) << "unless asked for all";
    QVPNavigationController::getInstance()->setDestinationId(id);
    EXPECT_NE(world->createObject(character, id, engine::Vec2::ZERO, true), nullptr);
}

TEST_F(WorldSections, TheCheckpointReachedIsNotMadeAgainNorWhatHangsOnIt) {
    auto section = addSection("Checkpoints");
    auto taken = addBox(*section, {400, 100}, "kPowerupCheckpoint");
    auto flag = addLabel(*section, {400, 160});
    auto ahead = addBox(*section, {900, 100}, "kPowerupCheckpoint");
    addLinker(*section, taken, flag, 0.0f, false);
    // The record position matches the first checkpoint box, so that box and the flag linked to it
    // are skipped, while the checkpoint at 900 is still made.
    checkpointRecord("Field").position = {400, 100};
    makeWorld();
    world->addLevelSection(section, 0.0f);
    ASSERT_TRUE(world->updateObjectCreationQueue());
    EXPECT_EQ(fieldObjectTagged(*taken), nullptr);
    EXPECT_EQ(fieldObjectTagged(*flag), nullptr);
    EXPECT_NE(fieldObjectTagged(*ahead), nullptr);
    // This fixture has no teardown that clears the checkpoint table, so the test clears it itself.
    checkpointTable().clear();
}

// start() makes the first section the destination and builds it fully. Its 45 labels take three
// calls (20, 20, then 5), and the created distance ends at 1000.
TEST_F(WorldSections, EnteringTheWorldMakesTheFirstSectionWholeAndItsDestination) {
    auto first = addSection("First");
    for (int i = 0; i < 45; ++i) addLabel(*first);
    addSection("Second");
    makeWorld();
    LogCapture log;
    world->start();
    EXPECT_EQ(QVPNavigationController::getInstance()->getDestinationId(), static_cast<std::int32_t>(first->id()));
    EXPECT_TRUE(world->creationQueue().empty());
    EXPECT_FLOAT_EQ(world->createdDistance(), 1000.0f);
    // Three calls of twenty: the first is logged, then the count, not a line each.
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[start] updaing object creation queue"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[start] updaing object creation queue: 3 calls"), 1);
}

// Sorting ascending on x puts back (x 100) before front (x 140), so back gets the lower z order
// after the group's update.
TEST_F(WorldSections, APlacedGroupSortsItsMembersOnTheField) {
    auto section = addSection("Forest");
    auto back = addBox(*section, {100, 300});
    auto front = addBox(*section, {140, 100});
    auto group = registered<QVModelObjectGroup>("Trees");
    group->autoDepthSorting()->setValue(true, true);
    group->sortDirection()->setValue("gAxisX", true);
    group->sortOrder()->setValue("gSortAsc", true);
    group->appendChild(back);
    group->appendChild(front);
    section->appendChild(group);
    makeWorld();
    world->addLevelSection(section, 0.0f);
    ASSERT_TRUE(world->updateObjectCreationQueue());
    QVPObjectGroup* sorter = nullptr;
    for (engine::Node* child : world->gameFieldCamera()->getChildren())
        if (auto* made = dynamic_cast<QVPObjectGroup*>(child)) sorter = made;
    ASSERT_NE(sorter, nullptr);
    EXPECT_EQ(sorter->typeFlags(), QVPObject::kGroup);
    EXPECT_TRUE(sorter->isPhysicsActive());
    sorter->update(0.0f);
    EXPECT_LT(fieldObjectTagged(*back)->getLocalZOrder(), fieldObjectTagged(*front)->getLocalZOrder())
        << "the lower object draws in front";
}
