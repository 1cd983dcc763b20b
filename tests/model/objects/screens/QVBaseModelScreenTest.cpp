/*
 * Tests for the plain screen model: attribute order and defaults, navigation ports restored from
 * the "navAttrs" record, what becomes of a dropped port, malformed records raising
 * msgpack::type_error, record round trips, music reference tracking, registering screens by key,
 * finding the screen that holds a model, the start screen whose load port leads out, and when a
 * banner ad is shown. readWithNavigation writes a map holding only "navAttrs", passes it through a
 * buffer and unpacks it into a new screen. The fixture's zone keeps navigation objects built in a
 * test alive across that call.
 */
#include <gtest/gtest.h>

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVModelObject.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/objects/screens/QVModelScreenStart.h"
#include "model/objects/screens/ScreenTestSupport.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/media/QVModelSound.h"
#include "support/ControllerTest.h"
#include "support/LogCapture.h"

namespace {

class Screen : public ControllerTest {
protected:
    static std::shared_ptr<QVModelScreen> makeScreen(const std::string& key = "") {
        auto screen = std::static_pointer_cast<QVModelScreen>(QVModelScreen::create());
        // The key defaults to empty when a test gives none.
        screen->keyAttribute()->setValue(key, true);
        return screen;
    }

    // A screen whose attributes record holds the given "navAttrs" object.
    std::shared_ptr<QVModelScreen> readWithNavigation(const msgpack::object& navigation) {
        auto screen = makeScreen();
        installKeysFor(*screen);
        msgpack::zone zone;
        QVMessagePackMap written(zone);
        written.setObject("navAttrs", navigation);
        msgpack::object_handle keep;
        QVMessagePackMap read = throughBuffer(written, keep);
        screen->unpack(read);
        return screen;
    }

    // Shared by the fixture so msgpack objects a test builds in it outlive readWithNavigation.
    msgpack::zone zone;
};

using BannerDecision = Screen;

// The argument of shouldShowBanner says whether ads have been removed; these names make each call
// read as the case it tests.
constexpr bool kAdsShown = false;
constexpr bool kAdsRemoved = true;

}  // namespace

TEST_F(Screen, HasItsAttributesInRecordOrderWithTheirDefaults) {
    auto screen = makeScreen();
    EXPECT_EQ(attributeNames(*screen),
              (std::vector<std::string>{"Name", "Load", "Key", "Banner Ad", "Enable Banner Ad", "Interstitial Ad",
                                        "Enable Interstitial Ad", "Banner Ad Freq.", "Interstitial Ad Freq.",
                                        "Music", "Loop Music", "Stop BGM on Death", "Background Scene",
                                        "Idle Animation Loop", "Open Animation Frames", "Idle Animation Frames",
                                        "Close Animation Frames", "Muted"}));
    EXPECT_EQ(screen->loadPort()->connectionType(), QVBaseAttribute::kInputPort);
    EXPECT_TRUE(screen->loopMusicAttribute()->value());
    // The defaults are 40 open frames, 40 idle frames and no close frames, with both ad
    // frequencies at 1.
    EXPECT_EQ(screen->getOpenAnimationFrames(), 40);
    EXPECT_EQ(screen->getIdleAnimationFrames(), 40);
    EXPECT_EQ(screen->getCloseAnimationFrames(), 0);
    EXPECT_EQ(screen->getBannerAdFrequency(), 1);
    EXPECT_EQ(screen->getInterstitialAdFrequency(), 1);
}

