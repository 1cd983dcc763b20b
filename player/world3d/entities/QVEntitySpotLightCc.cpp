/*
 * Makes a spot light from the point light construction with the spot kind, then points the node
 * along local -z and applies the cut-off angle, the one attribute the point base does not handle.
 */
#include "world3d/entities/QVEntitySpotLightCc.h"

#include "model/components/entities/QVModelEntitySpotLight.h"
#include "world3d/entities/QVEntityLightCc.h"

QVEntitySpotLightCc* QVEntitySpotLightCc::create(const std::shared_ptr<QVModelEntitySpotLight>& model,
                                                 QVScreenScene3D* scene) {
    auto* light = new QVEntitySpotLightCc(model, scene);
    light->autorelease();
    return light;
}

QVEntitySpotLightCc::QVEntitySpotLightCc(const std::shared_ptr<QVModelEntitySpotLight>& model, QVScreenScene3D* scene)
    : QVEntityPointLightCc(model, scene, QVEntityLightCc::kSpot) {
    if (!lightNode()) return;
    lightNode()->localDirection = engine::Vec3(0.0f, 0.0f, -1.0f);
    // The base constructor's applyLightAttribute calls cannot reach this override, so the cut-off
    // angle is applied here, once the object is a spot light.
    if (model) applyLightAttribute("Cut Off Angle");
}

bool QVEntitySpotLightCc::applyLightAttribute(const std::string& name) {
    if (name != "Cut Off Angle") return QVEntityPointLightCc::applyLightAttribute(name);
    // The static_cast relies on the model being a spot light model, which the constructor's
    // parameter type ensures.
    lightNode()->cutOffAngle = static_cast<const QVModelEntitySpotLight&>(*getModel()).cutOffAngle();
    return true;
}
