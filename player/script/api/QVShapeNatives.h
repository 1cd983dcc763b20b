#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/QVMath3D.h"
#include "engine/math/Vec3.h"
#include "model/resources/assets/QVModelAsset.h"
#include "model/resources/media/QVBaseModelMesh.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptModelHandle.h"
#include "script/QVScriptNative.h"

// The natives the rigid-body and collision components share, with the same
// texts and check order. They only store settings, used at the next shape build.
// Self answers the component behind `this`, null after reporting "null reference".
template <class Component, Component* (*Self)(const QVNativeCall&)>
struct QVShapeNatives {
    static bool setShapeType(JSContext* cx, unsigned argc, JS::Value* vp) {
        QVNativeCall call(cx, argc, vp);
        if (!call.expectCount(1, "expecting 1 argument - type")) return false;
        if (!call.isString(0)) return call.fail("expecting string argument");
        Component* component = Self(call);
        if (!component) return false;
        component->setShapeType(call.string(0));
        return call.returnNothing();
    }

    static bool shapeType(JSContext* cx, unsigned argc, JS::Value* vp) {
        QVNativeCall call(cx, argc, vp);
        if (!call.expectCount(0, "expecting 0 arguments")) return false;
        const Component* component = Self(call);
        return component && call.returnString(component->shapeType());
    }

    static void storePosition(Component& component, const engine::Vec3& v) { component.setShapePosition(v); }
    static void storeRotation(Component& component, const engine::Vec3& v) {
        component.setShapeRotation(quaternionFromEulerNegZ(v));
    }
    static void storeScale(Component& component, const engine::Vec3& v) { component.setShapeScale(v); }

    static engine::Vec3 positionOf(const Component& component) { return component.shapePosition(); }
    static engine::Vec3 rotationOf(const Component& component) { return eulerNegZFromQuaternion(component.shapeRotation()); }
    static engine::Vec3 scaleOf(const Component& component) { return component.shapeScale(); }

    // One Vec3 object or three numbers; rotations are Euler angles in degrees.
    template <void (*Store)(Component&, const engine::Vec3&)>
    static bool setShapeVector(JSContext* cx, unsigned argc, JS::Value* vp) {
        QVNativeCall call(cx, argc, vp);
        if (call.count() != 1 && call.count() != 3) return call.fail("expecting 1 or 3 arguments - Vec3 or x,y,z");
        if (call.count() == 1 && !call.isObject(0)) return call.fail("expecting 1 Vec3 argument");
        if (call.count() == 3 && !call.allNumbers()) return call.fail("expecting 3 number arguments");
        Component* component = Self(call);
        if (!component) return false;
        engine::Vec3 value(call.floatNumber(0), call.floatNumber(1), call.floatNumber(2));
        if (call.count() == 1 && !jsToVec3(*call.context(), call.arg(0), value)) return false;
        Store(*component, value);
        return call.returnNothing();
    }

    template <engine::Vec3 (*Read)(const Component&)>
    static bool shapeVector(JSContext* cx, unsigned argc, JS::Value* vp) {
        QVNativeCall call(cx, argc, vp);
        if (!call.expectCount(0, "expecting 0 arguments")) return false;
        const Component* component = Self(call);
        return component && call.returnObject(vec3ToJs(*call.context(), Read(*component)));
    }

    // A "Mesh Model" object's model, or the first mesh of that name (none: nothing changes).
    static bool setMesh(JSContext* cx, unsigned argc, JS::Value* vp) {
        QVNativeCall call(cx, argc, vp);
        if (!call.expectCount(1, "expecting 1 arguments - name or object of the mesh")) return false;
        const bool byName = call.isString(0);
        if (!byName && !call.isInstance(0, QVScriptClassId::MeshModel))
            return call.fail("expecting string or Mesh argument");
        Component* component = Self(call);
        if (!component) return false;
        if (byName) {
            component->setMesh(call.string(0));
            return call.returnNothing();
        }
        const std::shared_ptr<QVModel> model = call.modelArg(0, QVScriptClassId::MeshModel);
        if (!model) return false;
        if (auto mesh = std::dynamic_pointer_cast<QVBaseModelMesh>(model)) component->setCollisionMesh(std::move(mesh));
        return call.returnNothing();
    }

    static bool mesh(JSContext* cx, unsigned argc, JS::Value* vp) {
        QVNativeCall call(cx, argc, vp);
        if (!call.expectCount(0, "expecting 0 arguments")) return false;
        const Component* component = Self(call);
        return component && call.returnObject(modelHandleToJs(*call.context(), QVScriptClassId::MeshModel,
                                                              std::static_pointer_cast<QVModel>(component->collisionMesh())));
    }
};

// The end of both "setAffectedAsset" natives, after their checks: a kind's name,
// or the asset of an "Asset Model" object ("null reference" when it has none).
template <class Component, void (Component::*ByName)(const std::string&),
          void (Component::*ByAsset)(const std::shared_ptr<QVModelAsset>&)>
bool applyAffectedAsset(const QVNativeCall& call, Component& component) {
    if (call.isString(0)) {
        (component.*ByName)(call.string(0));
        return call.returnNothing();
    }
    const auto asset = std::dynamic_pointer_cast<QVModelAsset>(call.modelArg(0, QVScriptClassId::AssetModel));
    if (!asset) return false;
    (component.*ByAsset)(asset);
    return call.returnNothing();
}

// Both "affectedAsset" natives: a positive filter names an asset model (null once it
// is gone), any other the kind.
inline bool returnAffectedAsset(const QVNativeCall& call, std::int32_t filter, const std::shared_ptr<QVModelAsset>& asset,
                                const std::string& kindName) {
    if (filter > 0) return call.returnObject(modelHandleToJs(*call.context(), QVScriptClassId::AssetModel, asset));
    return call.returnString(kindName);
}
