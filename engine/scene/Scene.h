#pragma once

#include <vector>

#include "engine/math/Size.h"
#include "engine/scene/Node.h"

namespace engine {

class Camera;

// The root of a node tree that the director runs. It covers the window: its
// content size is the director's window size and its position is its
// bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    ~Scene() override;

    // Draws the scene for one frame: one pass per visible camera, lower depths
    // first, each visiting the tree under the camera's view-projection and
    // rendering what that visit queued.
    virtual void render(Renderer* renderer, const Mat4& eyeTransform);

    // Flag DEFAULT, depth 0; owned by the scene, not one of its children.
    Camera* getDefaultCamera() const { return defaultCamera_; }
    // The scene's cameras in drawing order.
    const std::vector<Camera*>& getCameras() const { return cameras_; }

    // Cameras join when they enter the scene and leave when they exit.
    void addCamera(Camera* camera);
    void removeCamera(Camera* camera);
    void sortCameras();

protected:
    Scene();

private:
    void refreshDefaultCamera();

    Camera* defaultCamera_ = nullptr;
    std::vector<Camera*> cameras_;
    Size defaultCameraSize_;
};

}  // namespace engine
