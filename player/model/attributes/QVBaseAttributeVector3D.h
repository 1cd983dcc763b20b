#pragma once

#include <string>

#include "engine/math/Vec3.h"
#include "model/attributes/QVBaseAttributeAxes.h"

// A 3D vector with per-axis spread, bounds, empty flags and curves.
class QVBaseAttributeVector3D : public QVBaseAttributeAxes<3> {
public:
    using QVBaseAttributeAxes::QVBaseAttributeAxes;

    // The value, then the base keys, then spread, flags and curves.
    void unpack(const QVMessagePackMap& map) override;

    // Always three entries, X, Y and Z, null where the state has no curve on that axis.
    QVAnimationCurves animationCurves(int state) const override;

    engine::Vec3 value() const { return toVec3(value_); }
    engine::Vec3 variableValue() const { return toVec3(variableValue_); }
    engine::Vec3 minimum() const { return toVec3(minimum_); }
    engine::Vec3 maximum() const { return toVec3(maximum_); }
    bool isXEmpty() const { return empty_[0]; }
    bool isYEmpty() const { return empty_[1]; }
    bool isZEmpty() const { return empty_[2]; }

    // Clamped per axis; stored and told when any component differs exactly (a NaN always does).
    void setValue(const engine::Vec3& value, bool silent = false);
    void setVariableValue(const engine::Vec3& variableValue, bool silent = false);

    engine::Vec3 animatedValue(float time, int state) const { return toVec3(animatedAxes(time, state)); }
    // The value plus the state's curves at the time.
    engine::Vec3 valueAt(float time, int state) const { return value() + animatedValue(time, state); }
    engine::Vec3 randomizedValue() const { return toVec3(randomizedAxes()); }

    // One smoothed key per axis in the state's curves (created when missing); always told.
    void setKeyframe(const engine::Vec3& value, float time, int state);
    bool hasAnimations() const;

private:
    static engine::Vec3 toVec3(const Axes& axes) { return engine::Vec3(axes[0], axes[1], axes[2]); }
    static Axes toAxes(const engine::Vec3& v) { return {v.x, v.y, v.z}; }
    static bool differs(const Axes& a, const Axes& b);
};
