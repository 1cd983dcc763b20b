#pragma once

#include "components/QVComponent.h"

// Game events raised from a 3D world: the game's end, once per world, and a jump
// along the navigation graph that may pause the world behind the screen it opens.
class QVComponentEvent : public QVComponent {
public:
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;

private:
    void endGame();
    void jump();
};