TEST_F(Screen, StoredNavigationPortsComeBackAsSingleLinkOutputs) {
    auto target = makeRegistered<QVModelScreen>();
    target->setId(21);
    // Id 21 maps to a name that already has the prefix, and id 33 to "Key", the name of an
    // existing attribute.
    msgpack::object navigation(std::map<std::uint32_t, std::string>{{21, "qv-nav_Play"}, {33, "Key"}}, zone);
    auto screen = readWithNavigation(navigation);

    QVBaseAttribute* port = screen->navigationPortFor(target.get());
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->name(), "qv-nav_Play");
    EXPECT_EQ(port->connectionType(), QVBaseAttribute::kOutputPort);
    // Restored navigation ports are outputs taking one connection.
    EXPECT_FALSE(port->multipleConnections());
    // A name the screen has already is reused as it is.
    EXPECT_EQ(screen->navigationPorts().entries().at(33), screen->keyAttribute());
    // Reusing the key attribute as a navigation entry does not turn it into a port.
    EXPECT_EQ(screen->keyAttribute()->connectionType(), QVBaseAttribute::kNoPort);

    // And the ports are written back under the same ids.
    auto again = throughAttributesRecord(*screen);
    EXPECT_EQ(again->navigationPortFor(target.get())->name(), "qv-nav_Play");
}

TEST_F(Screen, ANavigationPortTheScreenDroppedLeadsNowhere) {
    auto target = makeRegistered<QVModelScreen>();
    target->setId(21);
    msgpack::object navigation(std::map<std::uint32_t, std::string>{{21, "qv-nav_Play"}}, zone);
    auto screen = readWithNavigation(navigation);
    // After removeAttribute the test owns the removed attribute and frees it through dropped.
    std::unique_ptr<QVBaseAttribute> dropped(screen->attribute("qv-nav_Play"));
    screen->removeAttribute(dropped.get());
    EXPECT_EQ(screen->navigationPortFor(target.get()), nullptr);
    auto again = throughAttributesRecord(*screen);
    // An entry whose port is gone is not written, so the record read back has no navigation
    // entries.
    EXPECT_TRUE(again->navigationPorts().entries().empty());
}

TEST_F(Screen, AMalformedNavigationRecordIsATypeError) {
    // A list where a map is expected, and a map holding numbers where names are expected, both
    // throw type_error out of readWithNavigation.
    msgpack::object notAMap(std::vector<std::string>{"Play"}, zone);
    EXPECT_THROW(readWithNavigation(notAMap), msgpack::type_error);
    msgpack::object numberValue(std::map<std::uint32_t, int>{{4, 5}}, zone);
    EXPECT_THROW(readWithNavigation(numberValue), msgpack::type_error);
}

TEST_F(Screen, RecordRoundTrip) {
    auto screen = makeScreen("shop");
    screen->enableBannerAdAttribute()->setValue(true);
    // 2.9 comes back as 2, so the frequency is cut toward zero.
    screen->bannerAdFrequencyAttribute()->setValue(2.9f);
    screen->interstitialAdAttribute()->setValue("interstitial-main");
    screen->mutedAttribute()->setValue(true);
    auto read = throughAttributesRecord(*screen);
    EXPECT_EQ(read->getKey(), "shop");
    EXPECT_TRUE(read->getEnableBannerAd());
    EXPECT_EQ(read->getBannerAdFrequency(), 2);
    EXPECT_EQ(read->interstitialAdAttribute()->value(), "interstitial-main");
    EXPECT_TRUE(read->mutedAttribute()->value());
}

TEST_F(Screen, MusicChangesTellTheOwnerOnce) {
    auto screen = makeScreen();
    auto sound = std::static_pointer_cast<QVModelSound>(QVModelSound::create());
    RecordingConsumer consumer;
    screen->addConsumer(&consumer);
    screen->setMusic(sound);
    // Setting the same sound again sends no second notice.
    screen->setMusic(sound);
    screen->removeConsumer(&consumer);
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"attribute Music 0"}));
    // The sound lists the music attribute exactly once, and setting nullptr removes that
    // reference.
    EXPECT_EQ(sound->referencingAttributes(), (std::vector<QVBaseAttribute*>{screen->musicAttribute()}));
    screen->setMusic(nullptr);
    EXPECT_TRUE(sound->referencingAttributes().empty());
}

TEST_F(Screen, ScreenForKeyRegistersANewScreenOnce) {
    auto first = QVBaseModelScreen::screenForKey("pause");
    EXPECT_EQ(first->getKey(), "pause");
    // The new screen is registered with the controller under its id.
    EXPECT_EQ(controller->getModelById(first->id()), first);
    EXPECT_EQ(QVBaseModelScreen::screenForKey("pause"), first);
    // Keys must match exactly: a trailing space gives a different screen.
    EXPECT_NE(QVBaseModelScreen::screenForKey("pause "), first);
}

