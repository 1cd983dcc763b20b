#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// The sun, spot light and point light entities of a 3D scene.
// Every native is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kSun = QVScriptClassId::Sun;

const JSFunctionSpec kSunMethods[] = {
    scriptStub<kSun>("rotation", 0),
    scriptStub<kSun>("rotationQuat", 0),
    scriptStub<kSun>("setRotation", 1),
    scriptStub<kSun>("setRotationQuat", 1),
    scriptStub<kSun>("color", 0),
    scriptStub<kSun>("setColor", 1),
    scriptStub<kSun>("intensity", 0),
    scriptStub<kSun>("setIntensity", 1),
    JS_FS_END,
};

constexpr QVScriptClassId kPointLight = QVScriptClassId::PointLight;

const JSFunctionSpec kPointLightMethods[] = {
    scriptStub<kPointLight>("position", 0),
    scriptStub<kPointLight>("worldPosition", 0),
    scriptStub<kPointLight>("setPosition", 1),
    scriptStub<kPointLight>("setWorldPosition", 1),
    scriptStub<kPointLight>("rotation", 0),
    scriptStub<kPointLight>("rotationQuat", 0),
    scriptStub<kPointLight>("setRotation", 1),
    scriptStub<kPointLight>("setRotationQuat", 1),
    scriptStub<kPointLight>("isVisible", 0),
    scriptStub<kPointLight>("setVisible", 1),
    scriptStub<kPointLight>("color", 0),
    scriptStub<kPointLight>("setColor", 1),
    scriptStub<kPointLight>("intensity", 0),
    scriptStub<kPointLight>("setIntensity", 1),
    scriptStub<kPointLight>("range", 0),
    scriptStub<kPointLight>("setRange", 1),
    scriptStub<kPointLight>("remove", 0),
    scriptStub<kPointLight>("isRemoved", 0),
    JS_FS_END,
};

constexpr QVScriptClassId kSpotLight = QVScriptClassId::SpotLight;

const JSFunctionSpec kSpotLightMethods[] = {
    scriptStub<kSpotLight>("position", 0),
    scriptStub<kSpotLight>("worldPosition", 0),
    scriptStub<kSpotLight>("setPosition", 1),
    scriptStub<kSpotLight>("setWorldPosition", 1),
    scriptStub<kSpotLight>("rotation", 0),
    scriptStub<kSpotLight>("rotationQuat", 0),
    scriptStub<kSpotLight>("setRotation", 1),
    scriptStub<kSpotLight>("setRotationQuat", 1),
    scriptStub<kSpotLight>("isVisible", 0),
    scriptStub<kSpotLight>("setVisible", 1),
    scriptStub<kSpotLight>("color", 0),
    scriptStub<kSpotLight>("setColor", 1),
    scriptStub<kSpotLight>("intensity", 0),
    scriptStub<kSpotLight>("setIntensity", 1),
    scriptStub<kSpotLight>("range", 0),
    scriptStub<kSpotLight>("setRange", 1),
    scriptStub<kSpotLight>("cutOffAngle", 0),
    scriptStub<kSpotLight>("setCutOffAngle", 1),
    scriptStub<kSpotLight>("remove", 0),
    scriptStub<kSpotLight>("isRemoved", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kSunClass{kSun, nullptr, kSunMethods};
const QVScriptClassDefinition kPointLightClass{kPointLight, nullptr, kPointLightMethods};
const QVScriptClassDefinition kSpotLightClass{kSpotLight, nullptr, kSpotLightMethods};
