#pragma once

#include "engine/3d/Animate3D.h"

// The sub-scene's animation action: the engine's, made by the player.
class QVAnimate3D : public engine::Animate3D {
public:
    // A new autoreleased action; null without an animation.
    static QVAnimate3D* create(engine::Animation3D* animation) {
        if (!animation) return nullptr;
        auto* animate = new QVAnimate3D();
        animate->init(animation);
        animate->autorelease();
        return animate;
    }

private:
    QVAnimate3D() = default;
};
