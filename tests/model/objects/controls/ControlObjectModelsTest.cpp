/*
 * Checks the control object models: accelerometer, manipulator, character selector, event
 * observer, group, instance and unlocker. The early tests cover type hierarchy, defaults, and the
 * parsing of numeric ids from attribute text. The event observer tests cover how its redirect port
 * is named, loaded from a record, copied and connected. The Unlocker fixture registers lock
 * buttons and characters with QVModelController::shared(), optionally installs destination
 * callbacks through QVBaseModelObjectUnlocker::setDestinations, and checks which names end up
 * unlocked in the shared QVLockStateTable.
 */
#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/platform/UserDefault.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeUInt.h"
#include "model/components/ComponentTestSupport.h"
#include "model/objects/QVLockStateTable.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/buttons/QVModelObjectLockButton.h"
#include "model/objects/controls/QVModelObjectAccelerometer.h"
#include "model/objects/controls/QVModelObjectCharacterSelector.h"
#include "model/objects/controls/QVModelObjectEventObserver.h"
#include "model/objects/controls/QVModelObjectGroup.h"
#include "model/objects/controls/QVModelObjectInstance.h"
#include "model/objects/controls/QVModelObjectUnlocker.h"
#include "model/references/QVAttributeObjectAsset.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "support/ControllerTest.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

class ControlObjectModels : public ControllerTest {};

// isKindOf follows the inheritance chain upward only: the accelerometer is a manipulator and an
// object, but a plain manipulator is not an accelerometer.
TEST_F(ControlObjectModels, AccelerometerIsAManipulatorButNotTheOtherWayRound) {
    auto accelerometer = QVModelObjectAccelerometer::create();
    auto manipulator = QVModelObjectManipulator::create();
    EXPECT_TRUE(accelerometer->isKindOf(QVModelObjectManipulator::staticTypeId()));
    EXPECT_TRUE(accelerometer->isKindOf(QVModelObject::staticTypeId()));
    EXPECT_FALSE(manipulator->isKindOf(QVModelObjectAccelerometer::staticTypeId()));
}

// A record holding only an "id" of 12 is unpacked into a fresh accelerometer. With no entries for
// active axes or control type, both getters return empty strings.
TEST_F(ControlObjectModels, AccelerometerLoadedWithoutActiveAxesKeepsBoth) {
    auto written = QVModelObjectAccelerometer::create();
    installKeysFor(*written);
    msgpack::zone zone;
    QVMessagePackMap record(zone);
    record.setUInt("id", 12);
    msgpack::object_handle keep;
    auto accelerometer = std::static_pointer_cast<QVModelObjectAccelerometer>(QVModelObjectAccelerometer::create());
    accelerometer->unpack(throughBuffer(record, keep));
    EXPECT_EQ(accelerometer->getActiveAxes(), "");
    EXPECT_EQ(accelerometer->getControlType(), "");
}

// getLabelNameFontId takes the leading number of the "Label Name" text, so "305 Arial" gives 305
// and the words after it are ignored. The label is visible by default.
TEST_F(ControlObjectModels, CharacterSelectorReadsItsLabelFontId) {
    auto selector = std::static_pointer_cast<QVModelObjectCharacterSelector>(QVModelObjectCharacterSelector::create());
    EXPECT_EQ(selector->getLabelNameFontId(), 0u);
    selector->attributeAs<QVAttributeStringList>("Label Name")->setValue("305 Arial");
    EXPECT_EQ(selector->getLabelNameFontId(), 305u);
    EXPECT_TRUE(selector->getLabelVisibility());
}

// --- Event observer ---

TEST_F(ControlObjectModels, EventObserverPortIsAnOutputNamedAfterTheModel) {
    // The redirect port is an output port that allows one connection and carries the model's
    // default name "Event Observer". The "Time" attribute defaults to 1000 with a minimum of 0.
    auto observer = std::static_pointer_cast<QVModelObjectEventObserver>(QVModelObjectEventObserver::create());
    QVAttribute* port = observer->getRedirectPort();
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->name(), "Event Observer");
    EXPECT_EQ(port->connectionType(), QVBaseAttribute::kOutputPort);
    EXPECT_FALSE(port->multipleConnections());
    EXPECT_EQ(observer->getTime(), 1000u);
    EXPECT_EQ(observer->attributeAs<QVAttributeUInt>("Time")->minimum(), 0u);
}

