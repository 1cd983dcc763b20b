/*
 * Tests the general-settings model, a process-wide instance reached through shared(), dropped by
 * release() and replaced by renew(). That instance stays registered with the controller and is
 * made again on demand. Other tests fix the record layout: attribute order and types, constructed
 * values, key bindings and gameplay defaults. The record path is pack into a QVMessagePackMap,
 * pass it through throughBuffer, then unpack into a renewed instance. That path needs a key table
 * naming every key involved, installed by installSettingsKeys or installKeys. Further tests cover
 * the Last ID attribute, platform-specific values, and how unpack treats missing or malformed
 * fields.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <memory>
#include <thread>

#include "ModelTestSupport.h"
#include "model/QVAttributeString.h"
#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeKey.h"
#include "model/attributes/QVAttributeUInt.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/QVModelSdk.h"
#include "support/ControllerTest.h"

namespace {

// Empty fixture; the controller and the record and key helpers come from ControllerTest and the
// support header.
class ModelGeneralSettings : public ControllerTest {};

}  // namespace

// Repeated shared() calls return the same instance. createModel by class name also returns that
// instance rather than building a new one. The instance is registered, has an empty name, and
// sharedPtr gives back the same pointer.
TEST_F(ModelGeneralSettings, ThereIsOneSharedRegisteredInstance) {
    std::shared_ptr<QVModelGeneralSettings> first = QVModelGeneralSettings::shared();
    EXPECT_EQ(QVModelGeneralSettings::shared(), first);
    EXPECT_EQ(controller->createModel("QVModelGeneralSettings"), first);
    EXPECT_TRUE(registered(first));
    EXPECT_EQ(first->name(), "");
    EXPECT_EQ(first->sharedPtr(), first);
}

// release() unregisters the current instance. The next shared() makes a fresh model with a new id
// and registers it.
TEST_F(ModelGeneralSettings, ReleaseLetsTheNextCallMakeANewModel) {
    std::shared_ptr<QVModelGeneralSettings> first = QVModelGeneralSettings::shared();
    QVModelGeneralSettings::release();
    EXPECT_FALSE(registered(first));
    std::shared_ptr<QVModelGeneralSettings> second = QVModelGeneralSettings::shared();
    EXPECT_NE(second, first);
    EXPECT_NE(second->id(), first->id());
    EXPECT_TRUE(registered(second));
}

// After clean, nothing keeps the instance alive, so the singleton slot no longer holds a strong
// reference to it either.
TEST_F(ModelGeneralSettings, CleaningTheControllerDropsTheInstance) {
    std::weak_ptr<QVModelGeneralSettings> watched = QVModelGeneralSettings::shared();
    controller->clean();
    EXPECT_TRUE(watched.expired());
}

// renew returns a new registered instance, which shared() then returns, and unregisters the old
// one.
TEST_F(ModelGeneralSettings, RenewReplacesTheInstanceInOneStep) {
    std::shared_ptr<QVModelGeneralSettings> first = QVModelGeneralSettings::shared();
    std::shared_ptr<QVModelGeneralSettings> second = QVModelGeneralSettings::renew();
    EXPECT_NE(second, first);
    EXPECT_EQ(QVModelGeneralSettings::shared(), second);
    EXPECT_FALSE(registered(first));
    EXPECT_TRUE(registered(second));
}

// clone returns the shared instance itself for both flag combinations tried, so copying never
// yields a second settings model.
TEST_F(ModelGeneralSettings, CloneIsTheSharedInstance) {
    std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
    EXPECT_EQ(settings->clone(true, true), settings);
    EXPECT_EQ(settings->clone(false, false), settings);
}

// The type id of QVBaseModelGeneralSettings is not among the kinds it reports, though the class
// and QVModel are.
TEST_F(ModelGeneralSettings, IsAKindOfOnlyItselfAndTheModelBase) {
    std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
    EXPECT_STREQ(settings->className(), "QVModelGeneralSettings");
    EXPECT_TRUE(settings->isKindOf(QVModelGeneralSettings::staticTypeId()));
    EXPECT_TRUE(settings->isKindOf(QVModel::staticTypeId()));
    EXPECT_FALSE(settings->isKindOf(qvTypeIdOf<QVBaseModelGeneralSettings>()));
}

// appendChild given the settings instance leaves the parent's children empty.
TEST_F(ModelGeneralSettings, IsNeverAChild) {
    std::shared_ptr<QVModel> parent = controller->createModel("QVModelObject");
    parent->appendChild(QVModelGeneralSettings::shared());
    EXPECT_TRUE(parent->children().empty());
}

// A reader thread calls shared() nonstop while the main thread runs 2000 rounds, alternating renew
// with release followed by shared. Every read must give a non-null model with a class name, and at
// the end exactly one settings model is registered.
TEST_F(ModelGeneralSettings, ReplacingOnOneThreadWhileAnotherAsksIsSafe) {
    std::atomic<bool> done{false};
    std::atomic<int> missing{0};
    std::thread reader([&] {
        while (!done) {
            std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
            if (!settings || settings->className() == nullptr) ++missing;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        if (i % 2) {
            QVModelGeneralSettings::renew();
        } else {
            QVModelGeneralSettings::release();
            QVModelGeneralSettings::shared();
        }
    }
    done = true;
    reader.join();
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(controller->getModels<QVModelGeneralSettings>().size(), 1u);
}

// Adding a model with id 500 raises the counter, so the next created model gets 501.
TEST_F(ModelGeneralSettings, TheIdCounterNeverFallsBelowARegisteredId) {
    std::shared_ptr<QVModel> loaded = controller->createModel("QVModelObject");
    loaded->setId(500);
    controller->addModel(loaded);
    EXPECT_EQ(controller->createModel("QVModelObject")->id(), 501u);
}

namespace {

// Installs a key table holding every name the settings can write.
void installSettingsKeys(const QVModelGeneralSettings& settings) {
    // registerKeys adds each key name the settings may write to the registered set, which the loop
    // below reads.
    settings.registerKeys();
    QVKeyTable table;
    // Names are numbered in set iteration order. Each takes the table's size before its insertion,
    // so the first name gets 0, the second 1, and so on.
    for (const std::string& name : registeredKeyNames()) table.emplace(name, static_cast<std::uint32_t>(table.size()));
    installKeyTable(table);
}

// The settings written into a record and read back into a fresh shared instance.
std::shared_ptr<QVModelGeneralSettings> throughRecord(const QVModelGeneralSettings& settings,
                                                      msgpack::object_handle& keep) {
    // The zone holds the memory of written. The caller's keep holds the buffer that read points
    // into, so that data outlives this call.
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    settings.pack(written);
    QVMessagePackMap read = throughBuffer(written, keep);
    // renew gives a fresh instance, so the checked values can only have come through the record.
    std::shared_ptr<QVModelGeneralSettings> loaded = QVModelGeneralSettings::renew();
    loaded->unpack(read);
    return loaded;
}

}  // namespace

// attributeAt follows this list, which is the order in which attributes are held and written. The
// ASSERT on the count stops the loop from indexing past the end.
TEST_F(ModelGeneralSettings, AttributesComeInRecordOrderWithTheirConstructedValues) {
    std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
    const struct {
        const char* name;
        const char* className;
    } expected[] = {
        {"Name", "QVAttributeString"},
        {"ZR Version", "QVAttributeString"},
        {"Last ID", "QVAttributeUInt"},
        {"Orientation", "QVAttributeOrientation"},
        {"Edge 0", "QVAttributeFrameEdgeState"},
        {"Edge 1", "QVAttributeFrameEdgeState"},
        {"Edge 2", "QVAttributeFrameEdgeState"},
        {"Edge 3", "QVAttributeFrameEdgeState"},
        {"Screen Adjustment", "QVAttributeScreenAdjustment"},
        {"Game Angle Direction", "QVAttributeFloat"},
        {"Use Encryption", "QVAttributeBool"},
        {"Scenes Randomized", "QVAttributeBool"},
        {"Object Frame", "QVAttributeRect"},
        {"Design Size", "QVAttributeSize"},
        {"Score Type", "QVAttributeString"},
        {"Share Screen", "QVAttributeString"},
        {"Version Number", "QVAttributeString"},
        {"Application Name", "QVAttributeString"},
        {"Comments", "QVAttributeString"},
        {"Reset text", "QVAttributeString"},
        {"Not Enough Currency Text", "QVAttributeString"},
        {"Build Date", "QVAttributeString"},
        {"User ID", "QVAttributeString"},
        {"Icon", "QVAttributeSprite"},
        {"Move Up Key", "QVAttributeKey"},
        {"Move Down Key", "QVAttributeKey"},
        {"Move Left Key", "QVAttributeKey"},
        {"Move Right Key", "QVAttributeKey"},
        {"Motor CW Key", "QVAttributeKey"},
        {"Motor CCW Key", "QVAttributeKey"},
        {"Rotate Left Key", "QVAttributeKey"},
        {"Rotate Right Key", "QVAttributeKey"},
        {"Shoot Key", "QVAttributeKey"},
        {"Jump Key", "QVAttributeKey"},
        {"Network Order", "QVAttributeString"},
        {"Fullscreen", "QVAttributeBool"},
    };
    ASSERT_EQ(settings->attributeCount(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(settings->attributeAt(i)->name(), expected[i].name);
        EXPECT_STREQ(settings->attributeAt(i)->className(), expected[i].className) << expected[i].name;
    }
}

// Values a newly made instance holds before any record is read: Last ID accepts up to 4294967295,
// the Icon sprite is empty and excluded from the atlas, and platformValues starts empty.
TEST_F(ModelGeneralSettings, ConstructedValues) {
    std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
    EXPECT_EQ(settings->zrVersion(), "");
    EXPECT_EQ(settings->lastId(), 0u);
    EXPECT_EQ(settings->orientation(), 0);
    EXPECT_EQ(settings->screenAdjustment(), 3);
    EXPECT_EQ(settings->gameAngleDirection(), 0.0f);
    EXPECT_FALSE(settings->fullscreen());
    EXPECT_EQ(settings->designSize().width, 640.0f);
    EXPECT_EQ(settings->designSize().height, 1136.0f);
    EXPECT_EQ(settings->scoreType(), "Distance");
    EXPECT_EQ(settings->shareScreen(), "Game Field Screen");
    EXPECT_EQ(settings->applicationName(), "Untitled");
    EXPECT_EQ(settings->resetText(),
              "PLEASE NOTE:  You are about to reset all your game progress and start completely over.  Are you sure "
              "you want to do that?");
    EXPECT_EQ(settings->notEnoughCurrencyText(), "Sorry, you don't have enough currency!");
    EXPECT_EQ(settings->userId(), "");
    // These attributes have no dedicated getter, so they are reached by name.
    EXPECT_EQ(settings->attributeAsString("Version Number")->value(), "1.0");
    EXPECT_EQ(settings->attributeAsString("Comments")->value(), "add comments here");
    EXPECT_FALSE(settings->attributeAs<QVAttributeBool>("Use Encryption")->value());
    EXPECT_TRUE(settings->attributeAs<QVAttributeBool>("Scenes Randomized")->value());
    EXPECT_TRUE(settings->attributeAs<QVAttributeSprite>("Icon")->excludedFromAtlasState());
    EXPECT_EQ(settings->attributeAs<QVAttributeSprite>("Icon")->sprite(), nullptr);
    EXPECT_EQ(settings->attributeAs<QVAttributeUInt>("Last ID")->maximum(), 4294967295u);
    EXPECT_TRUE(settings->platformValues().empty());
}

// Each key attribute starts at the listed value and has a minimum equal to the int32 minimum.
TEST_F(ModelGeneralSettings, KeyBindings) {
    std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
    const std::pair<const char*, std::int32_t> keys[] = {
        {"Move Up Key", 0x01000013}, {"Move Down Key", 0x01000015}, {"Move Left Key", 0x01000012},
        {"Move Right Key", 0x01000014}, {"Motor CW Key", 0x58}, {"Motor CCW Key", 0x5A},
        {"Rotate Left Key", 0x2C}, {"Rotate Right Key", 0x2E}, {"Shoot Key", 0x20}, {"Jump Key", 0x4A},
    };
    for (const auto& [name, value] : keys) {
        const QVAttributeKey* key = settings->attributeAs<QVAttributeKey>(name);
        ASSERT_NE(key, nullptr) << name;
        EXPECT_EQ(key->value(), value) << name;
        EXPECT_EQ(key->minimum(), std::numeric_limits<std::int32_t>::min());
    }
}

TEST_F(ModelGeneralSettings, GameplayDefaults) {
    // The fixed vectors and scalars a new instance reports through gameplayDefaults.
    const QVBaseModelGeneralSettings::GameplayDefaults& defaults = QVModelGeneralSettings::shared()->gameplayDefaults();
    EXPECT_EQ(defaults.gravity, engine::Vec2(0.0f, -50.0f));
    EXPECT_EQ(defaults.upForce, engine::Vec2(0.0f, 5.0f));
    EXPECT_EQ(defaults.characterFriction, engine::Vec2(0.8f, 1.0f));
    EXPECT_EQ(defaults.upForceDuration, 0.25f);
    EXPECT_EQ(defaults.velocityDamping, 1.0f);
    EXPECT_EQ(defaults.gameSpeedMax, 10.0f);
    EXPECT_TRUE(defaults.unnamedFlag2);
    EXPECT_FALSE(defaults.fixedRotation);
}

// Setting the design size to its current 640 by 1136 notifies no one. A different size sends
// exactly one event naming Design Size to the added consumer, which is removed before it leaves
// scope.
TEST_F(ModelGeneralSettings, SettingTheDesignSizeTellsTheOwnerOfARealChange) {
    std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
    RecordingConsumer consumer;
    settings->addConsumer(&consumer);
    settings->setDesignSize(640.0f, 1136.0f);
    EXPECT_TRUE(consumer.events.empty());
    settings->setDesignSize(320.0f, 480.0f);
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"attribute Design Size 0"}));
    settings->removeConsumer(&consumer);
}

// A size of 0 by 0 is read back as 640 by 1136. 320 by 480 and 0 by 480 come back as written, so
// the fallback needs both sides to be zero.
TEST_F(ModelGeneralSettings, AZeroDesignSizeIsReadAsThePortraitDefault) {
    const struct {
        float width, height, expectedWidth, expectedHeight;
    } cases[] = {{0, 0, 640, 1136}, {320, 480, 320, 480}, {0, 480, 0, 480}};
    for (const auto& c : cases) {
        std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::renew();
        settings->setDesignSize(c.width, c.height);
        installSettingsKeys(*settings);
        // keep lives inside the loop, so each case's buffer stays valid until that case's checks
        // end.
        msgpack::object_handle keep;
        std::shared_ptr<QVModelGeneralSettings> loaded = throughRecord(*settings, keep);
        EXPECT_EQ(loaded->designSize().width, c.expectedWidth);
        EXPECT_EQ(loaded->designSize().height, c.expectedHeight);
    }
}

// Unpacking a record whose Last ID is 500 moves the id counter, so the next created model takes
// 501.
TEST_F(ModelGeneralSettings, LastIdSetsTheIdCounter) {
    std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
    settings->attributeAs<QVAttributeUInt>("Last ID")->setValue(500);
    installSettingsKeys(*settings);
    msgpack::object_handle keep;
    throughRecord(*settings, keep);
    EXPECT_EQ(controller->createModel("QVModelObject")->id(), 501u);
}

// A record carrying only id 3 gives the instance that id but does not lower the counter. A model
// already registered with 700 keeps the next id at 701.
TEST_F(ModelGeneralSettings, ARecordWithoutLastIdKeepsTheCounterAboveRegisteredIds) {
    std::shared_ptr<QVModel> loaded = controller->createModel("QVModelObject");
    loaded->setId(700);
    controller->addModel(loaded);
    std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
    // The key table is set to exactly these names, enough for unpack to resolve every key this
    // record holds.
    installKeys({"id", "Class Name", "value", "User ID"});
    msgpack::zone zone;
    QVMessagePackMap record(zone);
    record.setUInt("id", 3);
    settings->unpack(record);
    EXPECT_EQ(settings->id(), 3u);
    EXPECT_EQ(controller->createModel("QVModelObject")->id(), 701u);
}

// platformSpecificValues maps each platform name to a map of texts. platformSpecificValue gives
// the text when both names are present, an empty string for a known platform lacking that key, and
// nullopt for an unknown platform.
TEST_F(ModelGeneralSettings, PlatformValuesTravelThroughTheRecord) {
    std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
    installKeys({"id", "Class Name", "value", "User ID", "platformSpecificValues", "Android", "Windows", "AppKey",
                 "Banner"});
    msgpack::zone zone;
    QVMessagePackMap windows(zone), android(zone), platforms(zone), record(zone);
    windows.setString("AppKey", "w-1");
    windows.setString("Banner", "top");
    android.setString("AppKey", "a-1");
    platforms.setMap("Windows", windows);
    platforms.setMap("Android", android);
    record.setUInt("id", 1);
    record.setMap("platformSpecificValues", platforms);
    msgpack::object_handle keep;
    // The record goes through throughBuffer first so unpack reads it as it would arrive from a
    // stored buffer.
    settings->unpack(throughBuffer(record, keep));

    EXPECT_EQ(settings->platformSpecificValue("Windows", "Banner"), "top");
    EXPECT_EQ(settings->platformSpecificValue("Android", "AppKey"), "a-1");
    EXPECT_EQ(settings->platformSpecificValue("Android", "Banner"), "");
    EXPECT_EQ(settings->platformSpecificValue("iOS", "AppKey"), std::nullopt);

    // registerKeys adds every platform and text name that was read, alongside the fixed names.
    settings->registerKeys();
    for (const char* name : {"platformSpecificValues", "Android", "Windows", "AppKey", "Banner"})
        EXPECT_TRUE(registeredKeyNames().count(name)) << name;
}

// An empty platformSpecificValues map leaves the stored values as they were. A non-empty one
// replaces the whole set, so after the Android record the Windows entry is gone.
TEST_F(ModelGeneralSettings, AnEmptyPlatformMapKeepsTheValuesAndAFullOneReplacesThem) {
    std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
    installKeys({"id", "Class Name", "value", "User ID", "platformSpecificValues", "Android", "Windows", "AppKey"});
    msgpack::zone zone;
    // With a null platform the record carries an empty platforms map; otherwise it carries one
    // platform whose AppKey text is the platform's own name.
    auto recordWith = [&](const char* platform) {
        QVMessagePackMap texts(zone), platforms(zone), record(zone);
        if (platform) {
            texts.setString("AppKey", platform);
            platforms.setMap(platform, texts);
        }
        record.setMap("platformSpecificValues", platforms);
        return record;
    };
    msgpack::object_handle keep;
    settings->unpack(throughBuffer(recordWith("Windows"), keep));
    settings->unpack(throughBuffer(recordWith(nullptr), keep));
    EXPECT_EQ(settings->platformSpecificValue("Windows", "AppKey"), "Windows");
    settings->unpack(throughBuffer(recordWith("Android"), keep));
    EXPECT_EQ(settings->platformSpecificValue("Windows", "AppKey"), std::nullopt);
    EXPECT_EQ(settings->platformSpecificValue("Android", "AppKey"), "Android");
}

// Three malformed records are tried against a value read earlier. A platform value that is not a
// map and a text that is not a string each make unpack throw msgpack::type_error. A key id the
// table cannot name throws out_of_range. The Windows AppKey read earlier survives all three as
// w-1.
TEST_F(ModelGeneralSettings, MalformedPlatformValuesRaiseAndKeepTheOldValues) {
    std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
    installKeys({"id", "Class Name", "value", "User ID", "platformSpecificValues", "Windows", "AppKey"});
    msgpack::zone zone;
    QVMessagePackMap texts(zone), platforms(zone), good(zone);
    texts.setString("AppKey", "w-1");
    platforms.setMap("Windows", texts);
    good.setMap("platformSpecificValues", platforms);
    msgpack::object_handle keep;
    settings->unpack(throughBuffer(good, keep));

    QVMessagePackMap notAMap(zone), badText(zone), unknownKey(zone);
    QVMessagePackMap numberPlatforms(zone), numberTexts(zone), unknownPlatforms(zone);
    numberPlatforms.setInt("Windows", 3);
    notAMap.setMap("platformSpecificValues", numberPlatforms);
    numberTexts.setInt("AppKey", 3);
    QVMessagePackMap platformsWithNumber(zone);
    platformsWithNumber.setMap("Windows", numberTexts);
    badText.setMap("platformSpecificValues", platformsWithNumber);
    EXPECT_THROW(settings->unpack(throughBuffer(notAMap, keep)), msgpack::type_error);
    EXPECT_THROW(settings->unpack(throughBuffer(badText, keep)), msgpack::type_error);

    // A key id the table does not name.
    installKeys({"id", "Class Name", "value", "User ID", "platformSpecificValues", "Windows", "AppKey", "Gone"});
    QVMessagePackMap goneTexts(zone);
    goneTexts.setString("Gone", "x");
    unknownPlatforms.setMap("Windows", goneTexts);
    unknownKey.setMap("platformSpecificValues", unknownPlatforms);
    // The record is packed while the table still names Gone. The table is then reinstalled without
    // it, so reading the record meets a key id the table cannot resolve.
    QVMessagePackMap read = throughBuffer(unknownKey, keep);
    installKeys({"id", "Class Name", "value", "User ID", "platformSpecificValues", "Windows", "AppKey"});
    EXPECT_THROW(settings->unpack(read), std::out_of_range);
    EXPECT_EQ(settings->platformSpecificValue("Windows", "AppKey"), "w-1");
}

// Values changed from their defaults, across several attribute types, come back equal after pack,
// buffer and unpack into a renewed instance. The id is carried too, and Landscape reads back as
// orientation 1.
TEST_F(ModelGeneralSettings, ARecordRoundTripKeepsEveryValue) {
    std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
    settings->attributeAsString("Application Name")->setValue("Runner");
    settings->attributeAs<QVAttributeKey>("Jump Key")->setValue(0x4B);
    settings->attributeAs<QVBaseModelGeneralSettings::QVAttributeOrientation>("Orientation")
        ->setValue(QVBaseModelGeneralSettings::Landscape);
    settings->attributeAs<QVAttributeBool>("Fullscreen")->setValue(true);
    installSettingsKeys(*settings);
    msgpack::object_handle keep;
    std::shared_ptr<QVModelGeneralSettings> loaded = throughRecord(*settings, keep);
    EXPECT_NE(loaded, settings);
    EXPECT_EQ(loaded->id(), settings->id());
    EXPECT_EQ(loaded->applicationName(), "Runner");
    EXPECT_EQ(loaded->attributeAs<QVAttributeKey>("Jump Key")->value(), 0x4B);
    EXPECT_EQ(loaded->orientation(), 1);
    EXPECT_TRUE(loaded->fullscreen());
}

// findSdk returns the first child whose Platform, GroupId and SdkId all match in full. The
// duplicate after first is never returned, On does not match One, the prefix O finds nothing, and
// a different platform finds nothing.
TEST_F(ModelGeneralSettings, FindsTheFirstMatchingSdkChild) {
    std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
    auto sdk = [&](const char* platform, const char* group, const char* id) {
        std::shared_ptr<QVModel> made = controller->createModel("QVModelSdk");
        const std::pair<const char*, const char*> texts[] = {{"Platform", platform}, {"GroupId", group}, {"SdkId", id}};
        for (const auto& [name, value] : texts) made->attributeAsString(name)->setValue(value);
        settings->appendChild(made);
        return made;
    };
    // A plain object child sits ahead of the SDK children; findSdk still finds the SDK children
    // behind it.
    settings->appendChild(controller->createModel("QVModelObject"));
    std::shared_ptr<QVModel> first = sdk("Windows", "Ads", "One");
    sdk("Windows", "Ads", "One");
    std::shared_ptr<QVModel> other = sdk("Windows", "Ads", "On");
    EXPECT_EQ(settings->findSdk("Windows", "Ads", "One"), first);
    EXPECT_EQ(settings->findSdk("Windows", "Ads", "On"), other);
    EXPECT_EQ(settings->findSdk("Windows", "Ads", "O"), nullptr);
    EXPECT_EQ(settings->findSdk("Android", "Ads", "One"), nullptr);
}

// pack writes platformSpecificValues as a map even when there are no values, here with size 0.
TEST_F(ModelGeneralSettings, PlatformValuesAreWrittenEvenWhenThereAreNone) {
    std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
    installSettingsKeys(*settings);
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    settings->pack(written);
    // find returns null for a missing key, so the ASSERT stops the test before the dereferences
    // below.
    const msgpack::object* platforms = written.find("platformSpecificValues");
    ASSERT_NE(platforms, nullptr);
    EXPECT_EQ(platforms->type, msgpack::type::MAP);
    EXPECT_EQ(platforms->via.map.size, 0u);
}
