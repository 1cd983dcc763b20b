#pragma once

#include "components/QVComponent.h"

// Hangs an entity that arrives on "Object" under its own entity, keeping the
// arrival's world position, rotation and scale.
class QVComponentLinker : public QVComponent {
public:
    void receiveEntity(QVComponent* sender, QVBaseAttribute* port, QVEntityCc* value) override;
};
