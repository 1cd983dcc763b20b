/*
 * Tests a sound controller that ties three mute buttons on a screen to the player's settings and
 * stops and restarts music and effects to match. FakeScreen holds one menu item for each mute key
 * and counts its requests for start music. The fixture builds a controller over that screen and
 * releases it when the test ends. The tests check which buttons show as selected, how the mute-all
 * toggle works, which background track is restarted on unmute, and which effect players a mute
 * stops.
 */
#include <gtest/gtest.h>

#include <map>

#include "SoundModelTest.h"
#include "app/QVPSettingsController.h"
#include "app/QVSound.h"
#include "app/QVSoundController.h"
#include "app/QVSoundScreen.h"
#include "engine/2d/MenuItem.h"
#include "model/resources/media/QVModelSound.h"

using engine::SimpleAudioEngine;

namespace {
// A screen with one button for each mute key, which counts its start-music calls.
class FakeScreen : public QVSoundScreen {
public:
    // Each item is retained here and released once in the destructor, so the map's pointers stay
    // valid for the whole test.
    FakeScreen() {
        for (const char* key : {"kMuteAllSound", "kMuteSoundEffects", "kMuteBackgroundMusic"}) {
            engine::MenuItem* item = engine::MenuItem::create();
            item->retain();
            buttons[key] = item;
        }
    }
    ~FakeScreen() override {
        for (auto& [key, item] : buttons) item->release();
    }
    // at() throws for any key not made in the constructor, so a lookup by the controller under
    // another key fails the test.
    std::vector<engine::MenuItem*> findButtons(const std::string& key) override { return {buttons.at(key)}; }
    // When startMusic is set, it is played as a looping, self-releasing background player, the
    // same way a game screen starts its music.
    void playStartMusic() override {
        ++startMusicCalls;
        if (startMusic) {
            auto* player = new QVSound(startMusic, QVSound::kOwnerGeneral);
            player->setAutoRelease(true);
            player->play(true, true);
        }
    }
    void stopBackgroundMusic() override { SimpleAudioEngine::getInstance()->stopBackgroundMusic(false); }

    std::map<std::string, engine::MenuItem*> buttons;
    std::shared_ptr<QVModelSound> startMusic;
    int startMusicCalls = 0;
};

class QVSoundControllerTest : public SoundModelTest {
protected:
    // This destructor body runs before the members are destroyed, so the controller is released
    // while the screen it points to still exists.
    ~QVSoundControllerTest() override { controller->release(); }

    static QVPSettingsController* settings() { return QVPSettingsController::getInstance(); }
    bool selected(const char* key) { return screen.buttons.at(key)->isSelected(); }

    FakeScreen screen;
    // The screen is declared above this member, so it is already built when its address is passed
    // here.
    QVSoundController* controller = new QVSoundController(&screen);
};
}  // namespace

TEST_F(QVSoundControllerTest, BoundButtonsShowTheOptionsAndToggleThem) {
    // Set before binding, so the buttons must take their first selection from the stored settings.
    settings()->muteEffects = true;
    controller->bindButtons();
    EXPECT_FALSE(selected("kMuteAllSound"));
    EXPECT_TRUE(selected("kMuteSoundEffects"));
    EXPECT_FALSE(selected("kMuteBackgroundMusic"));

    // Muting the music as well leaves both kinds muted, and the mute-all button then shows as
    // selected.
    screen.buttons.at("kMuteBackgroundMusic")->activate();
    EXPECT_TRUE(settings()->muteBackground);
    EXPECT_TRUE(selected("kMuteAllSound"));

    // Unmuting effects leaves only music muted, so mute-all drops its selection too.
    screen.buttons.at("kMuteSoundEffects")->activate();
    EXPECT_FALSE(settings()->muteEffects);
    EXPECT_FALSE(selected("kMuteSoundEffects"));
    EXPECT_FALSE(selected("kMuteAllSound"));
}

