/*
 * Tests for the screen scene, or world, which puts its own attributes after the screen's: its
 * defaults, how forced movement and deletion threshold components take over its speed and deletion
 * values, how its object list joins its own objects with those of each level section, copying,
 * lookup by key, and a record round trip. copyChildren is checked for relinking group characters
 * to the copied initial section's characters of the same depth, and for leaving groups alone when
 * the source has no initial section. The fixture builds worlds, sections marked initial or not,
 * and forced movement components with their three force values set.
 */
#include <gtest/gtest.h>

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeRect.h"
#include "model/components/gameplay/QVModelComponentDeletionThreshold.h"
#include "model/components/movement/QVModelComponentForcedMovement.h"
#include "model/objects/QVModelObject.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/controls/QVModelObjectGroup.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "model/objects/screens/ScreenTestSupport.h"
#include "support/ControllerTest.h"

namespace {

using Character = QVModelObjectAssetCharacter;

class ScreenScene : public ControllerTest {
protected:
    static std::shared_ptr<QVModelScreenScene> makeWorld() {
        return std::static_pointer_cast<QVModelScreenScene>(QVModelScreenScene::create());
    }
    static std::shared_ptr<QVModelLevelSection> makeSection(bool initial) {
        auto section = std::static_pointer_cast<QVModelLevelSection>(QVModelLevelSection::create());
        // Marks the section as the initial one or not; ScreenScene tests tell the two apart by
        // this flag.
        section->initSectionAttribute()->setValue(initial, true);
        return section;
    }
    // The component is returned as a plain QVModel so it can go to controller->addModel as well as
    // appendChild; its force values are set by attribute name, with the names spelled as they
    // stand.
    static std::shared_ptr<QVModel> forcedMovement(float minimum, float maximum, float increase) {
        auto component = QVModelComponentForcedMovement::create();
        ensureAttribute<QVAttributeFloat>(*component, "Froce Min")->setValue(minimum);
        ensureAttribute<QVAttributeFloat>(*component, "Force Max")->setValue(maximum);
        ensureAttribute<QVAttributeFloat>(*component, "Force Increase")->setValue(increase);
        return component;
    }
};

}  // namespace

TEST_F(ScreenScene, FollowsTheScreenAttributesWithItsOwn) {
    auto world = makeWorld();
    std::vector<std::string> names = attributeNames(*world);
    // The 18 screen attributes come first, ending with Muted at index 17, and the world's 19 begin
    // at index 18 with Gravity.
    ASSERT_EQ(names.size(), 18u + 19u);
    EXPECT_EQ(names[17], "Muted");
    EXPECT_EQ(std::vector<std::string>(names.begin() + 18, names.begin() + 21),
              (std::vector<std::string>{"Gravity", "Time Warp", "Game Speed Min"}));
    EXPECT_EQ(names.back(), "Object Frame State 4");
    // Gravity here is a 2D vector, unlike the plain scene's 3D one.
    EXPECT_EQ(world->getGravity(), engine::Vec2(0.0f, -50.0f));
    EXPECT_FLOAT_EQ(world->getCameraSmooth(), 0.2f);
    EXPECT_EQ(world->getBackDeletionThreshold(), 300.0f);
    EXPECT_EQ(world->getSidesDeletionThreshold(), 550.0f);
    // The object frame defaults to a 1 by 1 size, and frame state 4 to zero.
    const engine::Rect frame = world->getObjectFrameRect();
    EXPECT_EQ(frame.size.width, 1.0f);
    EXPECT_EQ(frame.size.height, 1.0f);
    EXPECT_EQ(world->getObjectFrameState(4), 0);
}

