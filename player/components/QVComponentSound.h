#pragma once

#include "components/QVComponent.h"

class QVSound;

// Plays its sound model while "Enable" is true. It keeps one player of its
// own, which a false stops (or pauses, for a looped sound) three updates
// later; overlapping one-shots each get a player that deletes itself. Its
// script twin is a "ComponentSound".
class QVComponentSound : public QVComponent {
public:
    // Players the component makes are grouped under this owner key.
    static constexpr int kOwnerKey = 1;

    QVComponentSound();
    ~QVComponentSound() override;

    void update(float dt) override;
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;

    // Whether the component's own player plays now.
    bool isPlaying() const;
    QVSound* player() const { return player_; }

private:
    void start();
    void requestStop();
    bool soundFileExists() const;

    QVSound* player_ = nullptr;
    bool paused_ = false;
    bool startRequested_ = false;
    bool playing_ = false;
    int stopCountdown_ = -1;
};
