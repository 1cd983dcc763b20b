#include "script/api/QVScenePathClass.h"

#include <js/Object.h>

#include "script/QVBaseScriptContext.h"
#include "script/QVScriptNative.h"
#include "script/api/QVScriptApiClasses.h"
#include "world3d/QVScreenScene3D.h"

// The level path of a 3D scene, reached through the scene's twin.
// Every native is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kScenePath = QVScriptClassId::ScenePath;

const JSFunctionSpec kScenePathMethods[] = {
    scriptStub<kScenePath>("pathPosition", 0),
    scriptStub<kScenePath>("setPathPosition", 0),
    scriptStub<kScenePath>("pathSize", 0),
    scriptStub<kScenePath>("positionOnPath", 1),
    scriptStub<kScenePath>("anchorPosition", 0),
    scriptStub<kScenePath>("anchorRotationQuat", 0),
    scriptStub<kScenePath>("anchorAtPosition", 3),
    scriptStub<kScenePath>("setAutoPositionUpdate", 1),
    scriptStub<kScenePath>("pathTangent", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kScenePathClass{kScenePath, nullptr, kScenePathMethods};

JSObject* scenePathToJs(QVBaseScriptContext& context, const QVScreenScene3D& scene) {
    JSObject* object = context.newObject(kScenePath);
    if (object) JS::SetReservedSlot(object, 0, JS::ObjectOrNullValue(scene.jsObject()));
    return object;
}

QVScreenScene3D* sceneOfScenePath(JSObject* object) {
    if (!object || scriptClassOf(object) != kScenePath) return nullptr;
    const JS::Value& twin = JS::GetReservedSlot(object, 0);
    if (!twin.isObject() || scriptClassOf(&twin.toObject()) != QVScriptClassId::Scene) return nullptr;
    return static_cast<QVScreenScene3D*>(scriptPrivate(&twin.toObject()));
}

QVScenePath* scenePathOf(JSObject* object) {
    const QVScreenScene3D* scene = sceneOfScenePath(object);
    return scene ? scene->getScenePath() : nullptr;
}