// The model is renamed before packing, and both names are passed to installKeysFor. After unpack,
// the port takes the stored name and no attribute named "Event Observer" remains, so the port is
// renamed rather than duplicated. The copy keeps the stored name as well.
TEST_F(ControlObjectModels, LoadedEventObserverNamesItsPortAsStored) {
    auto written = QVModelObjectEventObserver::create();
    written->setName("Exit Watcher");
    installKeysFor(*written, {"Exit Watcher", "Event Observer"});
    PackedRecord record;
    packRecord(*written, record);

    auto observer = std::static_pointer_cast<QVModelObjectEventObserver>(QVModelObjectEventObserver::create());
    observer->unpack(record.map);
    EXPECT_EQ(observer->name(), "Exit Watcher");
    EXPECT_EQ(observer->getRedirectPort()->name(), "Exit Watcher");
    EXPECT_FALSE(observer->hasAttribute("Event Observer"));

    auto copy = std::static_pointer_cast<QVModelObjectEventObserver>(observer->clone(false, false));
    ASSERT_NE(copy->getRedirectPort(), nullptr);
    EXPECT_EQ(copy->getRedirectPort()->name(), "Exit Watcher");
}

// The stored name "Time" is already used by another attribute of the observer. Unpack does not
// throw; the port keeps "Event Observer" and a log line names the clash. The LogCapture is created
// before unpack so that line is captured.
TEST_F(ControlObjectModels, StoredNameOfAnotherAttributeLeavesThePortAsItWas) {
    auto written = QVModelObjectEventObserver::create();
    written->setName("Time");
    installKeysFor(*written, {"Event Observer"});
    PackedRecord record;
    packRecord(*written, record);

    LogCapture log;
    auto observer = std::static_pointer_cast<QVModelObjectEventObserver>(QVModelObjectEventObserver::create());
    EXPECT_NO_THROW(observer->unpack(record.map));
    EXPECT_EQ(observer->getRedirectPort()->name(), "Event Observer");
    EXPECT_TRUE(log.contains("[QVModelObjectEventObserver] port keeps its name, \"Time\" is taken"));
}

// The port allows a single connection, so connecting a second input replaces the first. The port
// lists only secondInput, and firstInput's own list is emptied too, which shows the disconnect is
// applied on both ends.
TEST_F(ControlObjectModels, EventObserverPortKeepsOnlyItsNewestConnection) {
    auto observer = std::static_pointer_cast<QVModelObjectEventObserver>(QVModelObjectEventObserver::create());
    auto first = TestModel::make("First");
    auto second = TestModel::make("Second");
    auto* firstInput = new QVAttribute("In", first.get());
    auto* secondInput = new QVAttribute("In", second.get());
    firstInput->setPortType(QVBaseAttribute::kInputPort, true);
    secondInput->setPortType(QVBaseAttribute::kInputPort, true);

    observer->getRedirectPort()->connect(firstInput);
    observer->getRedirectPort()->connect(secondInput);
    EXPECT_EQ(observer->getRedirectPort()->connectedAttributes(), std::vector<QVBaseAttribute*>{secondInput});
    EXPECT_TRUE(firstInput->connectedAttributes().empty());
}

// --- Group and instance ---

TEST_F(ControlObjectModels, GroupCountsItsPlacedCharacters) {
    // characterCount counts only QVModelObjectAssetCharacter children: two characters and a unit
    // give 2, erasing one character gives 1, and removeAllChildren brings it to 0. The count
    // therefore follows both eraseChild and removeAllChildren.
    auto group = std::static_pointer_cast<QVModelObjectGroup>(QVModelObjectGroup::create());
    auto hero = QVModelObjectAssetCharacter::create();
    group->appendChild(hero);
    group->appendChild(QVModelObjectAssetCharacter::create());
    group->appendChild(QVModelObjectAssetUnit::create());
    EXPECT_EQ(group->characterCount(), 2);
    group->eraseChild(hero);
    EXPECT_EQ(group->characterCount(), 1);
    group->removeAllChildren(0);
    EXPECT_EQ(group->characterCount(), 0);
}

