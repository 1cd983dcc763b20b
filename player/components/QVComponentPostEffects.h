#pragma once

#include "components/QVComponent.h"

class QVFboPostEffectsPass;

// Switches the running 3D world's post-effects pass on with its model's
// effect settings, or all its effects off. It owns nothing: the pass is looked
// up each time, and a world without one is left as it is.
class QVComponentPostEffects : public QVComponent {
public:
    void onStart() override;
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;

    // The running world's first post-effects pass; none without one.
    static QVFboPostEffectsPass* findPass();

private:
    void configure(QVFboPostEffectsPass& pass) const;
};
