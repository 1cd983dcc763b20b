/*
 * Implements the script class Model3D over a QVComponentAnimation3D, the mesh component of a 3D
 * entity. The getters go through componentGetter and the setters through componentFlagSetter or
 * selfComponent, which find the component behind `this`. The transform natives work on the node
 * returned by sprite() and convert position and scale with kWorldScale. The texture, mesh, shadow
 * and blending natives call the component directly. The file also defines globalDepthNative and
 * setGlobalDepthNative, which other visual component classes share and which negate the depth in
 * both directions.
 */
#include "script/api/QVScriptApiClasses.h"

#include <string>

#include "components/QVComponentAnimation3D.h"
#include "engine/3d/Sprite3D.h"
#include "engine/math/Quaternion.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/resources/media/QVModelMesh.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptModelHandle.h"
#include "script/api/QVComponentNatives.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityAssetCc.h"

// The mesh component of a 3D entity. Script values are in scene units, the mesh
// node's 50 times larger; without a mesh node the transform natives answer
// neutral values and set nothing.

namespace {

constexpr QVScriptClassId kModel3D = QVScriptClassId::Model3D;
// Positions and scales are divided by kScale on read and multiplied by it on write. Rotations are
// passed through unchanged.
constexpr float kScale = QVEntityCc::kWorldScale;

using MeshComponent = QVComponentAnimation3D;

// getter and flagSetter fix the component type and the class id for the shared component helpers.
template <class Work>
bool getter(JSContext* cx, unsigned argc, JS::Value* vp, const Work& work) {
    return componentGetter<MeshComponent, kModel3D>(cx, argc, vp, work);
}

template <class Work>
bool flagSetter(JSContext* cx, unsigned argc, JS::Value* vp, const Work& work) {
    return componentFlagSetter<MeshComponent, kModel3D>(cx, argc, vp, work);
}

// Callers have already checked that there are three numeric arguments.
engine::Vec3 vectorArgument(const QVNativeCall& call) {
    return engine::Vec3(call.floatNumber(0), call.floatNumber(1), call.floatNumber(2));
}

// --- the mesh node's transform ---

bool position(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, MeshComponent& mesh) {
        engine::Node* node = mesh.sprite();
        // For example, a node at (100, 0, 0) with a scale factor of 50 reads as (2, 0, 0).
        return call.returnObject(vec3ToJs(*call.context(), node ? node->getPosition3D() / kScale : engine::Vec3()));
    });
}

bool rotation(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, MeshComponent& mesh) {
        engine::Node* node = mesh.sprite();
        // Euler rotation is read straight from the node, with no scaling.
        return call.returnObject(vec3ToJs(*call.context(), node ? node->getRotation3D() : engine::Vec3()));
    });
}

bool rotationQuat(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, MeshComponent& mesh) {
        engine::Node* node = mesh.sprite();
        return call.returnObject(
            quaternionToJs(*call.context(), node ? node->getRotationQuat() : engine::Quaternion::identity()));
    });
}

bool scale(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, MeshComponent& mesh) {
        engine::Node* node = mesh.sprite();
        // Each axis is divided separately; with no node, a default Vec3 is returned.
        const engine::Vec3 scale =
            node ? engine::Vec3(node->getScaleX(), node->getScaleY(), node->getScaleZ()) / kScale : engine::Vec3();
        return call.returnObject(vec3ToJs(*call.context(), scale));
    });
}

// Three numbers, then the twin; the node takes them when there is one.
template <void (*Apply)(engine::Node&, const engine::Vec3&)>
bool setNodeVector(const QVNativeCall& call, const char* countText) {
    if (!call.expectCount(3, countText)) return false;
    if (!call.allNumbers()) return call.fail("expecting number arguments");
    MeshComponent* mesh = selfComponent<MeshComponent>(call, kModel3D);
    // When the receiver is not a Model3D with a component, false is returned without a message of
    // its own.
    if (!mesh) return false;
    // With no node, the arguments are still validated, but nothing is stored.
    if (engine::Node* node = mesh->sprite()) Apply(*node, vectorArgument(call));
    return call.returnNothing();
}

