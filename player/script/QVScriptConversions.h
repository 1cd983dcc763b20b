#pragma once

#include <js/TypeDecls.h>

namespace engine {
struct AABB;
struct Color3B;
struct Color4B;
struct Mat4;
struct OBB;
struct Quaternion;
struct Ray;
struct Rect;
struct Vec2;
struct Vec3;
}  // namespace engine

class QVBaseScriptContext;

// Engine values into script values and back. Vectors, boxes, rays and rectangles
// become objects of the constructors the start-up scripts define; colours plain
// objects; matrices and quaternions "Mat4" and "Quaternion" objects owning a copy.

// Components flagged empty reach the script constructor as null.
struct QVEmptyComponents {
    bool x = false;
    bool y = false;
    bool z = false;
};

// Each gives the new object, or null when it cannot be made; a failure is never
// left pending (a throwing constructor is reported and cleared).
JSObject* vec3ToJs(QVBaseScriptContext& context, const engine::Vec3& value, QVEmptyComponents empty = {});
JSObject* vec2ToJs(QVBaseScriptContext& context, const engine::Vec2& value, QVEmptyComponents empty = {});
JSObject* aabbToJs(QVBaseScriptContext& context, const engine::AABB& value);
JSObject* obbToJs(QVBaseScriptContext& context, const engine::OBB& value);
JSObject* rayToJs(QVBaseScriptContext& context, const engine::Ray& value);
JSObject* rectToJs(QVBaseScriptContext& context, const engine::Rect& value);
JSObject* color3ToJs(QVBaseScriptContext& context, const engine::Color3B& value);
JSObject* color4ToJs(QVBaseScriptContext& context, const engine::Color4B& value);
JSObject* mat4ToJs(QVBaseScriptContext& context, const engine::Mat4& value);
JSObject* quaternionToJs(QVBaseScriptContext& context, const engine::Quaternion& value);

// Vectors read "x", "y" (and "z") of any object by the number rule; a missing one
// reads 0. False, with nothing reported, for a value that is not an object or a
// property read that throws (its exception stays pending for the caller).
bool jsToVec2(QVBaseScriptContext& context, JS::HandleValue value, engine::Vec2& out);
bool jsToVec3(QVBaseScriptContext& context, JS::HandleValue value, engine::Vec3& out);
// "x", "y", "z", "w" of any object, none of them NaN; else reports "[Quaternion]
// Error parsing arguments" and answers false.
bool jsToQuaternion(QVBaseScriptContext& context, JS::HandleValue value, engine::Quaternion& out);
// Only a "Mat4" object holding a matrix; else reports "input is not Mat4".
bool jsToMat4(QVBaseScriptContext& context, JS::HandleValue value, engine::Mat4& out);