TEST_F(ScreenScene, TheFirstForcedMovementAfterLoadingAndTheLatestAddedLater) {
    auto world = makeRegistered<QVModelScreenScene>();
    auto first = forcedMovement(5.0f, 50.0f, 0.5f);
    auto second = forcedMovement(6.0f, 60.0f, 0.6f);
    // Both components are registered with the controller so that the ids written under "children"
    // lead back to them.
    controller->addModel(first, -1);
    controller->addModel(second, -1);

    installKeysFor(*world);
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    // Children are listed first then second, so order decides which component wins.
    written.setUIntArray("children", {first->id(), second->id()});
    msgpack::object_handle keep;
    // After loading, the speed values come from the first forced movement in the list (5, 50,
    // 0.5), not the second (6, 60, 0.6).
    world->unpackConnections(throughBuffer(written, keep));
    EXPECT_EQ(world->getGameSpeedMin(), 5.0f);
    EXPECT_EQ(world->getGameSpeedMax(), 50.0f);
    EXPECT_EQ(world->getSpeedIncrease(), 0.5f);

    // A forced movement appended after loading takes over, so the minimum becomes 7.
    world->appendChild(forcedMovement(7.0f, 70.0f, 0.7f));
    EXPECT_EQ(world->getGameSpeedMin(), 7.0f);
}

TEST_F(ScreenScene, RemovingTheDeletionThresholdRestoresTheWorldsOwn) {
    auto world = makeWorld();
    auto threshold = QVModelComponentDeletionThreshold::create();
    ensureAttribute<QVAttributeFloat>(*threshold, "Back Deletion Threshold")->setValue(80.0f);
    ensureAttribute<QVAttributeFloat>(*threshold, "Sides Deletion Threshold")->setValue(90.0f);
    // While the component is a child, its 80 and 90 replace the world's 300 and 550.
    world->appendChild(threshold);
    EXPECT_EQ(world->getBackDeletionThreshold(), 80.0f);
    EXPECT_EQ(world->getSidesDeletionThreshold(), 90.0f);
    // Erasing the component puts the world's own thresholds back.
    world->eraseChild(threshold);
    EXPECT_EQ(world->getBackDeletionThreshold(), 300.0f);
    EXPECT_EQ(world->getSidesDeletionThreshold(), 550.0f);
}

TEST_F(ScreenScene, ObjectsAreTheWorldsOwnThenEachSectionsInOrder) {
    auto world = makeWorld();
    auto own = std::static_pointer_cast<QVModelObject>(QVModelObject::create());
    auto sectionA = makeSection(false);
    auto sectionB = makeSection(false);
    auto inA = std::static_pointer_cast<QVModelObject>(QVModelObject::create());
    auto inB = std::static_pointer_cast<QVModelObject>(QVModelObject::create());
    sectionA->appendChild(inA);
    sectionB->appendChild(inB);
    world->appendChild(sectionA);
    world->appendChild(own);
    world->appendChild(sectionB);
    // The world's own objects come first even though sectionA was appended before own; then each
    // section's objects follow in section order.
    EXPECT_EQ(world->objects(), (std::vector<std::shared_ptr<QVModelObject>>{own, inA, inB}));
    // containsModel looks inside the level sections too, so inB counts while sectionB is a child.
    EXPECT_TRUE(world->containsModel(inB.get()));
    world->eraseChild(sectionB);
    EXPECT_FALSE(world->containsModel(inB.get()));
    // Erasing sectionB drops it from the sections as well, leaving one.
    EXPECT_EQ(world->levelSections().size(), 1u);
}

TEST_F(ScreenScene, ACloneCopiesItsSectionsAndGroups) {
    auto world = makeWorld();
    auto initial = makeSection(true);
    auto other = makeSection(false);
    initial->appendChild(characterAtDepth<Character>(2));
    other->appendChild(QVModelObjectGroup::create());
    world->appendChild(initial);
    world->appendChild(other);
    world->keyAttribute()->setValue("level 1");

    // The copy's sections are new models, yet keep their order, the initial flag, the other
    // section's group and the world's key.
    auto copy = std::static_pointer_cast<QVModelScreenScene>(world->clone(true, false));
    ASSERT_EQ(copy->levelSections().size(), 2u);
    EXPECT_NE(copy->levelSections()[0], initial);
    EXPECT_TRUE(copy->levelSections()[0]->getInitSection());
    EXPECT_EQ(copy->levelSections()[1]->childrenOfClass<QVModelObjectGroup>().size(), 1u);
    EXPECT_EQ(copy->getKey(), "level 1");
}

