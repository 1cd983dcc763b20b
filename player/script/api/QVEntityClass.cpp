#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// A 3D asset entity: identity, hierarchy, components, brain events, transform, bounds
// and appearance.
// Every native is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kEntity = QVScriptClassId::Entity;

const JSFunctionSpec kEntityMethods[] = {
    scriptStub<kEntity>("id", 0),
    scriptStub<kEntity>("component", 1),
    scriptStub<kEntity>("components", 0),
    scriptStub<kEntity>("createComponent", 2),
    scriptStub<kEntity>("removeComponent", 1),
    scriptStub<kEntity>("physics", 1),
    scriptStub<kEntity>("position", 0),
    scriptStub<kEntity>("worldPosition", 0),
    scriptStub<kEntity>("setWorldPosition", 0),
    scriptStub<kEntity>("rotation", 0),
    scriptStub<kEntity>("rotationQuat", 0),
    scriptStub<kEntity>("transform", 0),
    scriptStub<kEntity>("setAdditionalTransform", 1),
    scriptStub<kEntity>("remove", 0),
    scriptStub<kEntity>("addRemoveCallback", 1),
    scriptStub<kEntity>("setTexture", 1),
    scriptStub<kEntity>("setColor", 3),
    scriptStub<kEntity>("setOpacity", 1),
    scriptStub<kEntity>("color", 0),
    scriptStub<kEntity>("setPosition", 3),
    scriptStub<kEntity>("setRotation", 3),
    scriptStub<kEntity>("setRotationQuat", 1),
    scriptStub<kEntity>("setScale", 3),
    scriptStub<kEntity>("scale", 0),
    scriptStub<kEntity>("linkedEntities", 0),
    scriptStub<kEntity>("children", 0),
    scriptStub<kEntity>("parent", 0),
    scriptStub<kEntity>("addChild", 1),
    scriptStub<kEntity>("setAnimate", 1),
    scriptStub<kEntity>("name", 0),
    scriptStub<kEntity>("setVisible", 1),
    scriptStub<kEntity>("isVisible", 0),
    scriptStub<kEntity>("levelName", 0),
    scriptStub<kEntity>("level", 0),
    scriptStub<kEntity>("localAABB", 0),
    scriptStub<kEntity>("transformedAABB", 0),
    scriptStub<kEntity>("worldAABB", 0),
    scriptStub<kEntity>("transformedOBB", 0),
    scriptStub<kEntity>("worldOBB", 0),
    scriptStub<kEntity>("camera", 0),
    scriptStub<kEntity>("isRemoved", 0),
    scriptStub<kEntity>("setReceiveShadows", 1),
    scriptStub<kEntity>("setCastShadows", 1),
    scriptStub<kEntity>("globalDepth", 0),
    scriptStub<kEntity>("setGlobalDepth", 1),
    scriptStub<kEntity>("forceInit", 0),
    scriptStub<kEntity>("isCharacter", 0),
    scriptStub<kEntity>("model", 0),
    scriptStub<kEntity>("setEvent", 2),
    scriptStub<kEntity>("currentEvent", 0),
    scriptStub<kEntity>("hasEvent", 1),
    scriptStub<kEntity>("addBrainEventCallback", 2),
    scriptStub<kEntity>("removeBrainEventCallback", 2),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kEntityClass{kEntity, nullptr, kEntityMethods};
