#pragma once

#include "world3d/QVSprite3D.h"

// A 3D sprite drawn even where the engine's view test would drop it: its
// shader decides what shows (the ground places its quad over the visible
// part of its plane).
class QVAlwaysVisibleSprite3D : public QVSprite3D {
public:
    static QVAlwaysVisibleSprite3D* create();

    // Inside the view the ordinary draw, elsewhere the meshes directly: drawn once either way.
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

private:
    QVAlwaysVisibleSprite3D() = default;
};