// The copied initial section's characters take the place of the group characters of the
// same depth in every other section.
TEST_F(ScreenScene, CloningTheChildrenRelinksGroupCharactersToTheInitialSection) {
    auto source = makeWorld();
    auto initial = makeSection(true);
    initial->appendChild(characterAtDepth<Character>(1));
    initial->appendChild(characterAtDepth<Character>(2));
    source->appendChild(initial);

    auto world = makeWorld();
    auto other = makeSection(false);
    auto group = QVModelObjectGroup::create();
    auto atDepth2 = characterAtDepth<Character>(2);
    auto atDepth7 = characterAtDepth<Character>(7);
    auto marker = QVModelObject::create();
    group->appendChild(marker);
    group->appendChild(atDepth2);
    group->appendChild(atDepth7);
    other->appendChild(group);
    world->appendChild(other);

    // The source's sections are added after the world's own, so the copied initial section sits at
    // index 1 of levelSections.
    world->copyChildren(*source, true, false, false);
    auto copiedInitial = world->levelSections().at(1);
    // Index 1 among the copied initial section's characters is the depth-2 one, since depth 1 was
    // appended first.
    auto replacement = copiedInitial->childrenOfClass<Character>().at(1);
    EXPECT_NE(replacement, initial->children().at(1));
    // Only the depth-2 character is replaced, at its old position; atDepth7 has no depth-7
    // counterpart and stays, and marker is not a character and stays.
    EXPECT_EQ(group->children(), (std::vector<std::shared_ptr<QVModel>>{marker, replacement, atDepth7}));
    EXPECT_TRUE(replacement->hasParent(group.get()));
    // Parent links move with the swap: the replacement gains the group as parent and the old
    // character loses it.
    EXPECT_FALSE(atDepth2->hasParent(group.get()));
}

TEST_F(ScreenScene, WithoutAnInitialSectionGroupsKeepTheirCharacters) {
    auto source = makeWorld();
    auto notInitial = makeSection(false);
    notInitial->appendChild(characterAtDepth<Character>(2));
    source->appendChild(notInitial);

    auto world = makeWorld();
    auto other = makeSection(false);
    auto group = QVModelObjectGroup::create();
    auto character = characterAtDepth<Character>(2);
    group->appendChild(character);
    other->appendChild(group);
    world->appendChild(other);

    world->copyChildren(*source, true, false, false);
    // The source's depth-2 character is in a section not marked initial, so it replaces nothing.
    EXPECT_EQ(group->children(), (std::vector<std::shared_ptr<QVModel>>{character}));
}

TEST_F(ScreenScene, ScreenSceneForKeyFindsOrRegistersAWorld) {
    auto world = QVBaseModelScreenScene::screenSceneForKey("Desert");
    EXPECT_EQ(world->getKey(), "Desert");
    // A second call with the same key gives back the same world rather than registering another.
    EXPECT_EQ(QVBaseModelScreenScene::screenSceneForKey("Desert"), world);
    // Worlds are not plain screens.
    EXPECT_NE(std::static_pointer_cast<QVModel>(QVBaseModelScreen::screenForKey("Desert")),
              std::static_pointer_cast<QVModel>(world));
}

TEST_F(ScreenScene, RecordRoundTrip) {
    auto world = makeWorld();
    // Gravity, time warp, the frame rect and the key are all expected back from the record.
    world->gravityAttribute()->setValue(engine::Vec2(0.0f, -30.0f));
    world->timeWarpAttribute()->setValue(0.5f);
    world->objectFrameRectAttribute()->setValue(engine::Rect(0.1f, 0.2f, 0.5f, 0.6f));
    world->keyAttribute()->setValue("Forest");
    auto read = throughAttributesRecord(*world);
    EXPECT_EQ(read->getGravity(), engine::Vec2(0.0f, -30.0f));
    EXPECT_EQ(read->timeWarpAttribute()->value(), 0.5f);
    // The Rect's first two values are its origin, as read back here.
    EXPECT_EQ(read->getObjectFrameRect().origin, engine::Vec2(0.1f, 0.2f));
    EXPECT_EQ(read->getKey(), "Forest");
}
