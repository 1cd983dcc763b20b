#pragma once

#include "model/QVTypeId.h"

class QVFboTargetRing;

// A full-screen effect drawing from the ring's current target into its next.
class QVBaseFboEffect {
public:
    virtual ~QVBaseFboEffect() = default;
    virtual QVTypeId typeId() const = 0;
    virtual void apply(QVFboTargetRing& ring) = 0;

    bool active = false;
};
