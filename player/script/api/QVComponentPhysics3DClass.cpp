/*
 * Exposes the rigid-body physics component to script through a table of natives, most of them
 * generated from a few templates. These templates are zero-argument getters keyed by a const
 * member pointer, and setters keyed by constexpr rows that carry the component's setter and its
 * error texts. Every native follows the same order: count check, then argument kinds, then the
 * component, then the work, and it returns false at the first failure. The contact natives read
 * the body's contacts map, which goes from the other entity to its manifold points, and turn it
 * into plain script records. The shape methods come from QVShapeNatives built around selfBody.
 */
#include "script/api/QVScriptApiClasses.h"

#include <string>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "components/QVComponentPhysics3D.h"
#include "engine/math/Vec3.h"
#include "model/resources/assets/QVModelAsset.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptModelHandle.h"
#include "script/QVScriptNative.h"
#include "script/api/QVShapeNatives.h"
#include "world3d/entities/QVEntityAssetCc.h"

// The rigid body of a 3D entity: type, state, motion, shape and collision data.
// Without a body the value setters do nothing and the getters answer zeros;
// mass and damping are stored for the body made later.

namespace {

// The class id each native here passes to call.self; parentEntityNative also accepts it.
constexpr QVScriptClassId kComponentPhysics3D = QVScriptClassId::ComponentPhysics3D;

// The twin's slot holds the component as every component's does.
QVComponentPhysics3D* selfBody(const QVNativeCall& call) {
    // The downcast is unchecked and relies on objects of this class id being backed by a
    // QVComponentPhysics3D.
    return static_cast<QVComponentPhysics3D*>(call.self<QVComponent>(kComponentPhysics3D));
}

using Shape = QVShapeNatives<QVComponentPhysics3D, selfBody>;

// Reads arguments 0 to 2 as floats. Callers must first have checked that there are exactly three
// numbers.
engine::Vec3 vectorArgument(const QVNativeCall& call) {
    return engine::Vec3(call.floatNumber(0), call.floatNumber(1), call.floatNumber(2));
}

// --- the shapes of the natives, each a table of the component's operations ---

template <class Work>
bool getter(JSContext* cx, unsigned argc, JS::Value* vp, const Work& work) {
    // A null component returns false before work runs; otherwise the work's result is the native's
    // result.
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    QVComponentPhysics3D* body = selfBody(call);
    return body && work(call, *body);
}

// One native per const member function returning Vec3; the vector is converted with vec3ToJs.
template <engine::Vec3 (QVComponentPhysics3D::*Read)() const>
bool vectorGetter(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, QVComponentPhysics3D& body) {
        return call.returnObject(vec3ToJs(*call.context(), (body.*Read)()));
    });
}

// One native per float getter; the value reaches script as a number.
template <float (QVComponentPhysics3D::*Read)() const>
bool numberGetter(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, QVComponentPhysics3D& body) {
        return call.returnNumber((body.*Read)());
    });
}

// One native per bool getter.
template <bool (QVComponentPhysics3D::*Read)() const>
bool boolGetter(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, QVComponentPhysics3D& body) {
        return call.returnBool((body.*Read)());
    });
}

// One row per vector setter: the component's member to call, the message for a wrong count, and
// the message for non-number arguments.
struct VectorSetter {
    void (QVComponentPhysics3D::*write)(const engine::Vec3&);
    const char* countText;
    const char* kindText;
};

// Row is a reference template parameter, so each constexpr row below produces a distinct native.
// The row must have static storage duration, as those rows do.
template <const VectorSetter& Row>
bool setVector(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(3, Row.countText)) return false;
    if (!call.allNumbers()) return call.fail(Row.kindText);
    QVComponentPhysics3D* body = selfBody(call);
    if (!body) return false;
    (body->*Row.write)(vectorArgument(call));
    return call.returnNothing();
}

// Carries only the count message; the kind message for every number setter is the fixed text
// below.
struct NumberSetter {
    void (QVComponentPhysics3D::*write)(float);
    const char* countText;
};

template <const NumberSetter& Row>
bool setNumber(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, Row.countText)) return false;
    if (!call.isNumber(0)) return call.fail("expecting number argument");
    QVComponentPhysics3D* body = selfBody(call);
    if (!body) return false;
    (body->*Row.write)(call.floatNumber(0));
    return call.returnNothing();
}

