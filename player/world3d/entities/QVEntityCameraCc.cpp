#include "world3d/entities/QVEntityCameraCc.h"

#include "app/QVMath3D.h"
#include "engine/base/Director.h"
#include "engine/scene/Camera.h"
#include "model/components/entities/QVModelCamera.h"
#include "script/QVScriptClasses.h"

namespace {

int projectionModeOf(const std::string& projection) {
    return projection == "kPerspective" ? QVEntityCameraCc::kPerspective : QVEntityCameraCc::kOrthographic;
}

}  // namespace

QVEntityCameraCc* QVEntityCameraCc::create(const std::shared_ptr<QVModelCamera>& model, QVScreenScene3D* scene) {
    auto* entity = new QVEntityCameraCc(model, scene);
    entity->autorelease();
    return entity;
}

QVEntityCameraCc::QVEntityCameraCc(const std::shared_ptr<QVModelCamera>& model, QVScreenScene3D* scene)
    : QVEntityCc(model, scene) {
    // The model's transform sits on the holder; this node is the follow logic's.
    engine::Node::setPosition3D(engine::Vec3(0.0f, 0.0f, 0.0f));
    engine::Node::setRotation3D(engine::Vec3(0.0f, 0.0f, 0.0f));
    holderNode_ = engine::Node::create();
    addChild(holderNode_);
    camera_ = engine::Camera::create();
    if (model) {
        placeHolder();
        fieldOfView_ = model->fieldOfView();
        orthographicScale_ = model->orthographicScale();
        nearPlane_ = model->nearRenderDistance();
        farPlane_ = model->renderDistance();
        projectionMode_ = projectionModeOf(model->projection());
    }
    applyProjection();
    camera_->setCameraFlag(engine::CameraFlag::USER1);
    camera_->setPosition3D(engine::Vec3(0.0f, 0.0f, 0.0f));
    camera_->setRotation3D(engine::Vec3(0.0f, 0.0f, 0.0f));
    holderNode_->addChild(camera_);
    createJsObject(QVScriptClassId::Camera, this);
}

QVModelCamera& QVEntityCameraCc::cameraModel() const { return static_cast<QVModelCamera&>(*getModel()); }

void QVEntityCameraCc::placeHolder() {
    const QVModelCamera& model = cameraModel();
    holderNode_->setPosition3D(model.position() * kWorldScale);
    const engine::Vec3 rotation = model.rotation();
    holderNode_->setRotationQuat(quaternionFromEuler3f(rotation.x, rotation.y, rotation.z));
    const engine::Vec3 scale = model.scale();
    holderNode_->setScaleX(scale.x);
    holderNode_->setScaleY(scale.y);
    holderNode_->setScaleZ(scale.z);
}

void QVEntityCameraCc::applyProjection() {
    const engine::Size window = engine::Director::getInstance()->getWinSizeInPixels();
    if (projectionMode_ == kPerspective) {
        const float aspect = window.height > 0.0f ? window.width / window.height : 1.0f;
        camera_->initPerspective(fieldOfView_, aspect, nearPlane_, farPlane_);
    } else if (projectionMode_ == kOrthographic) {
        const float halfWidth = 0.5f * window.width * orthographicScale_;
        const float halfHeight = 0.5f * window.height * orthographicScale_;
        camera_->initOrthographic(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane_, farPlane_);
    }
}

void QVEntityCameraCc::update(float dt) {
    if (advanceAnimation(dt, false)) applyAnimatedTransform(*holderNode_, animationTime());
}

engine::Mat4 QVEntityCameraCc::getViewMatrix() const { return camera_->getViewMatrix(); }

void QVEntityCameraCc::attributeChanged(QVBaseAttribute* attribute, int) {
    if (!attribute || !getModel()) return;
    const QVModelCamera& model = cameraModel();
    const std::string& name = attribute->name();
    if (name == "Position" || name == "Rotation" || name == "Scale") {
        placeHolder();
    } else if (name == "Field Of View") {
        fieldOfView_ = model.fieldOfView();
        if (projectionMode_ == kPerspective) applyProjection();
    } else if (name == "Orthographic Scale") {
        orthographicScale_ = model.orthographicScale();
        if (projectionMode_ == kOrthographic) applyProjection();
    } else if (name == "Near Render Distance") {
        nearPlane_ = model.nearRenderDistance();
        applyProjection();
    } else if (name == "Render Distance") {
        farPlane_ = model.renderDistance();
        applyProjection();
    } else if (name == "Projection") {
        projectionMode_ = projectionModeOf(model.projection());
        applyProjection();
    }
}
