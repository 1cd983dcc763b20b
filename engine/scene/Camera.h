#pragma once

#include <cstdint>

#include "engine/math/AABB.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Node.h"

namespace engine {

// Bits of a node's camera mask: a camera draws the nodes whose mask has its flag.
enum class CameraFlag : unsigned short {
    DEFAULT = 1,
    USER1 = 1 << 1,
    USER2 = 1 << 2,
    USER3 = 1 << 3,
    USER4 = 1 << 4,
    USER5 = 1 << 5,
    USER6 = 1 << 6,
    USER7 = 1 << 7,
    USER8 = 1 << 8,
};

// A view of its scene. Every scene has a default camera (flag DEFAULT, depth
// 0) that shows the design resolution as the director's 3D projection does;
// more cameras join the scene when they are added to it. The scene draws
// once per camera, cameras of lower depth first (equal depths in the order
// they joined), each pass drawing only the nodes whose camera mask holds the
// camera's flag.
class Camera : public Node {
public:
    enum class Type { PERSPECTIVE = 1, ORTHOGRAPHIC = 2 };

    // The default camera's set-up for the current window size.
    static Camera* create();
    static Camera* createPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
    // A view of zoomX by zoomY points with (0, 0) at the bottom-left.
    static Camera* createOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane);

    bool initDefault();
    bool initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
    bool initOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane);
    // The projection from explicit edges (points, in the camera's space).
    bool initOrthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    // A projection of the caller's own making; it stays until the next init.
    void setProjectionMatrix(const Mat4& projection) { projection_ = projection; }

    Type getType() const { return type_; }
    CameraFlag getCameraFlag() const { return flag_; }
    void setCameraFlag(CameraFlag flag) { flag_ = flag; }
    int8_t getDepth() const { return depth_; }
    void setDepth(int8_t depth);

    // Turns the camera (at its position) so that it looks at the target.
    void lookAt(const Vec3& target, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f));

    const Mat4& getProjectionMatrix() const { return projection_; }
    Mat4 getViewMatrix() const;
    Mat4 getViewProjectionMatrix() const;
    float getNearPlane() const { return nearPlane_; }
    float getFarPlane() const { return farPlane_; }

    // World point to a point of the design resolution, y down (from the top).
    Vec2 project(const Vec3& worldPoint) const;
    // World point to a point of the design resolution, y up.
    Vec2 projectGL(const Vec3& worldPoint) const;
    // Screen point (x, y down, z the window depth: 0 on the near plane, 1 on
    // the far plane) to world.
    Vec3 unproject(const Vec3& screenPoint) const;
    // The same with y up.
    Vec3 unprojectGL(const Vec3& screenPoint) const;
    // The point where the ray through a screen point (y up) meets the plane
    // z = 0 of a node's space; false when the ray runs parallel to it.
    bool screenPointToNodePlane(const Vec2& screenPointGL, const Mat4& nodeToWorld, Vec2* nodePoint) const;

    // False only when the box lies wholly outside one of the six planes.
    bool isVisibleInFrustum(const AABB* aabb) const;
    // Distance of a transform's origin in front of the camera.
    float getDepthInView(const Mat4& transform) const;

    // Loads the camera's view-projection as the director's projection and
    // sets the GL viewport to the default viewport.
    void apply();

    // The camera whose pass is being drawn, null outside a pass.
    static Camera* getVisitingCamera() { return visitingCamera_; }
    static void setVisitingCamera(Camera* camera) { visitingCamera_ = camera; }
    // The running scene's default camera.
    static Camera* getDefaultCamera();
    // Window pixels (origin bottom-left) that the design resolution fills
    // under the resolution policy; refreshed from the view on each pass.
    static const Rect& getDefaultViewport() { return defaultViewport_; }
    static void setDefaultViewport(const Rect& viewport) { defaultViewport_ = viewport; }

    void onEnter() override;
    void onExit() override;

protected:
    Camera();

private:
    Type type_ = Type::PERSPECTIVE;
    CameraFlag flag_ = CameraFlag::DEFAULT;
    int8_t depth_ = 0;
    Mat4 projection_;
    float nearPlane_ = 0.0f;
    float farPlane_ = 0.0f;
    Scene* joinedScene_ = nullptr;

    static Camera* visitingCamera_;
    static Rect defaultViewport_;
};

}  // namespace engine
