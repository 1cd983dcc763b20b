/*
 * Natives for the script classes Sun, PointLight and SpotLight, gathered in the method tables at
 * the end. selfLight resolves `this` by its class id to an entity and its light node: Sun objects
 * through QVEntityLightSunCc, point and spot objects both through QVEntityPointLightCc.
 * Zero-argument getters run through readLight, or through readNode when they read the light node;
 * one-argument setters run through setLight, which checks the count, then the kind, then `this`,
 * before applying. The count messages come from a per-class LightTexts table passed as a template
 * argument, so each class gets its own instantiation of a shared setter.
 */
#include "script/api/QVScriptApiClasses.h"

#include <cmath>

#include "engine/math/Mat4.h"
#include "engine/math/Quaternion.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptNative.h"
#include "world3d/entities/QVEntityLightCc.h"
#include "world3d/entities/QVEntityLightSunCc.h"
#include "world3d/entities/QVEntityPointLightCc.h"

// The sun, spot light and point light entities of a 3D scene. Turning, moving
// and showing act on the entity; colour, intensity, range and cut-off on its
// light node, stored as given. Positions cross in scene units.

namespace {

constexpr QVScriptClassId kSun = QVScriptClassId::Sun;
constexpr QVScriptClassId kPointLight = QVScriptClassId::PointLight;
constexpr QVScriptClassId kSpotLight = QVScriptClassId::SpotLight;
// Positions are multiplied by this on the way in and divided on the way out, so setPosition(v)
// followed by position() gives v back up to float rounding.
constexpr float kScale = QVEntityCc::kWorldScale;

// The class's own texts for the setters whose messages differ.
struct LightTexts {
    // Also used as the count message of setWorldPosition.
    const char* setPosition;
    const char* setRotation;
    const char* setRotationQuat;
    const char* setVisible;
    const char* setColor;
    const char* setIntensity;
};

// Sun leaves the position and visibility texts null; its method table registers none of
// setPosition, setWorldPosition or setVisible, so those fields are never read.
constexpr LightTexts kSunTexts{nullptr,
                               "expecting 1 argument - Vec3 rotation",
                               "expecting 1 argument - Quaternion rotation",
                               nullptr,
                               "expecting 1 arguments - Vec3 color",
                               "expecting 1 argument - number intensity"};
constexpr LightTexts kSpotTexts{"expecting 1 argument - position",   "expecting 1 argument - rotation",
                                "expecting 1 argument - rotation",   "expecting 1 argument - visibility",
                                "expecting 1 argument - Vec3",       "expecting 1 argument - intensity"};
constexpr LightTexts kPointTexts{"expecting 1 arguments - position",
                                 "expecting 1 arguments - rotation",
                                 "expecting 1 arguments - rotation Quaternion",
                                 "expecting 1 arguments - visibility",
                                 "expecting 1 arguments - color (Vec3)",
                                 "expecting 1 arguments - intensity (0-1)"};

// The light entity behind `this` as the class's entity type made it, with its light node.
struct Light {
    QVEntityCc* entity = nullptr;
    // Null when the entity has no light node yet; entity and node are both null when `this` is not
    // a light.
    QVEntityLightCc* node = nullptr;
};

Light selfLight(const QVNativeCall& call) {
    const JS::Value self = call.args().thisv();
    // A non-object `this` gives an empty id, which is not kSun and so falls through to the
    // point-light lookup below.
    const auto id = self.isObject() ? scriptClassOf(&self.toObject()) : std::nullopt;
    if (id == kSun) {
        // A Sun id whose native is missing gives an empty Light instead of trying the point-light
        // lookup.
        if (auto* sun = call.self<QVEntityLightSunCc>(kSun)) return {sun, sun->lightNode()};
        return {};
    }
    // Point and spot lights share one native type, so either class id is accepted here.
    if (auto* light = call.self<QVEntityPointLightCc>({kPointLight, kSpotLight})) return {light, light->lightNode()};
    return {};
}

// A light whose node is not made yet answers and takes nothing of the node's values.
template <class Answer>
bool readLight(JSContext* cx, unsigned argc, JS::Value* vp, const Answer& answer) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    const Light light = selfLight(call);
    // A missing entity ends the call with false and no message from here; `answer` runs only when
    // the entity exists.
    return light.entity && answer(call, light);
}