// For example, setPosition(2, 0, 0) puts the node at (100, 0, 0) when kScale is 50.
void applyPosition(engine::Node& node, const engine::Vec3& v) { node.setPosition3D(v * kScale); }
void applyRotation(engine::Node& node, const engine::Vec3& v) { node.setRotation3D(v); }
// setScale(1, 1, 1) gives the node a scale of kScale on each axis, which is the inverse of the
// division in the scale getter.
void applyScale(engine::Node& node, const engine::Vec3& v) {
    node.setScaleX(v.x * kScale);
    node.setScaleY(v.y * kScale);
    node.setScaleZ(v.z * kScale);
}

bool setPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setNodeVector<applyPosition>(QVNativeCall(cx, argc, vp), "expecting 3 arguments - x,y,z position");
}

bool setRotation(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setNodeVector<applyRotation>(QVNativeCall(cx, argc, vp), "expecting 3 arguments - x,y,z rotation");
}

bool setScale(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setNodeVector<applyScale>(QVNativeCall(cx, argc, vp), "expecting 3 arguments - x,y,z scale");
}

// Without a node the quaternion is not read.
bool setRotationQuat(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - Quaternion")) return false;
    if (!call.isObject(0)) return call.fail("expecting Quaternion argument");
    MeshComponent* mesh = selfComponent<MeshComponent>(call, kModel3D);
    if (!mesh) return false;
    engine::Node* node = mesh->sprite();
    if (!node) return call.returnNothing();
    engine::Quaternion rotation;
    // The pending exception from the conversion is cleared and replaced by this native's own
    // message.
    if (!jsToQuaternion(*call.context(), call.arg(0), rotation)) {
        JS_ClearPendingException(cx);
        return call.fail("parsing arguments error");
    }
    node->setRotationQuat(rotation);
    return call.returnNothing();
}

// --- texture and mesh ---

bool setTexture(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // A string argument selects the texture by name. Any other argument must be a SpriteModel
    // handle.
    const bool byName = call.isString(0);
    if (call.count() != 1 || (!byName && !call.isInstance(0, QVScriptClassId::SpriteModel)))
        return call.fail("expecting 1 arguments - name or SpriteModel");
    MeshComponent* mesh = selfComponent<MeshComponent>(call, kModel3D);
    if (!mesh) return false;
    if (byName) {
        mesh->setTexture(call.string(0));
        return call.returnNothing();
    }
    // When the handle's model does not cast to QVModelSpriteContainer, false is returned and the
    // texture is unchanged.
    auto texture = modelCast<QVModelSpriteContainer>(call.modelArg(0, QVScriptClassId::SpriteModel));
    if (!texture) return false;
    mesh->setTexture(texture);
    return call.returnNothing();
}

// Each row pairs a component setter with its error messages, so one template serves both the
// texture scale and the texture offset.
struct TextureVector {
    void (MeshComponent::*write)(engine::Vec2);
    const char* countText;
    const char* kindText;
};

// The row is a template argument by reference, so each row produces its own native.
template <const TextureVector& Row>
bool setTextureVector(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(2, Row.countText)) return false;
    if (!call.allNumbers()) return call.fail(Row.kindText);
    MeshComponent* mesh = selfComponent<MeshComponent>(call, kModel3D);
    if (!mesh) return false;
    (mesh->*Row.write)(engine::Vec2(call.floatNumber(0), call.floatNumber(1)));
    return call.returnNothing();
}

template <engine::Vec2 (MeshComponent::*Read)() const>
bool textureVector(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, MeshComponent& mesh) {
        return call.returnObject(vec2ToJs(*call.context(), (mesh.*Read)()));
    });
}

// Rows used by setTextureScale and setTextureOffset in the method table.
constexpr TextureVector kTextureScale{&MeshComponent::setTextureScale, "expecting 2 arguments - x,y scale",
                                      "expecting number arguments"};
