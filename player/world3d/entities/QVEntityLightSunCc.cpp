/*
 * Builds the sun entity. It resets its own transform and adds two children: a hidden orthographic
 * camera flagged USER3 and a directional light node pointing along -z. The model's rotation,
 * colour and intensity go into the light node at construction and again in attributeChanged.
 * initComponents schedules the light's update so its worldDirection stays current.
 * updateShadowCamera reads that direction and the given view camera to size the light camera's
 * box, and getShadowMatrix maps world points through that box.
 */
#include "world3d/entities/QVEntityLightSunCc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/QVMath3D.h"
#include "engine/base/Director.h"
#include "engine/math/Vec4.h"
#include "engine/scene/Camera.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/components/entities/QVModelLightSun.h"
#include "script/QVScriptClasses.h"
#include "world3d/entities/QVEntityCameraCc.h"
#include "world3d/entities/QVEntityLightCc.h"

namespace {

// Closer to the vertical than this, the light's view takes z as its up.
constexpr float kVerticalLimit = 0.999f;

// Channels are divided by 255, so 255 gives 1.0 and 128 gives about 0.502.
engine::Vec3 lightColor(const engine::Color4F& color) { return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f}; }

// The eight corners of the viewed volume in device coordinates, for the two depths given.
std::vector<engine::Vec3> viewCorners(float nearZ, float farZ) {
    std::vector<engine::Vec3> corners;
    // The four corners of the near face come first, then the far face. Only their bounding box is
    // used, so the order does not matter.
    for (float z : {nearZ, farZ})
        for (const auto& [x, y] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
            corners.emplace_back(x, y, z);
    return corners;
}

}  // namespace

QVEntityLightSunCc* QVEntityLightSunCc::create(const std::shared_ptr<QVModelLightSun>& model, QVScreenScene3D* scene) {
    auto* sun = new QVEntityLightSunCc(model, scene);
    sun->autorelease();
    return sun;
}

QVEntityLightSunCc::QVEntityLightSunCc(const std::shared_ptr<QVModelLightSun>& model, QVScreenScene3D* scene)
    : QVEntityCc(model, scene) {
    // Position, rotation and scale are reset so the sun node adds no transform of its own.
    engine::Node::setPosition3D(engine::Vec3::ZERO);
    engine::Node::setRotation3D(engine::Vec3::ZERO);
    setScaleX(1.0f);
    setScaleY(1.0f);
    setScaleZ(1.0f);
    // This unit box is a placeholder that updateShadowCamera replaces with a fitted box.
    shadowCamera_ = engine::Camera::createOrthographic(1.0f, 1.0f, 0.0f, 1.0f);
    shadowCamera_->setCameraFlag(engine::CameraFlag::USER3);
    shadowCamera_->setVisible(false);
    addChild(shadowCamera_);
    lightNode_ = QVEntityLightCc::create(QVEntityLightCc::kDirectional);
    if (lightNode_) {
        lightNode_->localDirection = engine::Vec3(0.0f, 0.0f, -1.0f);
        // Model values are copied only when there is a model. Otherwise the light keeps its
        // defaults: black colour and intensity 1.
        if (model) applyLight();
        addChild(lightNode_);
    }
    createJsObject(QVScriptClassId::Sun, this);
}

const QVModelLightSun& QVEntityLightSunCc::sunModel() const { return static_cast<const QVModelLightSun&>(*getModel()); }

void QVEntityLightSunCc::applyLight() {
    const QVModelLightSun& model = sunModel();
    lightNode_->setRotationQuat(quaternionFromEuler(model.rotation()));
    lightNode_->color = lightColor(model.color());
    lightNode_->intensity = model.intensity();
}

void QVEntityLightSunCc::initComponents() {
    if (lightNode_) lightNode_->scheduleUpdate();
}

void QVEntityLightSunCc::attributeChanged(QVBaseAttribute* attribute, int) {
    if (!attribute || !getModel() || !lightNode_) return;
    const std::string& name = attribute->name();
    if (name == "Rotation") lightNode_->setRotationQuat(quaternionFromEuler(sunModel().rotation()));
    else if (name == "Light Color") lightNode_->color = lightColor(sunModel().color());
    else if (name == "Intensity") lightNode_->intensity = sunModel().intensity();
}

