/*
 * Builds an animation's keyframe curves from reader data and samples them. init checks that the
 * total time and every key are finite, copies each kind of key into a fresh map under its node
 * name, and sorts each copy by time. It assigns that map and the duration only when everything
 * passes, so a refused init leaves the earlier curves and duration as they were. The Curve
 * samplers all go through valueAt, which searches the sorted keys and interpolates between the two
 * around the time.
 */
#include "engine/3d/Animation3D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

Vec3 interpolate(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
Quaternion interpolate(const Quaternion& a, const Quaternion& b, float t) { return Quaternion::slerp(a, b, t); }

// The value at the time: the two keys around it interpolated, the end keys
// held outside them.
template <typename T>
T valueAt(const std::vector<Animation3D::Key<T>>& keys, float time, const T& none) {
    // A kind without keys gives the neutral value the caller passes: zero translation, identity
    // rotation or unit scale.
    if (keys.empty()) return none;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key strictly later than the time; the two range checks above put the time strictly
    // inside, so next is never the first key and prev is valid. Keys at 0, 1 and 2 with time 1.5
    // give prev at 1, next at 2 and t = 0.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Animation3D::Key<T>& key) { return t < key.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float t = span > 0.0f ? (time - prev->time) / span : 1.0f;
    return interpolate(prev->value, next->value, t);
}

template <typename T>
bool copySorted(const std::vector<Animation3D::Key<T>>& keys, std::vector<Animation3D::Key<T>>* out) {
    for (const auto& key : keys)
        if (!std::isfinite(key.time) || !finite(key.value)) return false;
    *out = keys;
    // Stable, so keys with equal times keep their given order; the search above then treats the
    // last of them as prev.
    std::stable_sort(out->begin(), out->end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return true;
}

}  // namespace

Vec3 Animation3D::Curve::translationAt(float time) const { return valueAt(translation, time, Vec3::ZERO); }
Quaternion Animation3D::Curve::rotationAt(float time) const { return valueAt(rotation, time, Quaternion::IDENTITY); }
Vec3 Animation3D::Curve::scaleAt(float time) const { return valueAt(scale, time, Vec3(1.0f, 1.0f, 1.0f)); }

Animation3D* Animation3D::create() {
    auto* animation = new Animation3D();
    animation->autorelease();
    return animation;
}

bool Animation3D::init(const Animation3DData& data) {
    // Checked before anything is built, so a bad total time leaves the object untouched.
    if (!std::isfinite(data.totalTime) || data.totalTime < 0.0f) return false;
    std::map<std::string, Curve> curves;
    // curves[name] makes the Curve on first mention, so one name gathers its translation, rotation
    // and scale keys from the three maps.
    for (const auto& [name, keys] : data.translationKeys)
        if (!copySorted(keys, &curves[name].translation)) return false;
    for (const auto& [name, keys] : data.rotationKeys)
        if (!copySorted(keys, &curves[name].rotation)) return false;
    for (const auto& [name, keys] : data.scaleKeys)
        if (!copySorted(keys, &curves[name].scale)) return false;
    curves_ = std::move(curves);
    duration_ = data.totalTime;
    return true;
}

const Animation3D::Curve* Animation3D::getBoneCurveByName(const std::string& name) const {
    auto it = curves_.find(name);
    return it == curves_.end() ? nullptr : &it->second;
}

}  // namespace engine