// Apply is a plain function pointer, so each flag action is a small named function rather than a
// member pointer.
template <void (*Apply)(QVComponentPhysics3D&, bool)>
bool setFlag(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - boolean")) return false;
    if (!call.isBool(0)) return call.fail("expecting boolean argument");
    QVComponentPhysics3D* body = selfBody(call);
    if (!body) return false;
    Apply(*body, call.boolean(0));
    return call.returnNothing();
}

// setActive and setDynamic both route here.
void applyEnabled(QVComponentPhysics3D& body, bool on) { body.setEnabled(on); }
void applyCreated(QVComponentPhysics3D& body, bool on) { body.setCreated(on); }
void applyPhysics(QVComponentPhysics3D& body, bool on) { body.setPhysics(on); }
void applyFrictionCutoff(QVComponentPhysics3D& body, bool on) { body.setFrictionCutoff(on); }
// Bullet keeps a disabled deactivation (4) or simulation (5) against a later "active" (1).
void applyDeactivation(QVComponentPhysics3D& body, bool disabled) {
    // Without a rigid body the call still succeeds but changes nothing. Passing false sets
    // ACTIVE_TAG rather than restoring any earlier state.
    if (btRigidBody* rigid = body.getRigidBody()) rigid->setActivationState(disabled ? DISABLE_DEACTIVATION : ACTIVE_TAG);
}

// --- body type and state ---

bool setType(JSContext* cx, unsigned argc, JS::Value* vp) {
    // The kind is checked before the component is fetched, so a non-string fails even on a removed
    // object.
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - string")) return false;
    if (!call.isString(0)) return call.fail("expecting string argument");
    QVComponentPhysics3D* body = selfBody(call);
    if (!body) return false;
    std::string type = call.string(0);
    // The alias is normalised before validation, so setType only ever receives one of the four
    // names. For example, "kNo" becomes "kNone" and passes, while "kdynamic" fails because the
    // comparison is case-sensitive.
    if (type == "kNo") type = "kNone";
    if (type != "kDynamic" && type != "kKinematic" && type != "kStatic" && type != "kNone")
        return call.fail("uknown type");
    body->setType(type);
    return call.returnNothing();
}

// Answers the component's objectType string, which is not necessarily the text given to setType.
bool type(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, QVComponentPhysics3D& body) {
        return call.returnString(body.objectType());
    });
}

// Takes no arguments; the work is left to the component's activateBody.
bool activateBody(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, QVComponentPhysics3D& body) {
        body.activateBody();
        return call.returnNothing();
    });
}

// Takes no arguments; the work is left to the component's clearVelocities.
bool clearVelocities(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, QVComponentPhysics3D& body) {
        body.clearVelocities();
        return call.returnNothing();
    });
}

// The origin after the step, in scene units; the origin without a body.
bool predictedPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
    // The argument is the timestep given to Bullet's predictIntegratedTransform, which integrates
    // the body's current linear and angular velocity from its world transform. For example, an
    // origin of (0,0,0), a velocity of (2,0,0) and a time of 0.5 give (1,0,0).
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - time")) return false;
    if (!call.isNumber(0)) return call.fail("expecting number argument");
    QVComponentPhysics3D* body = selfBody(call);
    if (!body) return false;
    engine::Vec3 origin;
    if (btRigidBody* rigid = body->getRigidBody()) {
        btTransform predicted;
        rigid->predictIntegratedTransform(call.floatNumber(0), predicted);
        // Only the origin is copied out; the predicted rotation is dropped.
        origin = engine::Vec3(predicted.getOrigin().x(), predicted.getOrigin().y(), predicted.getOrigin().z());
    }
    return call.returnObject(vec3ToJs(*call.context(), origin));
}


// --- collision group, shape and affected asset ---

bool setCollisionGroup(JSContext* cx, unsigned argc, JS::Value* vp) {
    // The name is passed on unchanged; this native does no check on its value.
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - group")) return false;
    if (!call.isString(0)) return call.fail("expecting string argument");
    QVComponentPhysics3D* body = selfBody(call);
    if (!body) return false;
    body->setCollisionGroup(call.string(0));
    return call.returnNothing();
}