constexpr TextureVector kTextureOffset{&MeshComponent::setTextureOffset, "expecting 2 arguments - x,y offset",
                                       "expecting number argument"};

bool setMesh(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 arguments - name or object of the mesh")) return false;
    const bool byName = call.isString(0);
    // The checks run in this order: count, then argument kind, then receiver.
    if (!byName && !call.isInstance(0, QVScriptClassId::MeshModel))
        return call.fail("expecting string or Mesh argument");
    MeshComponent* mesh = selfComponent<MeshComponent>(call, kModel3D);
    if (!mesh) return false;
    if (byName) {
        mesh->setMesh(call.string(0));
        return call.returnNothing();
    }
    // Here the cast is modelKindCast, whereas setTexture uses modelCast; a failed cast leaves the
    // mesh unchanged.
    auto model = modelKindCast<QVModelMesh>(call.modelArg(0, QVScriptClassId::MeshModel));
    if (!model) return false;
    mesh->setMesh(model);
    return call.returnNothing();
}

bool meshModel(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, MeshComponent& mesh) {
        // Returns a MeshModel handle for whatever mesh() currently holds.
        return call.returnObject(modelHandleToJs(*call.context(), QVScriptClassId::MeshModel, mesh.mesh()));
    });
}

// --- visibility, shadows and blending ---

bool setVisible(JSContext* cx, unsigned argc, JS::Value* vp) {
    // With no node, the flag is accepted but has no effect.
    return flagSetter(cx, argc, vp, [](MeshComponent& mesh, bool visible) {
        if (engine::Node* node = mesh.sprite()) node->setVisible(visible);
    });
}

bool isVisible(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, MeshComponent& mesh) {
        // Without a node this reports false.
        return call.returnBool(mesh.sprite() && mesh.sprite()->isVisible());
    });
}

bool setReceiveShadows(JSContext* cx, unsigned argc, JS::Value* vp) {
    return flagSetter(cx, argc, vp, [](MeshComponent& mesh, bool receive) { mesh.setReceiveShadows(receive, true); });
}

bool receivesShadows(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp,
                  [](const QVNativeCall& call, MeshComponent& mesh) { return call.returnBool(mesh.receiveShadow()); });
}

bool setCastShadow(JSContext* cx, unsigned argc, JS::Value* vp) {
    return flagSetter(cx, argc, vp, [](MeshComponent& mesh, bool cast) { mesh.setCastShadow(cast); });
}

// A blended mesh casts no shadow whatever its flag says.
bool castsShadow(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, MeshComponent& mesh) {
        return call.returnBool(mesh.castShadow() && !mesh.isBlended());
    });
}

bool blending(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp,
                  [](const QVNativeCall& call, MeshComponent& mesh) { return call.returnString(mesh.blending()); });
}

// setBlending accepts only these four names, compared exactly.
constexpr const char* kBlendingNames[] = {"kAlphaPremultiplied", "kAlphaNonPremultiplied", "kAdditive", "kDisabled"};

bool setBlending(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // Count and type are checked together under a single message.
    if (call.count() != 1 || !call.isString(0)) return call.fail("expecting 1 arguments - blending");
    MeshComponent* mesh = selfComponent<MeshComponent>(call, kModel3D);
    if (!mesh) return false;
    const std::string name = call.string(0);
    for (const char* known : kBlendingNames) {
        if (name != known) continue;
        mesh->setBlending(name);
        return call.returnNothing();
    }
    // For an unknown name, nothing is changed and the call fails.
    return call.fail("invalid blending type");
}