bool returnVec3(const QVNativeCall& call, const engine::Vec3& value) {
    return call.returnObject(vec3ToJs(*call.context(), value));
}

// One argument of a kind, then the light.
template <class Read, class Apply>
bool setLight(JSContext* cx, unsigned argc, JS::Value* vp, const char* countText, const Read& read,
              const Apply& apply) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, countText)) return false;
    // The reader only checks the argument's kind; its value is converted later inside `apply`.
    if (!read(call)) return false;
    const Light light = selfLight(call);
    // `apply` runs only with an entity; node fields still need their own null check inside it.
    if (!light.entity) return false;
    apply(call, light);
    return call.returnNothing();
}

bool readNumber(const QVNativeCall& call) { return call.isNumber(0) || call.fail("expecting number argument"); }
// Any object passes, whatever its fields; jsToVec3 does the actual reading in vec3Arg.
bool readVec3(const QVNativeCall& call) { return call.isObject(0) || call.fail("expecting Vec3 argument"); }
bool readQuaternion(const QVNativeCall& call) {
    return call.isObject(0) || call.fail("expecting Quaternion argument");
}
bool readBool(const QVNativeCall& call) { return call.isBool(0) || call.fail("expecting boolean argument"); }

engine::Vec3 vec3Arg(const QVNativeCall& call) {
    engine::Vec3 value;
    // The Vec3 starts default-constructed and jsToVec3 fills it from the script value.
    jsToVec3(*call.context(), call.arg(0), value);
    return value;
}

// Brings an angle into -360..360 while keeping the rotation it describes.
float wrappedAngle(double degrees) {
    // Worked: 450 gives fmod 90, minus 360, so -270; 720 gives 0 minus 360, so -360; 360 itself is
    // in range and stays 360.
    if (degrees > 360.0) return static_cast<float>(std::fmod(degrees, 360.0) - 360.0);
    // fmod keeps the dividend's sign: -450 gives -90, plus 360, so 270.
    if (degrees < -360.0) return static_cast<float>(std::fmod(degrees, 360.0) + 360.0);
    return static_cast<float>(degrees);
}

// --- transform ---

bool rotation(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readLight(cx, argc, vp, [](const QVNativeCall& call, const Light& light) {
        // The stored rotation is returned as is, so angles set through setRotation come back
        // already wrapped.
        return returnVec3(call, light.entity->getRotation3D());
    });
}

bool rotationQuat(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readLight(cx, argc, vp, [](const QVNativeCall& call, const Light& light) {
        // The entity's quaternion is converted for the script as stored.
        return call.returnObject(quaternionToJs(*call.context(), light.entity->getRotationQuat()));
    });
}

template <const LightTexts& Texts>
bool setRotation(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setLight(cx, argc, vp, Texts.setRotation, readVec3, [](const QVNativeCall& call, const Light& light) {
        // Each axis is wrapped on its own before the whole rotation is set at once.
        const engine::Vec3 degrees = vec3Arg(call);
        light.entity->setRotation3D(
            engine::Vec3(wrappedAngle(degrees.x), wrappedAngle(degrees.y), wrappedAngle(degrees.z)));
    });
}

template <const LightTexts& Texts>
bool setRotationQuat(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setLight(cx, argc, vp, Texts.setRotationQuat, readQuaternion, [](const QVNativeCall& call, const Light& light) {
        engine::Quaternion value;
        // jsToQuaternion fills a default Quaternion, which is then set without normalising here.
        jsToQuaternion(*call.context(), call.arg(0), value);
        light.entity->setRotationQuat(value);
    });
}

bool position(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readLight(cx, argc, vp, [](const QVNativeCall& call, const Light& light) {
        // The entity's position relative to its parent, divided by kScale.
        return returnVec3(call, light.entity->getPosition3D() / kScale);
    });
}

template <const LightTexts& Texts>
bool setPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setLight(cx, argc, vp, Texts.setPosition, readVec3, [](const QVNativeCall& call, const Light& light) {
        light.entity->setPosition3D(vec3Arg(call) * kScale);
    });
}

