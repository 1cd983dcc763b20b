#pragma once

#include <string>

#include "engine/2d/Sprite.h"

namespace engine {

class Camera;

// A sprite that turns to the camera drawing it, at every visit; its children
// turn with it. It and the sprites below it are drawn among the transparent 3D
// commands at their depth. Its own rotation is replaced by the turn; its
// position and scale (and those of its parents) stay.
class BillBoard : public Sprite {
public:
    enum class Mode {
        // Faces the camera's position.
        VIEW_POINT_ORIENTED = 0,
        // Lies parallel to the camera's view plane.
        VIEW_PLANE_ORIENTED = 1,
    };

    static BillBoard* create(Mode mode = Mode::VIEW_POINT_ORIENTED);
    // Null when the file cannot be loaded.
    static BillBoard* create(const std::string& filename, Mode mode = Mode::VIEW_POINT_ORIENTED);
    static BillBoard* createWithTexture(Texture2D* texture, Mode mode = Mode::VIEW_POINT_ORIENTED);

    void setMode(Mode mode) { mode_ = mode; }
    Mode getMode() const { return mode_; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    BillBoard() = default;

    // The node-to-world transform that turns the node to the camera.
    Mat4 facingTransform(const Camera& camera, const Mat4& parentTransform) const;

private:
    Mode mode_ = Mode::VIEW_POINT_ORIENTED;
};

}  // namespace engine
