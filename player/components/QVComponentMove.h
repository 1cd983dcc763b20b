#pragma once

#include "components/QVComponent.h"

// The 2D Move component. Declared with what the object base calls; the
// component issue gives it its movement.
class QVComponentMove : public QVComponent {
public:
    QVComponentMove() = default;

    using QVComponent::setEnabled;
    // keepVelocity: the owner keeps its speed when the movement stops.
    virtual void setEnabled(bool enabled, bool keepVelocity) {
        (void)keepVelocity;
        QVComponent::setEnabled(enabled);
    }
};
