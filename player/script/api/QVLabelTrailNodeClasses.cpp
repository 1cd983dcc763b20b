#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// The label and trail components of 3D entities, and plain engine nodes.
// Every native but the shared "name" is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kComponentLabel = QVScriptClassId::ComponentLabel;

const JSFunctionSpec kComponentLabelMethods[] = {
    scriptStub<kComponentLabel>("setText", 1),
    scriptStub<kComponentLabel>("setOpacity", 1),
    scriptStub<kComponentLabel>("opacity", 1),
    scriptStub<kComponentLabel>("setPosition", 1),
    scriptStub<kComponentLabel>("position", 1),
    scriptStub<kComponentLabel>("isRemoved", 0),
    scriptStub<kComponentLabel>("globalDepth", 0),
    scriptStub<kComponentLabel>("setGlobalDepth", 1),
    scriptStub<kComponentLabel>("font", 0),
    scriptStub<kComponentLabel>("setFont", 1),
    scriptFunction<componentNameNative>("name", 0),
    scriptStub<kComponentLabel>("alignText", 0),
    scriptStub<kComponentLabel>("dimensions", 0),
    JS_FS_END,
};

constexpr QVScriptClassId kComponentTrail = QVScriptClassId::ComponentTrail;

const JSFunctionSpec kComponentTrailMethods[] = {
    scriptStub<kComponentTrail>("setColor", 1),
    scriptStub<kComponentTrail>("isRemoved", 0),
    scriptStub<kComponentTrail>("globalDepth", 0),
    scriptStub<kComponentTrail>("setGlobalDepth", 1),
    scriptFunction<componentNameNative>("name", 0),
    JS_FS_END,
};

constexpr QVScriptClassId kNode = QVScriptClassId::Node;

const JSFunctionSpec kNodeMethods[] = {
    scriptStub<kNode>("position", 0),
    scriptStub<kNode>("setPosition", 2),
    scriptStub<kNode>("setRotation", 1),
    scriptStub<kNode>("setScale", 2),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kComponentLabelClass{kComponentLabel, nullptr, kComponentLabelMethods};
const QVScriptClassDefinition kComponentTrailClass{kComponentTrail, nullptr, kComponentTrailMethods};
const QVScriptClassDefinition kNodeClass{kNode, nullptr, kNodeMethods};