// World positions go through the parent's world transform, as an asset entity's do.
bool worldPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readLight(cx, argc, vp, [](const QVNativeCall& call, const Light& light) {
        engine::Vec3 translation;
        // Only the translation of the node-to-world matrix is kept; passing null skips the scale
        // and rotation outputs.
        light.entity->getNodeToWorldTransform().decompose(nullptr, nullptr, &translation);
        return returnVec3(call, translation / kScale);
    });
}

template <const LightTexts& Texts>
bool setWorldPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    // Uses the class's setPosition text, so both position setters report the same count message.
    return setLight(cx, argc, vp, Texts.setPosition, readVec3, [](const QVNativeCall& call, const Light& light) {
        // Node-to-world is parent-to-world times node-to-parent, so multiplying by the inverse of
        // node-to-parent leaves parent-to-world.
        const engine::Mat4 parentToWorld =
            light.entity->getNodeToWorldTransform() * light.entity->getNodeToParentTransform().getInversed();
        // The inverse of parent-to-world brings the scaled world point into the parent's space,
        // where setPosition3D places the entity; worldPosition then gives the argument back up to
        // rounding.
        light.entity->setPosition3D(parentToWorld.getInversed().transformPoint(vec3Arg(call) * kScale));
    });
}

// --- visibility and lifetime ---

bool isVisible(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readLight(cx, argc, vp, [](const QVNativeCall& call, const Light& light) {
        return call.returnBool(light.entity->isVisible());
    });
}

template <const LightTexts& Texts>
bool setVisible(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setLight(cx, argc, vp, Texts.setVisible, readBool, [](const QVNativeCall& call, const Light& light) {
        // boolean(0) is read only after readBool has accepted the argument.
        light.entity->setVisible(call.boolean(0));
    });
}

bool remove(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readLight(cx, argc, vp, [](const QVNativeCall& call, const Light& light) {
        // Removal goes through markRemoved on the entity; the native itself returns nothing.
        light.entity->markRemoved();
        return call.returnNothing();
    });
}

// --- the light node ---

template <class Answer>
bool readNode(JSContext* cx, unsigned argc, JS::Value* vp, const Answer& answer) {
    // `answer` is captured by reference, which holds because readLight calls it before returning.
    return readLight(cx, argc, vp, [&answer](const QVNativeCall& call, const Light& light) {
        // A light without a node answers nothing instead of failing, while a missing entity still
        // fails in readLight.
        return light.node ? answer(call, *light.node) : call.returnNothing();
    });
}

bool color(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readNode(cx, argc, vp, [](const QVNativeCall& call, const QVEntityLightCc& node) {
        // The colour is returned as a Vec3 exactly as stored, without clamping.
        return returnVec3(call, node.color);
    });
}

template <const LightTexts& Texts>
bool setColor(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setLight(cx, argc, vp, Texts.setColor, readVec3, [](const QVNativeCall& call, const Light& light) {
        // Without a node the colour is dropped and the call still succeeds.
        if (light.node) light.node->color = vec3Arg(call);
    });
}

bool intensity(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readNode(cx, argc, vp, [](const QVNativeCall& call, const QVEntityLightCc& node) {
        return call.returnNumber(node.intensity);
    });
}

template <const LightTexts& Texts>
bool setIntensity(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setLight(cx, argc, vp, Texts.setIntensity, readNumber, [](const QVNativeCall& call, const Light& light) {
        // Stored as given; the point-light text names 0-1, but nothing here clamps the value.
        if (light.node) light.node->intensity = call.floatNumber(0);
    });
}

bool range(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readNode(cx, argc, vp, [](const QVNativeCall& call, const QVEntityLightCc& node) {
        return call.returnNumber(node.range);
    });
}

bool setRange(JSContext* cx, unsigned argc, JS::Value* vp) {
    // The count text is fixed, so point and spot lights report the same message.
    return setLight(cx, argc, vp, "expecting 1 arguments - range", readNumber,
                    [](const QVNativeCall& call, const Light& light) {
                        if (light.node) light.node->range = call.floatNumber(0);
                    });
}

bool cutOffAngle(JSContext* cx, unsigned argc, JS::Value* vp) {
    return readNode(cx, argc, vp, [](const QVNativeCall& call, const QVEntityLightCc& node) {
        // Read as stored; only the SpotLight table registers this getter and its setter.
        return call.returnNumber(node.cutOffAngle);
    });
}

