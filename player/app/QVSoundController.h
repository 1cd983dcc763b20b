#pragma once

#include <memory>
#include <vector>

#include "engine/base/Ref.h"

class QVModelSound;
class QVSoundScreen;

namespace engine {
class MenuItem;
}

// One screen's mute buttons ("kMuteAllSound", "kMuteSoundEffects",
// "kMuteBackgroundMusic"): binds them to the settings controller's two mute
// options, shows their state (selected while muted) and stops or restarts the
// sound when the player toggles them. The options are saved with the next
// save of the settings controller.
class QVSoundController : public engine::Ref {
public:
    explicit QVSoundController(QVSoundScreen* screen);
    ~QVSoundController() override;

    // Looks the buttons up and points them at the toggles; called once the screen's menus exist.
    void bindButtons();

    void muteMusic();
    void unmuteMusic();
    void muteEffects();
    void unmuteEffects();
    void toggleAll(engine::Ref* sender);
    void toggleMusic(engine::Ref* sender);
    void toggleEffects(engine::Ref* sender);
    void refreshMuteAllButtons();
    // Whether the button is one of the mute buttons, whose selected face says "muted".
    bool isMuteButton(const engine::MenuItem* button) const;

    const std::shared_ptr<QVModelSound>& stashedMusic() const { return stashedMusic_; }

private:
    // Plays the sound as new self-releasing background music of owner key 0.
    static void playAsMusic(const std::shared_ptr<QVModelSound>& sound, bool loop);
    // The first registered screen model whose "Music" refers to a sound, played with its "Loop Music".
    static void playFirstScreenMusic();

    QVSoundScreen* screen_;
    std::vector<engine::MenuItem*> muteAllButtons_;
    std::vector<engine::MenuItem*> muteEffectsButtons_;
    std::vector<engine::MenuItem*> muteMusicButtons_;
    std::shared_ptr<QVModelSound> stashedMusic_;
    bool stashedMusicLoop_ = false;
};
