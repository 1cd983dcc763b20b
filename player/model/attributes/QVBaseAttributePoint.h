#pragma once

#include <string>

#include "engine/math/Vec2.h"
#include "model/attributes/QVBaseAttributeAxes.h"

// A 2D point with per-axis spread, bounds, empty flags and curves.
class QVBaseAttributePoint : public QVBaseAttributeAxes<2> {
public:
    using QVBaseAttributeAxes::QVBaseAttributeAxes;

    // Spread, flags and curves first, then the value, then the base keys.
    void unpack(const QVMessagePackMap& map) override;

    // The X curve of the state when there is one, then the Y curve when there is one.
    QVAnimationCurves animationCurves(int state) const override;

    engine::Vec2 value() const { return toVec2(value_); }
    engine::Vec2 variableValue() const { return toVec2(variableValue_); }
    engine::Vec2 minimum() const { return toVec2(minimum_); }
    engine::Vec2 maximum() const { return toVec2(maximum_); }
    bool isXEmpty() const { return empty_[0]; }
    bool isYEmpty() const { return empty_[1]; }

    // Clamped per axis; stored and told when it differs.
    void setValue(const engine::Vec2& value, bool silent = false);
    void setVariableValue(const engine::Vec2& variableValue, bool silent = false);
    // The value and the variable value are clamped into the new range; the owner is told
    // unless silent, changed or not.
    void setMinimum(const engine::Vec2& minimum, bool silent = false);
    // Sets both axis flags; the owner hears of it only where the point may be empty.
    void setEmpty(bool empty, bool silent = false);

    // Per axis the state's curve at the time, 0 without one; the value is not added.
    engine::Vec2 animatedValue(float time, int state) const { return toVec2(animatedAxes(time, state)); }
    engine::Vec2 randomizedValue() const { return toVec2(randomizedAxes()); }

private:
    static engine::Vec2 toVec2(const Axes& axes) { return engine::Vec2(axes[0], axes[1]); }
    static Axes toAxes(const engine::Vec2& v) { return {v.x, v.y}; }
    // Stores a clamped pair when it differs by Vec2::equals; whether it did.
    bool storeIfDifferent(Axes& field, const Axes& values);
};