void QVEntityLightSunCc::setLightFlags(unsigned int flags) {
    if (lightNode_) lightNode_->lightFlags = flags;
}

engine::Mat4 QVEntityLightSunCc::getShadowMatrix() const {
    engine::Mat4 bias;
    // The bias scales by 0.5 and shifts by 0.5 on each axis, so a clip value of -1 maps to 0, 0
    // maps to 0.5, and 1 maps to 1.
    bias.m[0] = bias.m[5] = bias.m[10] = 0.5f;
    bias.m[12] = bias.m[13] = bias.m[14] = 0.5f;
    return bias * shadowCamera_->getViewProjectionMatrix();
}

void QVEntityLightSunCc::updateShadowCamera(const QVEntityCameraCc* camera) {
    if (!camera || !lightNode_ || !getModel()) return;
    // This is the direction from the light node's last update.
    const engine::Vec3 direction = lightNode_->worldDirection;
    // A light straight up or down is parallel to y: the view would be undefined.
    const engine::Vec3 up = std::fabs(direction.y) > kVerticalLimit ? engine::Vec3(0.0f, 0.0f, 1.0f) : engine::Vec3(0.0f, 1.0f, 0.0f);
    const engine::Mat4 lightView = engine::Mat4::createLookAt(engine::Vec3::ZERO, direction, up);
    const engine::Size window = engine::Director::getInstance()->getWinSizeInPixels();
    // A window with no height falls back to an aspect of 1.
    const float aspect = window.height > 0.0f ? window.width / window.height : 1.0f;
    const float shadowDistance = sunModel().shadowDistance();
    const auto cameraModel = std::static_pointer_cast<const QVModelCamera>(camera->getModel());
    engine::Mat4 projection;
    std::vector<engine::Vec3> corners;
    // Perspective is used when there is no camera model or its projection is "kPerspective".
    // Without a model the field of view is 60.
    if (!cameraModel || cameraModel->projection() == "kPerspective") {
        const float fieldOfView = cameraModel ? cameraModel->fieldOfView() : 60.0f;
        projection = engine::Mat4::createPerspective(fieldOfView, aspect, 1.0f, shadowDistance);
        // Device depths 0 and 1 are passed here, and -1 and 0 in the orthographic case.
        corners = viewCorners(0.0f, 1.0f);
    } else {
        const float s = camera->orthographicScale();
        // The box is the window size times the orthographic scale, centred on the view. A width of
        // 800 with scale 0.01 spans -4 to 4.
        projection = engine::Mat4::createOrthographicOffCenter(-0.5f * window.width * s, 0.5f * window.width * s,
                                                               -0.5f * window.height * s, 0.5f * window.height * s,
                                                               1.0f, shadowDistance);
        corners = viewCorners(-1.0f, 0.0f);
    }
    // Inverting projection times view takes device corners back to world space. The divide by w
    // below finishes the perspective undo.
    const engine::Mat4 toWorld = (projection * camera->getViewMatrix()).getInversed();
    engine::Vec3 low(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    engine::Vec3 high = -low;
    for (const engine::Vec3& corner : corners) {
        const engine::Vec4 point = toWorld * engine::Vec4(corner.x, corner.y, corner.z, 1.0f);
        const engine::Vec3 world(point.x / point.w, point.y / point.w, point.z / point.w);
        const engine::Vec3 inLight = lightView.transformVector(world.x, world.y, world.z, 1.0f);
        // The light view looks down -z, so negating z turns near and far into distances along the
        // light's direction.
        low = engine::Vec3(std::min(low.x, inLight.x), std::min(low.y, inLight.y), std::min(low.z, -inLight.z));
        high = engine::Vec3(std::max(high.x, inLight.x), std::max(high.y, inLight.y), std::max(high.z, -inLight.z));
    }
    // The box spans the corners' smallest and largest light-space values. The inverse light view
    // then places the camera at the origin, looking along the light.
    shadowCamera_->initOrthographic(low.x, high.x, low.y, high.y, low.z, high.z);
    shadowCamera_->setAdditionalTransform(lightView.getInversed());
}