TEST_F(QVSoundControllerTest, MuteAllMutesWhatIsLeftAndThenUnmutesBoth) {
    controller->bindButtons();
    controller->muteEffects();
    // With effects already muted, the first toggle mutes the music as well; the second toggle
    // clears both flags.
    controller->toggleAll(nullptr);
    EXPECT_TRUE(settings()->muteEffects);
    EXPECT_TRUE(settings()->muteBackground);
    EXPECT_TRUE(selected("kMuteAllSound"));
    controller->toggleAll(nullptr);
    EXPECT_FALSE(settings()->muteEffects);
    EXPECT_FALSE(settings()->muteBackground);
    EXPECT_FALSE(selected("kMuteAllSound"));
}

TEST_F(QVSoundControllerTest, UnmutedMusicStartsTheSameSoundAgainWithItsLoopOption) {
    auto music = soundWithFile();
    auto* player = new QVSound(music, QVSound::kOwnerGeneral);
    player->setAutoRelease(true);
    player->play(true, true);

    // Muting music stops the engine's background track but keeps the player as current and in its
    // playing state.
    controller->muteMusic();
    EXPECT_FALSE(SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_EQ(QVSound::currentBackgroundMusic(), player);
    EXPECT_EQ(player->state(), QVSound::kPlaying);

    // Unmuting builds a fresh player for the same model with the same loop flag; the old one is
    // gone from the registry, the stash is empty, and the screen is never asked.
    controller->unmuteMusic();
    QVSound* current = QVSound::currentBackgroundMusic();
    ASSERT_NE(current, nullptr);
    EXPECT_NE(current, player);
    EXPECT_EQ(current->model(), music);
    EXPECT_TRUE(current->isLoop());
    EXPECT_TRUE(SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_EQ(QVSound::sounds(), std::vector<QVSound*>{current});
    EXPECT_EQ(controller->stashedMusic(), nullptr);
    EXPECT_EQ(screen.startMusicCalls, 0);
}

TEST_F(QVSoundControllerTest, UnmutingWithoutStashedMusicAsksTheScreenForItsMusic) {
    screen.startMusic = soundWithFile();
    // Nothing was playing at the mute, so nothing was stashed, and the unmute must fall back to
    // the screen exactly once.
    controller->muteMusic();
    controller->unmuteMusic();
    EXPECT_EQ(screen.startMusicCalls, 1);
    ASSERT_NE(QVSound::currentBackgroundMusic(), nullptr);
    EXPECT_EQ(QVSound::currentBackgroundMusic()->model(), screen.startMusic);
}

TEST_F(QVSoundControllerTest, MutingEffectsStopsEveryEffectPlayerAndKeepsTheMusic) {
    auto sound = soundWithFile();
    bool released = false;
    // One self-releasing world effect, one character effect owned by the test, and one general
    // music player, all started together.
    auto* selfReleasing = new QVSound(sound, QVSound::kOwnerWorld);
    selfReleasing->setAutoRelease(true);
    selfReleasing->setOnDestroyed([&] { released = true; });
    selfReleasing->play(true, false);
    QVSound owned(sound, QVSound::kOwnerCharacter), music(sound, QVSound::kOwnerGeneral);
    owned.play(true, false);
    music.play(true, true);

    // The self-releasing effect is deleted, the owned effect is only stopped, and the music is
    // left playing.
    controller->muteEffects();
    EXPECT_TRUE(released);
    EXPECT_EQ(owned.state(), QVSound::kStopped);
    EXPECT_EQ(music.state(), QVSound::kPlaying);
    EXPECT_TRUE(SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());

    // While effects are muted, a new play of an effect leaves it stopped; after unmuting, the same
    // call plays.
    owned.play(false, false);
    EXPECT_EQ(owned.state(), QVSound::kStopped);
    controller->unmuteEffects();
    owned.play(false, false);
    EXPECT_EQ(owned.state(), QVSound::kPlaying);
}
