#pragma once

#include <memory>
#include <vector>

#include <string>

#include "engine/math/Mat4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec2.h"
#include "world3d/entities/QVEntityCc.h"

class QVModelCamera;

namespace engine {
class Camera;
}

// The camera of a 3D world (or of a UI screen): an engine camera of flag USER1
// under a holder node that carries the model's transform, with the model's
// perspective or orthographic projection. Each step its node eases towards the
// characters it follows: the rotation by slerp, the position per axis with a
// dead zone and a force. Position and rotation set by scripts stay apart from
// both, as the node's additional transform.
class QVEntityCameraCc : public QVEntityCc {
public:
    enum ProjectionMode { kPerspective = 0, kOrthographic = 1, kCustom = 2 };

    // A new autoreleased camera entity of the model.
    static QVEntityCameraCc* create(const std::shared_ptr<QVModelCamera>& model, QVScreenScene3D* scene);

    void attributeChanged(QVBaseAttribute* attribute, int changeKind) override;
    // Script transform, the model's animation on the holder (its clock does not wrap), then the follows.
    void update(float dt) override;

    // Scripts' position and rotation: kept apart, applied as the additional transform.
    void setPosition3D(const engine::Vec3& position) override;
    engine::Vec3 getPosition3D() const override { return scriptPosition_; }
    void setRotation3D(const engine::Vec3& degrees) override;
    engine::Vec3 getRotation3D() const override { return scriptRotation_; }
    void setRotationQuat(const engine::Quaternion& rotation) override;

    // Script operations; the projection is re-applied only where its mode uses the value.
    void setFieldOfView(float degrees);
    void setOrthographicScale(float scale);
    void setNearPlane(float distance);
    void setFarPlane(float distance);
    // "kOrthogonal" or else perspective.
    void setProjection(const std::string& name);
    // A custom projection, kept until another projection is chosen.
    void setProjectionMatrix(const engine::Mat4& projection);
    std::string getProjectionName() const;
    // "None", "Game Path" or "Character"; any other text changes nothing.
    void setPositionFollow(const std::string& name);
    float getRotationFollowSmooth() const { return rotationFollowSmooth_; }
    void setRotationFollowSmooth(float smooth) { rotationFollowSmooth_ = smooth; }
    // Moves the node itself, as the follows do.
    void setWorldPosition(const engine::Vec3& position);

    // Points: screen points in points (flipped from the top when asked), world points in scene units
    // unless said otherwise.
    engine::Ray screenPointToRay(const engine::Vec2& point, bool flip) const;
    engine::Ray ndcRay(const engine::Vec2& point) const;
    engine::Vec3 unprojectNdc(const engine::Vec3& point) const;
    // A point in model units to the screen.
    engine::Vec2 worldToScreen(const engine::Vec3& point, bool flip) const;
    // A screen point to model units.
    engine::Vec3 screenToWorld(const engine::Vec3& point, bool flip) const;

    // Perspective from the field of view; orthographic from the window in
    // pixels times the orthographic scale; a custom matrix is kept.
    void applyProjection();
    engine::Mat4 getViewMatrix() const;

    engine::Camera* camera() const { return camera_; }
    engine::Node* holderNode() const { return holderNode_; }
    int projectionMode() const { return projectionMode_; }
    int positionFollow() const { return positionFollow_; }
    int rotationFollow() const { return rotationFollow_; }
    float orthographicScale() const { return orthographicScale_; }
    float fieldOfView() const { return fieldOfView_; }
    float nearPlane() const { return nearPlane_; }
    float farPlane() const { return farPlane_; }
    // Follow force, offset and threshold in node units, as scripts store them.
    engine::Vec3& followForce() { return followForce_; }
    engine::Vec3& followOffset() { return followOffset_; }
    engine::Vec3& followThreshold() { return followThreshold_; }

private:
    QVEntityCameraCc(const std::shared_ptr<QVModelCamera>& model, QVScreenScene3D* scene);

    QVModelCamera& cameraModel() const;
    void placeHolder();
    void applyScriptTransform();
    void followRotation();
    void followPathRotation();
    void followPosition();
    // The characters the follow value picks: all for the "all" value, else those of that asset id.
    std::vector<QVEntityCc*> followedCharacters(int follow, int all) const;

    int projectionMode_ = kPerspective;
    engine::Node* holderNode_ = nullptr;
    engine::Camera* camera_ = nullptr;
    float fieldOfView_ = 0.0f;
    float orthographicScale_ = 1.0f;
    float nearPlane_ = 0.0f;
    float farPlane_ = 0.0f;
    int positionFollow_ = 0;
    int rotationFollow_ = 0;
    float rotationFollowSmooth_ = 0.03f;
    engine::Vec3 followForce_;
    engine::Vec3 followOffset_;
    engine::Vec3 followThreshold_;
    engine::Vec3 scriptPosition_;
    engine::Vec3 scriptRotation_;
    engine::Quaternion scriptRotationQuat_;
    bool transformDirty_ = true;
};