// A new instance has no target, so referencedObject is null, yet it still counts as an object
// kind.
TEST_F(ControlObjectModels, InstanceWithoutTargetRepeatsNothing) {
    auto instance = std::static_pointer_cast<QVModelObjectInstance>(QVModelObjectInstance::create());
    EXPECT_EQ(instance->referencedObject(), nullptr);
    EXPECT_TRUE(instance->isKindOf(QVModelObject::staticTypeId()));
}

// --- Unlocker ---

class Unlocker : public ControlObjectModels {
protected:
    // The destination callbacks are cleared and the UserDefault and Director singletons destroyed
    // before the base TearDown runs. Otherwise they would carry one test's destinations and saved
    // defaults into the next.
    void TearDown() override {
        QVBaseModelObjectUnlocker::setDestinations({});
        engine::UserDefault::destroyInstance();
        engine::Director::destroyInstance();
        ControlObjectModels::TearDown();
    }

    // Builds an unlocker with the given unlock type and object text; it is not added to the
    // controller.
    std::shared_ptr<QVModelObjectUnlocker> unlocker(const std::string& type, const std::string& object) {
        auto model = std::static_pointer_cast<QVModelObjectUnlocker>(QVModelObjectUnlocker::create());
        model->unlockType()->setValue(type);
        model->object()->setValue(object);
        return model;
    }

    // Builds a lock button that targets a scene destination with the given scene text. It is
    // registered with the shared controller, passing -1, so the section rules below can see it.
    std::shared_ptr<QVModelObjectLockButton> lockButton(const std::string& name, const std::string& scene) {
        auto button = std::static_pointer_cast<QVModelObjectLockButton>(QVModelObjectLockButton::create());
        button->setName(name);
        button->destination()->setValue("kSceneDestination");
        button->scene()->setValue(scene);
        QVModelController::shared()->addModel(button, -1);
        return button;
    }

    // The temporary directory serves as the data home without becoming the working directory, so
    // each test writes its data under a new directory.
    TempDirectory home{{.enter = false, .asDataHome = true}};
};

// With type kButtonUnlock, the object text is taken as the name of the item to unlock, and
// lockStateOf then reads kUnlocked for it.
TEST_F(Unlocker, ButtonRuleUnlocksTheNamedItem) {
    unlocker("kButtonUnlock", "Unlocker Item A")->unlockButtons();
    EXPECT_EQ(lockStateOf("Unlocker Item A"), QVLockStateTable::kUnlocked);
}

// A character type and an empty object each leave the lock table with the same number of entries.
// Comparing the count rather than one name also catches an entry added under an unexpected name.
TEST_F(Unlocker, ButtonRuleNeedsItsTypeAndAnObject) {
    const std::size_t entries = QVLockStateTable::shared().entries().size();
    unlocker("kCharacterUnlock", "Unlocker Item B")->unlockButtons();
    unlocker("kButtonUnlock", "")->unlockButtons();
    EXPECT_EQ(QVLockStateTable::shared().entries().size(), entries);
}

// kUnlockCurrent unlocks the buttons of the current section. With no destination callbacks
// installed, the current section is taken as 0, so the button for scene "0" unlocks and the one
// for "5" stays locked.
TEST_F(Unlocker, WithoutADestinationTheCurrentSectionIsSectionZero) {
    lockButton("Unlocker Zero", "0");
    lockButton("Unlocker Five", "5");
    unlocker("kButtonUnlock", "kUnlockCurrent")->unlockButtons();
    EXPECT_EQ(lockStateOf("Unlocker Zero"), QVLockStateTable::kUnlocked);
    EXPECT_EQ(lockStateOf("Unlocker Five"), QVLockStateTable::kLocked);
}

