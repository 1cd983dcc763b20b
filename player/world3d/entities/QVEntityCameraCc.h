#pragma once

#include <memory>

#include "engine/math/Mat4.h"
#include "world3d/entities/QVEntityCc.h"

class QVModelCamera;

namespace engine {
class Camera;
}

// The camera of a 3D world (or of a UI screen): an engine camera of flag USER1
// under a holder node that carries the model's transform, with the model's
// perspective or orthographic projection. Following the path or the
// characters comes with the camera's follow work.
class QVEntityCameraCc : public QVEntityCc {
public:
    enum ProjectionMode { kPerspective = 0, kOrthographic = 1, kCustom = 2 };

    // A new autoreleased camera entity of the model.
    static QVEntityCameraCc* create(const std::shared_ptr<QVModelCamera>& model, QVScreenScene3D* scene);

    void attributeChanged(QVBaseAttribute* attribute, int changeKind) override;
    // The model's animation moves the holder; its clock does not wrap.
    void update(float dt) override;

    // Perspective from the field of view; orthographic from the window in
    // pixels times the orthographic scale; a custom matrix is kept.
    void applyProjection();
    engine::Mat4 getViewMatrix() const;

    engine::Camera* camera() const { return camera_; }
    engine::Node* holderNode() const { return holderNode_; }
    int projectionMode() const { return projectionMode_; }

private:
    QVEntityCameraCc(const std::shared_ptr<QVModelCamera>& model, QVScreenScene3D* scene);

    QVModelCamera& cameraModel() const;
    void placeHolder();

    int projectionMode_ = kPerspective;
    engine::Node* holderNode_ = nullptr;
    engine::Camera* camera_ = nullptr;
    float fieldOfView_ = 0.0f;
    float orthographicScale_ = 1.0f;
    float nearPlane_ = 0.0f;
    float farPlane_ = 0.0f;
};