bool collisionGroup(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, QVComponentPhysics3D& body) {
        return call.returnString(body.collisionGroupName());
    });
}

bool rebuildShape(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, QVComponentPhysics3D& body) {
        body.rebuildShape();
        return call.returnNothing();
    });
}

// The name setter comes first and the model setter second in the helper's template arguments.
bool setAffectedAsset(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - group or asset")) return false;
    if (!call.isString(0) && !call.isInstance(0, QVScriptClassId::AssetModel))
        return call.fail("expecting string or Asset argument");
    QVComponentPhysics3D* body = selfBody(call);
    return body && applyAffectedAsset<QVComponentPhysics3D, &QVComponentPhysics3D::setAffectedAsset,
                                      &QVComponentPhysics3D::setAffectedAssetModel>(call, *body);
}

// This class's filter comes from collisionFilter, and the name from affectedAssetName.
bool affectedAsset(JSContext* cx, unsigned argc, JS::Value* vp) {
    return getter(cx, argc, vp, [](const QVNativeCall& call, QVComponentPhysics3D& body) {
        return returnAffectedAsset(call, body.collisionFilter(), body.affectedAssetModel(), body.affectedAssetName());
    });
}

// --- contacts ---

JSObject* vectorOf(QVBaseScriptContext& context, const btVector3& v) {
    // Copies Bullet's vector component by component into an engine Vec3 before conversion.
    return vec3ToJs(context, engine::Vec3(v.x(), v.y(), v.z()));
}

// A snapshot of one contact: the other entity, its points and their summed impulse.
JSObject* collisionRecord(const QVNativeCall& call, const QVEntityAssetCc* other,
                          const std::vector<btManifoldPoint>& points) {
    JSContext* cx = call.cx();
    QVBaseScriptContext& context = *call.context();
    // A failed allocation returns nullptr; callers either fail the native or pass the null on as
    // the answer.
    JS::RootedObject record(cx, JS_NewPlainObject(cx));
    if (!record) return nullptr;
    float total = 0.0f;
    // For example, points with impulses 1.5 and 2.5 give a totalImpulse of 4.
    for (const btManifoldPoint& point : points) total += point.m_appliedImpulse;
    // Each point becomes an object holding impulse, position and normal; the callback returns
    // false only when allocating an item fails. A null list still leaves the record, with
    // collisionPoints set to null.
    JS::RootedObject list(cx, newScriptArray(cx, points.size(), [&](std::size_t i, JS::MutableHandleValue v) {
        JS::RootedObject item(cx, JS_NewPlainObject(cx));
        if (!item) return false;
        JS::RootedValue impulse(cx, numberToJs(points[i].m_appliedImpulse));
        // Position and normal are taken on body B of the manifold point, in world space.
        JS::RootedValue position(cx, JS::ObjectOrNullValue(vectorOf(context, points[i].m_positionWorldOnB)));
        JS::RootedValue normal(cx, JS::ObjectOrNullValue(vectorOf(context, points[i].m_normalWorldOnB)));
        defineRecordField(cx, item, "impulse", impulse);
        defineRecordField(cx, item, "position", position);
        defineRecordField(cx, item, "normal", normal);
        v.setObject(*item);
        return true;
    }));
    // A null other entity, or one without a script object, leaves the entity field null.
    JS::RootedValue entity(cx, JS::ObjectOrNullValue(other ? other->jsObject() : nullptr));
    JS::RootedValue pointsValue(cx, JS::ObjectOrNullValue(list));
    JS::RootedValue totalValue(cx, numberToJs(total));
    defineRecordField(cx, record, "entity", entity);
    defineRecordField(cx, record, "collisionPoints", pointsValue);
    defineRecordField(cx, record, "totalImpulse", totalValue);
    return record;
}

// The entity argument of the contact natives; null after reporting.
QVEntityAssetCc* entityArgument(const QVNativeCall& call, QVComponentPhysics3D*& body) {
    // The order matters: a non-object fails before the component is looked up. The body
    // out-parameter is set before the instance test, so callers must use it only when the returned
    // entity is non-null.
    if (!call.isObject(0)) {
        call.fail("expecting Entity argument");
        return nullptr;
    }
    body = selfBody(call);
    if (!body) return nullptr;
    if (!call.isInstance(0, QVScriptClassId::Entity)) {
        call.fail("expecting Entity argument");
        return nullptr;
    }
    return call.nativeArg<QVEntityAssetCc>(0, QVScriptClassId::Entity);
}

