#pragma once

#include "components/QVComponent.h"

// Gathers three numbers into a 3D vector, sent once per update in which one of them arrived.
class QVComponentConverter : public QVComponent {
public:
    void update(float dt) override;
    void receiveNumber(QVComponent* sender, QVBaseAttribute* port, float value) override;

private:
    engine::Vec3 vector_;
    bool changed_ = false;
};