bool setCutOffAngle(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setLight(cx, argc, vp, "expecting 1 arguments - angle", readNumber,
                    [](const QVNativeCall& call, const Light& light) {
                        if (light.node) light.node->cutOffAngle = call.floatNumber(0);
                    });
}

// Sun objects get rotation, colour and intensity only, with no position, visibility or removal
// natives.
const JSFunctionSpec kSunMethods[] = {
    scriptFunction<rotation>("rotation", 0),
    scriptFunction<rotationQuat>("rotationQuat", 0),
    scriptFunction<setRotation<kSunTexts>>("setRotation", 1),
    scriptFunction<setRotationQuat<kSunTexts>>("setRotationQuat", 1),
    scriptFunction<color>("color", 0),
    scriptFunction<setColor<kSunTexts>>("setColor", 1),
    scriptFunction<intensity>("intensity", 0),
    scriptFunction<setIntensity<kSunTexts>>("setIntensity", 1),
    JS_FS_END,
};

// Point lights register every native of this file except the cut-off pair.
const JSFunctionSpec kPointLightMethods[] = {
    scriptFunction<position>("position", 0),
    scriptFunction<worldPosition>("worldPosition", 0),
    scriptFunction<setPosition<kPointTexts>>("setPosition", 1),
    scriptFunction<setWorldPosition<kPointTexts>>("setWorldPosition", 1),
    scriptFunction<rotation>("rotation", 0),
    scriptFunction<rotationQuat>("rotationQuat", 0),
    scriptFunction<setRotation<kPointTexts>>("setRotation", 1),
    scriptFunction<setRotationQuat<kPointTexts>>("setRotationQuat", 1),
    scriptFunction<isVisible>("isVisible", 0),
    scriptFunction<setVisible<kPointTexts>>("setVisible", 1),
    scriptFunction<color>("color", 0),
    scriptFunction<setColor<kPointTexts>>("setColor", 1),
    scriptFunction<intensity>("intensity", 0),
    scriptFunction<setIntensity<kPointTexts>>("setIntensity", 1),
    scriptFunction<range>("range", 0),
    scriptFunction<setRange>("setRange", 1),
    scriptFunction<remove>("remove", 0),
    scriptFunction<isRemovedNative>("isRemoved", 0),
    JS_FS_END,
};

// Spot lights get everything in the point-light table plus the cut-off pair.
const JSFunctionSpec kSpotLightMethods[] = {
    scriptFunction<position>("position", 0),
    scriptFunction<worldPosition>("worldPosition", 0),
    scriptFunction<setPosition<kSpotTexts>>("setPosition", 1),
    scriptFunction<setWorldPosition<kSpotTexts>>("setWorldPosition", 1),
    scriptFunction<rotation>("rotation", 0),
    scriptFunction<rotationQuat>("rotationQuat", 0),
    scriptFunction<setRotation<kSpotTexts>>("setRotation", 1),
    scriptFunction<setRotationQuat<kSpotTexts>>("setRotationQuat", 1),
    scriptFunction<isVisible>("isVisible", 0),
    scriptFunction<setVisible<kSpotTexts>>("setVisible", 1),
    scriptFunction<color>("color", 0),
    scriptFunction<setColor<kSpotTexts>>("setColor", 1),
    scriptFunction<intensity>("intensity", 0),
    scriptFunction<setIntensity<kSpotTexts>>("setIntensity", 1),
    scriptFunction<range>("range", 0),
    scriptFunction<setRange>("setRange", 1),
    scriptFunction<cutOffAngle>("cutOffAngle", 0),
    scriptFunction<setCutOffAngle>("setCutOffAngle", 1),
    scriptFunction<remove>("remove", 0),
    scriptFunction<isRemovedNative>("isRemoved", 0),
    JS_FS_END,
};

}  // namespace

// Each definition ties a class id to its method table; no static methods are passed.
const QVScriptClassDefinition kSunClass{kSun, nullptr, kSunMethods};
const QVScriptClassDefinition kPointLightClass{kPointLight, nullptr, kPointLightMethods};
const QVScriptClassDefinition kSpotLightClass{kSpotLight, nullptr, kSpotLightMethods};