// Accepts zero or one argument; the single-entity form answers a record or null, and the bare form
// answers an array of records.
bool collisionData(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (call.count() > 1) return call.fail("expecting 0 or 1 arguments - entity[optional]");
    QVComponentPhysics3D* body = nullptr;
    if (call.count() == 1) {
        QVEntityAssetCc* entity = entityArgument(call, body);
        if (!entity) return false;
        // The body is non-null here because entityArgument returns an entity only after setting
        // it.
        const auto found = body->contacts().find(entity);
        return call.returnObject(found == body->contacts().end() ? nullptr
                                                                 : collisionRecord(call, found->first, found->second));
    }
    // The bare form fetches the component itself, since entityArgument was not called.
    body = selfBody(call);
    if (!body) return false;
    // Copied first: building the records runs no physics, but the map is the body's own.
    const std::vector<std::pair<QVEntityAssetCc*, std::vector<btManifoldPoint>>> contacts(body->contacts().begin(),
                                                                                         body->contacts().end());
    // The records follow the copy's order, which is the map's iteration order, and a failed record
    // fails the whole array.
    return call.returnObject(newScriptArray(cx, contacts.size(), [&](std::size_t i, JS::MutableHandleValue v) {
        JSObject* record = collisionRecord(call, contacts[i].first, contacts[i].second);
        if (!record) return false;
        v.setObject(*record);
        return true;
    }));
}

// Exactly one argument; the answer is the component's isTouching for that entity.
bool hasCollision(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - entity")) return false;
    QVComponentPhysics3D* body = nullptr;
    QVEntityAssetCc* entity = entityArgument(call, body);
    // Short-circuits on a null entity, so body is dereferenced only after entityArgument has set
    // it.
    return entity && call.returnBool(body->isTouching(entity));
}

// The rows give each vector setter its own texts, and a row's address becomes part of its native's
// type.
constexpr VectorSetter kLinearVelocity{&QVComponentPhysics3D::setLinearVelocity, "expecting 3 arguments - x,y,z velocity",
                                       "expecting number arguments"};
constexpr VectorSetter kAngularVelocity{&QVComponentPhysics3D::setAngularVelocity,
                                        "expecting 3 arguments - x,y,z velocity", "expecting number arguments"};
constexpr VectorSetter kLinearFactor{&QVComponentPhysics3D::setLinearFactor, "expecting 3 argument - x,y,z",
                                     "expecting 3 number arguments"};
constexpr VectorSetter kAngularFactor{&QVComponentPhysics3D::setAngularFactor, "expecting 3 argument - x,y,z",
                                      "expecting 3 number arguments"};
constexpr VectorSetter kGravity{&QVComponentPhysics3D::setGravity, "expecting 3 argument - x,y,z",
                                "expecting 3 number arguments"};

// The rows for the number setters; each supplies the setter and its count message.
constexpr NumberSetter kRestitution{&QVComponentPhysics3D::setRestitution, "expecting 1 argument - restitution"};
constexpr NumberSetter kFriction{&QVComponentPhysics3D::setFriction, "expecting 1 argument - friction"};
constexpr NumberSetter kMass{&QVComponentPhysics3D::setMass, "expecting 1 arguments - mass"};
constexpr NumberSetter kLinearDamping{&QVComponentPhysics3D::setLinearDamping, "expecting 1 arguments - damping"};
constexpr NumberSetter kAngularDamping{&QVComponentPhysics3D::setAngularDamping, "expecting 1 arguments - damping"};