// The method table mixes this file's natives with shared component natives such as color, bounding
// boxes, removal, depth and name.
const JSFunctionSpec kModel3DMethods[] = {
    scriptFunction<position>("position", 0),
    scriptFunction<rotation>("rotation", 0),
    scriptFunction<rotationQuat>("rotationQuat", 0),
    scriptFunction<scale>("scale", 0),
    scriptFunction<setPosition>("setPosition", 1),
    scriptFunction<setRotation>("setRotation", 1),
    scriptFunction<setRotationQuat>("setRotationQuat", 1),
    scriptFunction<setScale>("setScale", 1),
    scriptFunction<setTexture>("setTexture", 1),
    scriptFunction<setTextureVector<kTextureScale>>("setTextureScale", 2),
    scriptFunction<textureVector<&MeshComponent::textureScale>>("textureScale", 0),
    scriptFunction<setTextureVector<kTextureOffset>>("setTextureOffset", 2),
    scriptFunction<textureVector<&MeshComponent::textureOffset>>("textureOffset", 0),
    scriptFunction<componentSetColor<MeshComponent, kModel3D>>("setColor", 1),
    scriptFunction<componentColor<MeshComponent, kModel3D>>("color", 0),
    scriptFunction<setMesh>("setMesh", 1),
    scriptFunction<meshModel>("mesh", 0),
    scriptFunction<componentBox<MeshComponent, kModel3D, &MeshComponent::localAABB>>("localAABB", 0),
    scriptFunction<componentBox<MeshComponent, kModel3D, &MeshComponent::transformedAABB>>("transformedAABB", 0),
    scriptFunction<componentBox<MeshComponent, kModel3D, &MeshComponent::worldAABB>>("worldAABB", 0),
    scriptFunction<componentOrientedBox<MeshComponent, kModel3D, &MeshComponent::transformedOBB>>("transformedOBB", 0),
    scriptFunction<componentOrientedBox<MeshComponent, kModel3D, &MeshComponent::worldOBB>>("worldOBB", 0),
    scriptFunction<setVisible>("setVisible", 1),
    scriptFunction<isVisible>("isVisible", 0),
    scriptFunction<isRemovedNative>("isRemoved", 0),
    scriptFunction<setReceiveShadows>("setReceiveShadows", 1),
    scriptFunction<receivesShadows>("receivesShadows", 0),
    scriptFunction<setCastShadow>("setCastShadow", 1),
    scriptFunction<castsShadow>("castsShadow", 0),
    scriptFunction<globalDepthNative>("globalDepth", 0),
    scriptFunction<setGlobalDepthNative>("setGlobalDepth", 1),
    scriptFunction<componentNameNative>("name", 0),
    scriptFunction<blending>("blending", 0),
    scriptFunction<setBlending>("setBlending", 1),
    JS_FS_END,
};

// The visual components sharing the depth natives.
QVComponent* depthComponent(const QVNativeCall& call) {
    // self accepts a receiver of any of these four classes, which is why the depth natives can be
    // shared.
    return call.self<QVComponent>({kModel3D, QVScriptClassId::ComponentLabel, QVScriptClassId::ComponentTrail,
                                   QVScriptClassId::AnimationComponent});
}

// Only an essential 2D scene orders its visuals by a depth scripts give.
bool inEssential2DScene(const QVComponent& component) {
    // A missing link anywhere in the chain (entity, world or scene model) makes the result false.
    QVEntityAssetCc* entity = component.getEntityAsset();
    QVScreenScene3D* world = entity ? entity->scene() : nullptr;
    const auto& scene = world ? world->getModel() : nullptr;
    return scene && scene->getEssentialMode() && scene->get2DMode();
}

}  // namespace

bool globalDepthNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    QVComponent* component = depthComponent(call);
    // The depth is negated on the way out. For example, an engine depth of -3 reads as 3, and
    // setGlobalDepth(3) stores -3.
    return component && call.returnNumber(-component->globalDepth());
}

bool setGlobalDepthNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 arguments - z")) return false;
    if (!call.isNumber(0)) return call.fail("expecting number argument");
    QVComponent* component = depthComponent(call);
    if (!component) return false;
    // Outside an essential 2D scene, the call succeeds but changes nothing.
    if (inEssential2DScene(*component)) component->setGlobalDepth(-call.floatNumber(0));
    return call.returnNothing();
}

// Model3D gets only a method table, with no constructor native.
const QVScriptClassDefinition kModel3DClass{kModel3D, nullptr, kModel3DMethods};
