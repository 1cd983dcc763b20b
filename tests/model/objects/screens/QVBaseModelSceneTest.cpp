/*
 * Tests for the scene model: which attributes are ports, its defaults and the clamping of time
 * warp and sub steps, that speed is not carried through a record, how navigation port names gain
 * the "qv-nav_" prefix, which children count as level sections, and record and copy round trips.
 * The fixture adds makeScene on top of ControllerTest, whose controller the tests need for
 * makeRegistered and model ids. The prefix test uses no fixture, since it only calls the static
 * name function.
 */
#include <gtest/gtest.h>

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/objects/QVModelObject.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/objects/screens/ScreenTestSupport.h"
#include "support/ControllerTest.h"

namespace {

class Scene : public ControllerTest {
protected:
    static std::shared_ptr<QVModelScene> makeScene() {
        return std::static_pointer_cast<QVModelScene>(QVModelScene::create());
    }
};

}  // namespace

TEST_F(Scene, HasItsPortsDefaultsAndRanges) {
    auto scene = makeScene();
    std::vector<std::string> names = attributeNames(*scene);
    // There are 18 attributes; only the first four and the last are pinned down by name.
    ASSERT_EQ(names.size(), 18u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"Name", "UI", "Load", "2D Mode"}));
    EXPECT_EQ(names.back(), "Scenes Randomized");
    EXPECT_EQ(scene->uiPort()->connectionType(), QVBaseAttribute::kOutputPort);
    // UI is an output port that takes a single connection, while Load is an input.
    EXPECT_FALSE(scene->uiPort()->multipleConnections());
    EXPECT_EQ(scene->loadPort()->connectionType(), QVBaseAttribute::kInputPort);
    EXPECT_EQ(scene->gravityAttribute()->value(), engine::Vec3(0.0f, -9.8f, 0.0f));
    EXPECT_EQ(scene->backgroundColorAttribute()->value(), engine::Color4F(37.0f, 37.0f, 37.0f, 255.0f));
    EXPECT_EQ(scene->getAddingThreshold(), 3000);
    EXPECT_EQ(scene->getDeletionThreshold(), 1000);
    EXPECT_EQ(scene->getFogStartDistance(), 3500.0f);
    EXPECT_TRUE(scene->scenesRandomizedAttribute()->value());

    // Time warp is clamped: 50 becomes 10 and 0 becomes 0.1, and sub steps of 40 becomes 20.
    scene->timeWarpAttribute()->setValue(50.0f);
    EXPECT_EQ(scene->timeWarpAttribute()->value(), 10.0f);
    scene->timeWarpAttribute()->setValue(0.0f);
    // EXPECT_FLOAT_EQ is used because 0.1 has no exact float form.
    EXPECT_FLOAT_EQ(scene->timeWarpAttribute()->value(), 0.1f);
    scene->subStepsAttribute()->setValue(40);
    EXPECT_EQ(scene->subStepsAttribute()->value(), 20);
}

TEST_F(Scene, SpeedAlwaysReadsBackAsZero) {
    auto scene = makeScene();
    // Speed is set to 5, yet the scene read back from the record holds 0.
    scene->speedAttribute()->setValue(5.0f);
    auto read = throughAttributesRecord(*scene);
    EXPECT_EQ(read->speedAttribute()->value(), 0.0f);
}

TEST(SceneNavigationPortName, GainsThePrefixUnlessItHasIt) {
    // A name is kept only when it begins with "qv-nav_" or is exactly "qv-nav"; a name with the
    // prefix later on, without the underscore, or empty gains "qv-nav_" in front.
    const std::pair<std::string, std::string> cases[] = {
        {"Shop", "qv-nav_Shop"},
        {"qv-nav_Shop", "qv-nav_Shop"},
        {"qv-nav", "qv-nav"},
        {"qv-navShop", "qv-nav_qv-navShop"},
        {"qv-nav__x", "qv-nav__x"},
        {"Go_qv-nav", "qv-nav_Go_qv-nav"},
        {"", "qv-nav_"},
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(QVBaseModelScene::navigationPortName(stored), expected) << stored;
}

TEST_F(Scene, StoredNavigationPortsArePrefixedAndCreated) {
    auto scene = makeScene();
    installKeysFor(*scene);
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    // navAttrs maps target id 8 to the stored name "Shop", without the prefix.
    written.setObject("navAttrs", msgpack::object(std::map<std::uint32_t, std::string>{{8, "Shop"}}, zone));
    // keep is given to throughBuffer and stays in scope for as long as the read map is used.
    msgpack::object_handle keep;
    scene->unpack(throughBuffer(written, keep));
    auto target = makeRegistered<QVModelScene>();
    // The id must match the key in navAttrs, since navigationPortFor finds the port by the
    // target's id.
    target->setId(8);
    QVBaseAttribute* port = scene->navigationPortFor(target.get());
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->name(), "qv-nav_Shop");
    // The port is an ordinary attribute of the scene, found by its prefixed name as well.
    EXPECT_EQ(scene->attribute("qv-nav_Shop"), port);
    EXPECT_EQ(port->connectionType(), QVBaseAttribute::kOutputPort);
}

TEST_F(Scene, LevelSectionsAreTheRegisteredDirectChildren) {
    auto scene = makeScene();
    auto direct = makeRegistered<QVModelLevelSection>();
    auto unregistered = std::static_pointer_cast<QVModelLevelSection>(QVModelLevelSection::create());
    auto deeper = makeRegistered<QVModelLevelSection>();
    auto holder = QVModelObject::create();
    scene->appendChild(direct);
    scene->appendChild(unregistered);
    scene->appendChild(holder);
    holder->appendChild(deeper);
    // Only direct appears: unregistered is a direct child but was never registered, and deeper is
    // registered but sits under holder rather than the scene.
    EXPECT_EQ(scene->levelSections(), (std::vector<std::shared_ptr<QVModelLevelSection>>{direct}));
}

TEST_F(Scene, RecordRoundTrip) {
    auto scene = makeScene();
    scene->gravityAttribute()->setValue(engine::Vec3(0.0f, -20.0f, 1.0f));
    scene->backgroundColorAttribute()->setValue(engine::Color4F(10.0f, 20.0f, 30.0f, 255.0f));
    scene->subStepsAttribute()->setValue(4);
    auto read = throughAttributesRecord(*scene);
    EXPECT_EQ(read->gravityAttribute()->value(), engine::Vec3(0.0f, -20.0f, 1.0f));
    EXPECT_EQ(read->backgroundColorAttribute()->value(), engine::Color4F(10.0f, 20.0f, 30.0f, 255.0f));
    EXPECT_EQ(read->subStepsAttribute()->value(), 4);
    // A copy made without its children still keeps attribute values and the UI port's name.
    auto copy = std::static_pointer_cast<QVModelScene>(scene->clone(false, false));
    EXPECT_EQ(copy->subStepsAttribute()->value(), 4);
    EXPECT_EQ(copy->uiPort()->name(), "UI");
}