// The arities are script-visible hints only. collisionData is listed with 0 but accepts 1, and the
// natives enforce their own counts.
const JSFunctionSpec kComponentPhysics3DMethods[] = {
    scriptFunction<setFlag<applyEnabled>>("setActive", 1),
    scriptFunction<setFlag<applyEnabled>>("setDynamic", 1),
    scriptFunction<setType>("setType", 1),
    scriptFunction<setFlag<applyCreated>>("setCreated", 1),
    scriptFunction<type>("type", 0),
    scriptFunction<setFlag<applyPhysics>>("setPhysics", 1),
    scriptFunction<boolGetter<&QVComponentPhysics3D::isPhysicsOn>>("isPhysics", 0),
    scriptFunction<setCollisionGroup>("setCollisionGroup", 1),
    scriptFunction<collisionGroup>("collisionGroup", 0),
    scriptFunction<activateBody>("activateBody", 0),
    scriptFunction<setVector<kLinearVelocity>>("setLinearVelocity", 3),
    scriptFunction<vectorGetter<&QVComponentPhysics3D::linearVelocity>>("linearVelocity", 0),
    scriptFunction<setVector<kAngularVelocity>>("setAngularVelocity", 3),
    scriptFunction<vectorGetter<&QVComponentPhysics3D::angularVelocity>>("angularVelocity", 0),
    scriptFunction<rebuildShape>("rebuildShape", 0),
    scriptFunction<setFlag<applyDeactivation>>("disableDeactivation", 1),
    scriptFunction<predictedPosition>("predictedPosition", 1),
    scriptFunction<setVector<kLinearFactor>>("setLinearFactor", 3),
    scriptFunction<vectorGetter<&QVComponentPhysics3D::linearFactor>>("linearFactor", 0),
    scriptFunction<setVector<kAngularFactor>>("setAngularFactor", 3),
    scriptFunction<vectorGetter<&QVComponentPhysics3D::angularFactor>>("angularFactor", 0),
    scriptFunction<setNumber<kRestitution>>("setRestitution", 1),
    scriptFunction<numberGetter<&QVComponentPhysics3D::restitution>>("restitution", 0),
    scriptFunction<setVector<kGravity>>("setGravity", 3),
    scriptFunction<setNumber<kFriction>>("setFriction", 1),
    scriptFunction<numberGetter<&QVComponentPhysics3D::friction>>("friction", 0),
    scriptFunction<vectorGetter<&QVComponentPhysics3D::gravity>>("gravity", 0),
    scriptFunction<Shape::setShapeType>("setShapeType", 1),
    scriptFunction<Shape::shapeType>("shapeType", 0),
    scriptFunction<Shape::setMesh>("setMesh", 1),
    scriptFunction<Shape::mesh>("mesh", 0),
    scriptFunction<setNumber<kMass>>("setMass", 1),
    scriptFunction<numberGetter<&QVComponentPhysics3D::mass>>("mass", 0),
    scriptFunction<parentEntityNative>("parentEntity", 0),
    scriptFunction<Shape::setShapeVector<Shape::storePosition>>("setShapePosition", 3),
    scriptFunction<Shape::shapeVector<Shape::positionOf>>("shapePosition", 0),
    scriptFunction<Shape::setShapeVector<Shape::storeRotation>>("setShapeRotation", 3),
    scriptFunction<Shape::shapeVector<Shape::rotationOf>>("shapeRotation", 0),
    scriptFunction<Shape::setShapeVector<Shape::storeScale>>("setShapeScale", 3),
    scriptFunction<Shape::shapeVector<Shape::scaleOf>>("shapeScale", 0),
    scriptFunction<collisionData>("collisionData", 0),
    scriptFunction<hasCollision>("hasCollision", 1),
    scriptFunction<setAffectedAsset>("setAffectedAsset", 1),
    scriptFunction<affectedAsset>("affectedAsset", 0),
    scriptFunction<clearVelocities>("clearVelocities", 0),
    scriptFunction<componentNameNative>("name", 0),
    scriptFunction<setNumber<kLinearDamping>>("setLinearDamping", 1),
    scriptFunction<numberGetter<&QVComponentPhysics3D::linearDamping>>("linearDamping", 0),
    scriptFunction<setNumber<kAngularDamping>>("setAngularDamping", 1),
    scriptFunction<numberGetter<&QVComponentPhysics3D::angularDamping>>("angularDamping", 0),
    scriptFunction<setFlag<applyFrictionCutoff>>("setFrictionCutoff", 1),
    scriptFunction<boolGetter<&QVComponentPhysics3D::frictionCutoff>>("frictionCutoff", 0),
    JS_FS_END,
};

}  // namespace

// Binds the class id to the method table.
const QVScriptClassDefinition kComponentPhysics3DClass{kComponentPhysics3D, nullptr, kComponentPhysics3DMethods};