TEST_F(Screen, FindScreenContainingLooksAtDirectChildrenOfPlainScreensOnly) {
    auto screen = makeRegistered<QVModelScreen>();
    auto start = makeRegistered<QVModelScreenStart>();
    auto object = QVModelObject::create();
    auto inner = QVModelObject::create();
    auto onStart = QVModelObject::create();
    screen->appendChild(object);
    object->appendChild(inner);
    start->appendChild(onStart);
    // Only direct children count: inner sits under object, so no screen is found for it.
    EXPECT_EQ(QVBaseModelScreen::findScreenContaining(object.get()), screen);
    EXPECT_EQ(QVBaseModelScreen::findScreenContaining(inner.get()), nullptr);
    // onStart is not found even though start is a kind of QVModelScreen, as the start screen test
    // shows.
    EXPECT_EQ(QVBaseModelScreen::findScreenContaining(onStart.get()), nullptr);
    EXPECT_TRUE(screen->containsModel(object.get()));
    EXPECT_FALSE(screen->containsModel(inner.get()));
    EXPECT_EQ(screen->objects(), (std::vector<std::shared_ptr<QVModelObject>>{
                                     std::static_pointer_cast<QVModelObject>(object)}));
}

TEST_F(Screen, TheStartScreenLeadsOutThroughLoad) {
    auto start = std::static_pointer_cast<QVModelScreenStart>(QVModelScreenStart::create());
    EXPECT_EQ(start->name(), "Start");
    // Unlike a plain screen's input, the start screen's Load is an output taking one connection,
    // and it stays an output through the record and a copy.
    EXPECT_EQ(start->loadPort()->connectionType(), QVBaseAttribute::kOutputPort);
    EXPECT_FALSE(start->loadPort()->multipleConnections());
    EXPECT_TRUE(start->isKindOf(QVModelScreen::staticTypeId()));
    EXPECT_TRUE(start->isKindOf(QVModelCompound::staticTypeId()));

    start->keyAttribute()->setValue("start");
    auto read = throughAttributesRecord(*start);
    EXPECT_EQ(read->getKey(), "start");
    EXPECT_EQ(read->loadPort()->connectionType(), QVBaseAttribute::kOutputPort);
    auto copy = std::static_pointer_cast<QVModelScreenStart>(start->clone(true, false));
    EXPECT_EQ(copy->loadPort()->connectionType(), QVBaseAttribute::kOutputPort);
}

TEST_F(BannerDecision, ShowsFromTheFrequencyOnAndLogsIt) {
    auto screen = makeScreen("game over");
    screen->bannerAdFrequencyAttribute()->setValue(3.0f);
    screen->enableBannerAdAttribute()->setValue(true);
    LogCapture log;
    std::vector<bool> answers;
    // With frequency 3 the answers are false, false, then true from the third call on, each call
    // counting once.
    for (int i = 0; i < 5; ++i) answers.push_back(screen->shouldShowBanner(kAdsShown));
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true, true, true}));
    // The log line names the screen's key.
    EXPECT_TRUE(log.contains("[QVBaseModelScreen] banner will show for: game over"));
}

TEST_F(BannerDecision, RemovedAdsLeaveTheCounterAlone) {
    auto screen = makeScreen();
    screen->enableBannerAdAttribute()->setValue(true);
    EXPECT_FALSE(screen->shouldShowBanner(kAdsRemoved));
    // With ads removed the answer is false and the counter stays at zero.
    EXPECT_EQ(screen->bannerCounter, 0);
}

TEST_F(BannerDecision, DisabledBannersNeverShowButAreCounted) {
    auto screen = makeScreen();
    // Banners are disabled by default, so both calls say no, yet each call still counts, giving 2.
    EXPECT_FALSE(screen->shouldShowBanner(kAdsShown));
    EXPECT_FALSE(screen->shouldShowBanner(kAdsShown));
    EXPECT_EQ(screen->bannerCounter, 2);
}
