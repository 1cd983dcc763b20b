/*
 * Implements a camera node that keeps a projection matrix and takes its view matrix from its own
 * world transform, so moving or turning the node moves the view. The view-projection product
 * drives projecting world points onto the design resolution, unprojecting through its inverse,
 * culling boxes against the frustum, and apply(), which loads it into the director's projection
 * stack. A camera is registered with its scene from onEnter until onExit, and a depth change asks
 * that scene to sort its cameras again. Every camera shares two statics: the camera of the pass
 * being drawn and the default viewport.
 */
#include "engine/scene/Camera.h"

#include <GL/glew.h>

#include <cmath>

#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"

namespace engine {

// Set around each scene pass and read by Node::isVisitableByVisitingCamera; while it is null,
// every node draws.
Camera* Camera::visitingCamera_ = nullptr;
// Overwritten in apply() whenever the director has a GL view, so a value given to
// setDefaultViewport lasts only until the next apply with a view.
Rect Camera::defaultViewport_;

Camera::Camera() = default;

// The init calls here always return true, so the create functions have no failure path and each
// returns an autoreleased camera.
Camera* Camera::create() {
    auto* camera = new Camera();
    camera->initDefault();
    camera->autorelease();
    return camera;
}

Camera* Camera::createPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane) {
    auto* camera = new Camera();
    camera->initPerspective(fieldOfView, aspectRatio, nearPlane, farPlane);
    camera->autorelease();
    return camera;
}

Camera* Camera::createOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane) {
    auto* camera = new Camera();
    camera->initOrthographic(zoomX, zoomY, nearPlane, farPlane);
    camera->autorelease();
    return camera;
}

bool Camera::initDefault() {
    Director* director = Director::getInstance();
    Size size = director->getWinSize();
    // A zero or negative window size becomes 1 by 1, which keeps the aspect ratio and the eye
    // distance finite.
    if (size.width <= 0.0f || size.height <= 0.0f) size = Size(1.0f, 1.0f);
    float zEye = size.height / 1.154700538379252f;  // h/2 / tan(30 degrees)
    // Example: a 960 by 640 window gives zEye of about 554.3, aspect 1.5, near 10 and far about
    // 874.3, so the plane z = 0 lies between the clip planes with 320 points to spare beyond it.
    initPerspective(60.0f, size.width / size.height, 10.0f, zEye + size.height / 2.0f);
    setPosition3D(Vec3(size.width / 2.0f, size.height / 2.0f, zEye));
    lookAt(Vec3(size.width / 2.0f, size.height / 2.0f, 0.0f));
    return true;
}

bool Camera::initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane) {
    type_ = Type::PERSPECTIVE;
    nearPlane_ = nearPlane;
    farPlane_ = farPlane;
    projection_ = Mat4::createPerspective(fieldOfView, aspectRatio, nearPlane, farPlane);
    return true;
}

bool Camera::initOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane) {
    return initOrthographic(0.0f, zoomX, 0.0f, zoomY, nearPlane, farPlane);
}

bool Camera::initOrthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    type_ = Type::ORTHOGRAPHIC;
    nearPlane_ = nearPlane;
    farPlane_ = farPlane;
    projection_ = Mat4::createOrthographicOffCenter(left, right, bottom, top, nearPlane, farPlane);
    return true;
}

void Camera::setDepth(int8_t depth) {
    depth_ = depth;
    // Re-sorting happens only while the camera belongs to a scene; otherwise the depth is just
    // stored until the camera joins one.
    if (joinedScene_) joinedScene_->sortCameras();
}

void Camera::lookAt(const Vec3& target, const Vec3& up) {
    Vec3 eye = getPosition3D();
    // The eye is taken in world space so that the basis below points from the real camera position
    // to a world-space target.
    if (Node* parent = getParent()) eye = parent->getNodeToWorldTransform().transformPoint(eye);
    // The camera looks down its local -z, so z runs from the target back to the eye; x and y
    // finish a right-handed basis around the given up vector.
    Vec3 zAxis = (eye - target).getNormalized();
    Vec3 xAxis = up.cross(zAxis).getNormalized();
    Vec3 yAxis = zAxis.cross(xAxis).getNormalized();
    setRotationQuat(Quaternion::createFromAxes(xAxis, yAxis, zAxis));
}

Mat4 Camera::getViewMatrix() const {
    // Inverting the node's world transform turns world coordinates into camera space, so any
    // change to the node or its ancestors changes the view.
    return getNodeToWorldTransform().getInversed();
}

Mat4 Camera::getViewProjectionMatrix() const {
    return projection_ * getViewMatrix();
}

Vec2 Camera::projectGL(const Vec3& worldPoint) const {
    Size size = Director::getInstance()->getWinSize();
    Vec4 clip = getViewProjectionMatrix() * Vec4(worldPoint.x, worldPoint.y, worldPoint.z, 1.0f);
    // Points whose w is near zero are not divided by it; w is taken as 1 to avoid dividing by
    // zero.
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1.0f;
    // NDC -1..1 is scaled to 0..size. Example: NDC (0, 0) in a 960 by 640 window gives (480, 320),
    // and (1, -1) gives (960, 0).
    return Vec2((clip.x / w + 1.0f) * 0.5f * size.width, (clip.y / w + 1.0f) * 0.5f * size.height);
}

