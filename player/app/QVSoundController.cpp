/*
 * Connects one screen's three groups of mute buttons to the two mute flags held by the settings
 * singleton, which are the only state the toggles read. Each toggle calls a mute or unmute method
 * that sets its flag, redraws the matching buttons and the mute-all buttons, and then stops or
 * restarts sound. Muting music remembers the current background music so that unmuting can restart
 * it. bindButtons must run after the screen's menus exist; a null screen leaves every button list
 * empty.
 */
#include "app/QVSoundController.h"

#include <algorithm>

#include "app/QVPSettingsController.h"
#include "app/QVSound.h"
#include "app/QVSoundScreen.h"
#include "engine/2d/MenuItem.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/resources/media/QVModelSound.h"

class QVModelScreen;

namespace {
// A button's selected face means muted, so muted selects every button in the list and unmuted
// deselects them.
void showMuted(const std::vector<engine::MenuItem*>& buttons, bool muted) {
    for (engine::MenuItem* button : buttons) {
        if (muted)
            button->selected();
        else
            button->unselected();
    }
}

QVPSettingsController* settings() { return QVPSettingsController::getInstance(); }

bool musicIsPlaying() { return engine::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying(); }
}  // namespace

QVSoundController::QVSoundController(QVSoundScreen* screen) : screen_(screen) {}

QVSoundController::~QVSoundController() = default;

void QVSoundController::bindButtons() {
    // Without a screen no buttons are bound, but the mute calls still change the settings and the
    // sound.
    if (!screen_) return;
    muteAllButtons_ = screen_->findButtons("kMuteAllSound");
    muteEffectsButtons_ = screen_->findButtons("kMuteSoundEffects");
    muteMusicButtons_ = screen_->findButtons("kMuteBackgroundMusic");
    for (engine::MenuItem* button : muteAllButtons_) button->setTarget(this, &QVSoundController::toggleAll);
    for (engine::MenuItem* button : muteEffectsButtons_) button->setTarget(this, &QVSoundController::toggleEffects);
    for (engine::MenuItem* button : muteMusicButtons_) button->setTarget(this, &QVSoundController::toggleMusic);
    refreshMuteAllButtons();
    showMuted(muteEffectsButtons_, settings()->muteEffects);
    showMuted(muteMusicButtons_, settings()->muteBackground);
}

void QVSoundController::refreshMuteAllButtons() {
    // Mute-all shows muted only while both flags are set: with effects muted and music on, it
    // stays unselected.
    showMuted(muteAllButtons_, settings()->muteEffects && settings()->muteBackground);
}

bool QVSoundController::isMuteButton(const engine::MenuItem* button) const {
    for (const auto* buttons : {&muteAllButtons_, &muteEffectsButtons_, &muteMusicButtons_})
        if (std::find(buttons->begin(), buttons->end(), button) != buttons->end()) return true;
    return false;
}

void QVSoundController::muteEffects() {
    // Returning when already muted makes a repeat call do nothing, which toggleAll relies on when
    // one flag is already set.
    if (settings()->muteEffects) return;
    settings()->muteEffects = true;
    showMuted(muteEffectsButtons_, true);
    refreshMuteAllButtons();
    // Through the players first, so that those that release themselves go too.
    QVSound::stopEffects();
    engine::AudioEngine::stopAll();
}

void QVSoundController::unmuteEffects() {
    if (!settings()->muteEffects) return;
    settings()->muteEffects = false;
    showMuted(muteEffectsButtons_, false);
    refreshMuteAllButtons();
}

void QVSoundController::muteMusic() {
    if (settings()->muteBackground) return;
    // Taken before the stop below, while the music is still current; with nothing playing, the
    // stash stays empty.
    if (QVSound* current = QVSound::currentBackgroundMusic()) {
        stashedMusic_ = current->model();
        stashedMusicLoop_ = current->isLoop();
    }
    settings()->muteBackground = true;
    showMuted(muteMusicButtons_, true);
    refreshMuteAllButtons();
    if (screen_)
        screen_->stopBackgroundMusic();
    else
        engine::SimpleAudioEngine::getInstance()->stopBackgroundMusic(false);
}

void QVSoundController::unmuteMusic() {
    if (!settings()->muteBackground) return;
    settings()->muteBackground = false;
    showMuted(muteMusicButtons_, false);
    refreshMuteAllButtons();
    // Each fallback runs only while nothing plays: stashed music first, then the screen's start
    // music, then the first screen model with music.
    if (stashedMusic_) playAsMusic(stashedMusic_, stashedMusicLoop_);
    if (!musicIsPlaying() && screen_) screen_->playStartMusic();
    if (!musicIsPlaying()) playFirstScreenMusic();
    // Cleared so that a later unmute, after a mute with no music playing, does not replay old
    // music.
    stashedMusic_.reset();
    stashedMusicLoop_ = false;
}

void QVSoundController::toggleAll(engine::Ref*) {
    // Only both flags set counts as all muted; with just music muted, the else branch mutes
    // effects and muteMusic returns at once.
    if (settings()->muteEffects && settings()->muteBackground) {
        unmuteEffects();
        unmuteMusic();
    } else {
        muteEffects();
        muteMusic();
    }
}

void QVSoundController::toggleMusic(engine::Ref*) {
    if (settings()->muteBackground)
        unmuteMusic();
    else
        muteMusic();
}

void QVSoundController::toggleEffects(engine::Ref*) {
    if (settings()->muteEffects)
        unmuteEffects();
    else
        muteEffects();
}

void QVSoundController::playAsMusic(const std::shared_ptr<QVModelSound>& sound, bool loop) {
    // Flagged to release itself, so the caller keeps no pointer to the player.
    auto* player = new QVSound(sound, QVSound::kOwnerGeneral);
    player->setAutoRelease(true);
    player->play(loop, true);
}

void QVSoundController::playFirstScreenMusic() {
    // Screens are tried in the order the model controller returns them; one without a sound in
    // Music is skipped, and a missing Loop Music means no loop.
    for (const auto& screen : QVModelController::shared()->getModelsByTypeId(qvTypeIdOf<QVModelScreen>())) {
        QVBaseAttribute* music = screen->attribute("Music");
        auto sound = music ? music->referencedModel() : nullptr;
        if (!sound || !sound->isKindOf(QVModelSound::staticTypeId())) continue;
        auto* loop = screen->attributeAs<QVAttributeBool>("Loop Music");
        playAsMusic(std::static_pointer_cast<QVModelSound>(sound), loop && loop->value());
        return;
    }
}
