#pragma once

#include "components/QVComponent.h"

class QVAnimationCurve;

// Plays the curves of "Out" and "3D" (× 50) over "Duration", once or looped,
// sending their values every update; when "Output" is connected it hands
// itself to the receivers at the first update instead, which read `curve`.
class QVComponentAnimationCurve : public QVComponent {
public:
    void update(float dt) override;
    void attachToCompound(QVCompound* compound) override;
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;

    // The state-0 curve of "Out"; none when it has none.
    QVAnimationCurve* curve() const;
    float elapsed() const { return elapsed_; }

private:
    float elapsed_ = 0.0f;
    bool started_ = false;
};