Vec2 Camera::project(const Vec3& worldPoint) const {
    Vec2 p = projectGL(worldPoint);
    // Flips y so that 0 is the top edge; unproject applies the same flip in reverse.
    return Vec2(p.x, Director::getInstance()->getWinSize().height - p.y);
}

Vec3 Camera::unprojectGL(const Vec3& screenPoint) const {
    Size size = Director::getInstance()->getWinSize();
    // Window depth 0..1 maps onto the clip range -1..1, as the depth buffer does.
    Vec4 ndc(screenPoint.x / size.width * 2.0f - 1.0f, screenPoint.y / size.height * 2.0f - 1.0f,
             screenPoint.z * 2.0f - 1.0f, 1.0f);
    Vec4 world = getViewProjectionMatrix().getInversed() * ndc;
    // The inverse produces homogeneous coordinates, so the result has to be divided by w, with the
    // same guard as projectGL.
    float w = std::fabs(world.w) > 1e-12f ? world.w : 1.0f;
    return Vec3(world.x / w, world.y / w, world.z / w);
}

Vec3 Camera::unproject(const Vec3& screenPoint) const {
    float height = Director::getInstance()->getWinSize().height;
    return unprojectGL(Vec3(screenPoint.x, height - screenPoint.y, screenPoint.z));
}

bool Camera::screenPointToNodePlane(const Vec2& screenPointGL, const Mat4& nodeToWorld, Vec2* nodePoint) const {
    Mat4 worldToNode = nodeToWorld.getInversed();
    // The points at window depth 0 and 1 are the ends of the pick ray on the near and far planes,
    // both carried into the node's space.
    Vec3 nearPoint = worldToNode.transformPoint(unprojectGL(Vec3(screenPointGL.x, screenPointGL.y, 0.0f)));
    Vec3 farPoint = worldToNode.transformPoint(unprojectGL(Vec3(screenPointGL.x, screenPointGL.y, 1.0f)));
    Vec3 direction = farPoint - nearPoint;
    if (std::fabs(direction.z) < 1e-9f) return false;
    // The solution of near.z + t * dir.z = 0. Example: near.z 10 and far.z -90 give dir.z -100 and
    // t 0.1, one tenth of the way to the far plane.
    float t = -nearPoint.z / direction.z;
    Vec3 hit = nearPoint + direction * t;
    *nodePoint = Vec2(hit.x, hit.y);
    return true;
}

bool Camera::isVisibleInFrustum(const AABB* aabb) const {
    // A null or empty box is reported as not visible.
    if (!aabb || aabb->isEmpty()) return false;
    const Mat4 viewProjection = getViewProjectionMatrix();
    const float* m = viewProjection.m;
    // Rows of the view-projection matrix (column-major storage).
    auto row = [m](int r) { return Vec4(m[r], m[4 + r], m[8 + r], m[12 + r]); };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // Each plane is the last row plus or minus one of the others, in the order left, right,
    // bottom, top, near, far, with normals pointing inward.
    const Vec4 planes[6] = {
        Vec4(r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w),
        Vec4(r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w),
        Vec4(r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w),
        Vec4(r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w),
        Vec4(r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w),
        Vec4(r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w),
    };
    for (const Vec4& p : planes) {
        // The corner furthest along the plane's normal.
        Vec3 corner(p.x >= 0 ? aabb->max.x : aabb->min.x, p.y >= 0 ? aabb->max.y : aabb->min.y,
                    p.z >= 0 ? aabb->max.z : aabb->min.z);
        // When even the corner furthest along the normal lies behind a plane, the whole box does
        // too; a box that straddles corners outside several planes can still pass the test.
        if (p.x * corner.x + p.y * corner.y + p.z * corner.z + p.w < 0.0f) return false;
    }
    return true;
}

float Camera::getDepthInView(const Mat4& transform) const {
    Mat4 inView = getViewMatrix() * transform;
    // m[14] is the origin's z in camera space, which is negative in front of the camera, so
    // negating it makes nearer objects give smaller positive values.
    return -inView.m[14];
}

void Camera::apply() {
    Director* director = Director::getInstance();
    // Without a GL view the last stored viewport is used again.
    if (GLView* view = director->getOpenGLView()) defaultViewport_ = view->getViewPortRect();
    glViewport(static_cast<GLint>(defaultViewport_.origin.x), static_cast<GLint>(defaultViewport_.origin.y),
               static_cast<GLsizei>(defaultViewport_.size.width), static_cast<GLsizei>(defaultViewport_.size.height));
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, getViewProjectionMatrix());
}

Camera* Camera::getDefaultCamera() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? scene->getDefaultCamera() : nullptr;
}

void Camera::onEnter() {
    Node::onEnter();
    // Node::onEnter runs first, so the node's own entering is finished before the scene sees the
    // camera.
    joinedScene_ = getScene();
    if (joinedScene_) joinedScene_->addCamera(this);
}

void Camera::onExit() {
    // The camera unregisters from the scene it joined, not from getScene(), which could already
    // point elsewhere or be null at this time.
    if (joinedScene_) joinedScene_->removeCamera(this);
    joinedScene_ = nullptr;
    Node::onExit();
}

}  // namespace engine