TEST_F(Unlocker, NextUnlocksTheButtonsOfTheFollowingSection) {
    lockButton("Unlocker Next Five", "5");
    auto other = lockButton("Unlocker Next World", "6");
    other->destination()->setValue("kWorldDestination");
    lockButton("Unlocker Next Six", "6");
    // The first callback reports 5 as the current section; the second maps 5 to the next section,
    // 6, and any other id to 0.
    QVBaseModelObjectUnlocker::setDestinations(
        {[] { return 5; }, [](std::int32_t id) { return id == 5 ? 6 : 0; }});
    // kUnlockNext unlocks only buttons with a scene destination and scene "6". The
    // world-destination button with scene "6" stays locked, and so does the scene-5 button.
    unlocker("kButtonUnlock", "kUnlockNext")->unlockButtons();
    EXPECT_EQ(lockStateOf("Unlocker Next Six"), QVLockStateTable::kUnlocked);
    EXPECT_EQ(lockStateOf("Unlocker Next Five"), QVLockStateTable::kLocked);
    EXPECT_EQ(lockStateOf("Unlocker Next World"), QVLockStateTable::kLocked);
}

// Three characters are added in the order Knight, Archer, Knight. unlockCharacters calls the
// callback with the position of each character whose name matches, so the result is 0 and 2,
// skipping the Archer at 1.
TEST_F(Unlocker, CharacterRuleUnlocksEveryCharacterOfThatName) {
    for (const char* name : {"Knight", "Archer", "Knight"}) {
        auto character = QVModelAssetCharacter::create();
        character->setName(name);
        QVModelController::shared()->addModel(character, -1);
    }
    std::vector<std::uint32_t> unlocked;
    unlocker("kCharacterUnlock", "Knight")->unlockCharacters([&](std::uint32_t index) { unlocked.push_back(index); });
    EXPECT_EQ(unlocked, (std::vector<std::uint32_t>{0, 2}));
}

// kUnlockNext names no character, and a button-type rule does not unlock characters even when the
// name matches one, so the callback is never called.
TEST_F(Unlocker, CharacterRuleNamingNoCharacterUnlocksNothing) {
    auto character = QVModelAssetCharacter::create();
    character->setName("Knight");
    QVModelController::shared()->addModel(character, -1);
    bool called = false;
    unlocker("kCharacterUnlock", "kUnlockNext")->unlockCharacters([&](std::uint32_t) { called = true; });
    unlocker("kButtonUnlock", "Knight")->unlockCharacters([&](std::uint32_t) { called = true; });
    EXPECT_FALSE(called);
}

// The content size is fixed at 60 for the accelerometer, even at time 3, and for the event
// observer and the unlocker.
TEST_F(ControlObjectModels, ControlContentSizes) {
    // The lambda casts each fresh model to QVModelObject so that getContentSizeAt can be called
    // through the shared base.
    auto object = [](std::shared_ptr<QVModel> model) { return std::static_pointer_cast<QVModelObject>(model); };
    EXPECT_FLOAT_EQ(object(QVModelObjectAccelerometer::create())->getContentSizeAt(3.0f).width, 60.0f);
    EXPECT_FLOAT_EQ(object(QVModelObjectEventObserver::create())->getContentSizeAt(0.0f).height, 60.0f);
    EXPECT_FLOAT_EQ(object(QVModelObjectUnlocker::create())->getContentSizeAt(0.0f).width, 60.0f);
    // Without an image the manipulator keeps the object's 100 by 100.
    EXPECT_FLOAT_EQ(object(QVModelObjectManipulator::create())->getContentSizeAt(0.0f).width, 100.0f);
}

// With no target, the instance has no image, no spawner, spawn rate 0 and no collision shape.
// After setModel on its reference, it reports the unit as its target and takes the spawner flag
// and spawn rate from it.
TEST_F(ControlObjectModels, InstanceAnswersForTheObjectItRepeats) {
    auto instance = std::static_pointer_cast<QVModelObjectInstance>(QVModelObjectInstance::create());
    EXPECT_EQ(instance->getImage(), nullptr);
    EXPECT_FALSE(instance->hasSpawner());
    EXPECT_FLOAT_EQ(instance->getSpawnRate(), 0.0f);
    EXPECT_EQ(instance->getCollisionShape(), nullptr);

    auto unit = std::static_pointer_cast<QVModelObjectAsset>(QVModelObjectAssetUnit::create());
    instance->reference()->setModel(unit);
    EXPECT_EQ(instance->referencedObject(), unit);
    EXPECT_EQ(instance->hasSpawner(), unit->hasSpawner());
    EXPECT_FLOAT_EQ(instance->getSpawnRate(), unit->getSpawnRate());
}
