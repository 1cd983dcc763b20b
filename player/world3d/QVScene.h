#pragma once

#include "engine/math/Size.h"
#include "engine/scene/Scene.h"

// The root scene of every UI screen and 3D world the player runs. It keeps
// the UI and world cameras fitted to the window when the window's size
// changes, and measures a smoothed frame rate.
class QVScene : public engine::Scene {
public:
    // A new autoreleased scene; null when the engine scene cannot be made.
    static QVScene* create();

    bool init() override;
    void update(float dt) override;
    // Timed into the frame statistics when they are on.
    void render(engine::Renderer* renderer, const engine::Mat4& eyeTransform) override;
    // Refits the cameras once the window has another size than last time.
    void checkWindowSize();

    // 1 / the smoothed frame time; 0 before the first update.
    float frameRate() const { return frameRate_; }
    // The frame time smoothed over every root scene, 0.016 s at start.
    static float smoothedFrameTime();

private:
    QVScene() = default;
    void refitUiCamera(engine::Camera* camera) const;

    engine::Size windowSize_;
    // Read when the scene is made: scenes are never made while models load,
    // and refits may happen then.
    engine::Size designSize_;
    float frameRate_ = 0.0f;
};
