#pragma once

#include <memory>

#include "objects/QVPObjectManipulator.h"

namespace engine {
class EventListenerAcceleration;
struct Acceleration;
}  // namespace engine

// The one motion control: device tilt moves the controlled characters, sets
// their control targets or makes them lean, by the current screen's
// accelerometer model. The desktop has no acceleration source; samples come
// only from the engine's acceleration events.
class QVPObjectAccelerometer : public QVPObjectManipulator {
public:
    static QVPObjectAccelerometer* getInstance();
    static void destroyShared();

    float getSensitivity() const override;
    void onAcceleration(const engine::Acceleration& sample);

private:
    QVPObjectAccelerometer();
    ~QVPObjectAccelerometer() override;

    void move(float x, float y, float sensitivity);
    void lean(float x);

    engine::EventListenerAcceleration* accelerationListener_ = nullptr;
};
