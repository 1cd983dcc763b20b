#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>

#include "base/QVRandom.h"
#include "model/QVAnimationCurve.h"
#include "model/QVAttribute.h"
#include "model/QVAttributeKeys.h"
#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/QVRecordNumbers.h"

// The common part of the 2D point and 3D vector attributes: per axis a value, a variable
// value (the half-width of a random range), bounds that every assignment is clamped to, an
// empty flag and one curve per object state, plus the may-be-empty flag of the whole.
template <std::size_t N>
class QVBaseAttributeAxes : public QVAttribute {
    static_assert(N <= std::size(QVAttributeKeys::isAxisEmpty));

public:
    using Axes = std::array<float, N>;
    static constexpr const char* kAxisNames = "XYZ";

    QVBaseAttributeAxes(const std::string& name, QVModel* owner, int hasVariance = 0)
        : QVAttribute(name, owner, hasVariance) {
        minimum_.fill(std::numeric_limits<float>::lowest());
        maximum_.fill(std::numeric_limits<float>::max());
    }

    // Axis empty flags are taken only where the source may be empty; curves are deep copies.
    QVBaseAttributeAxes(const std::string& name, QVModel* owner, const QVBaseAttributeAxes& source)
        : QVAttribute(name, owner, source),
          value_(source.value_),
          variableValue_(source.variableValue_),
          minimum_(source.minimum_),
          maximum_(source.maximum_),
          hasEmpty_(source.hasEmpty_) {
        for (std::size_t axis = 0; axis < N; ++axis) {
            empty_[axis] = source.hasEmpty_ && source.empty_[axis];
            curves_[axis] = QVAnimationCurveSlot(copyCurveMap(source.curves_[axis].map()));
        }
    }

    void registerKeys() const override {
        QVAttribute::registerKeys();
        registerKeyName("value");
        registerKeyName("variableValue");
        for (std::size_t axis = 0; axis < N; ++axis) registerKeyName(emptyKey(axis));
        for (std::size_t axis = 0; axis < N; ++axis) registerKeyName(animationsKey(axis));
        for (const auto& curves : curves_)
            for (const auto& entry : curves.map()) entry.second->registerKeys();
    }

    void pack(QVMessagePackMap& map) const override {
        QVAttribute::pack(map);
        map.setObject("value", floatArrayObject<N>(value_, map.zone()));
        map.setObject("variableValue", floatArrayObject<N>(variableValue_, map.zone()));
        for (std::size_t axis = 0; axis < N; ++axis) map.setBool(emptyKey(axis), empty_[axis]);
        for (std::size_t axis = 0; axis < N; ++axis)
            if (!curves(axis).empty()) map.setObject(animationsKey(axis), writeCurveMap(curves(axis), map));
    }

    bool hasEmpty() const { return hasEmpty_; }
    // The flag as stored; to the owner an empty axis is one left unset.
    bool isAxisEmpty(std::size_t axis) const { return empty_.at(axis); }

    // Clearing it clears the axis flags, one notification per flag cleared while the
    // attribute could still be empty.
    void setHasEmpty(bool hasEmpty, bool silent = false) {
        if (!hasEmpty) {
            for (std::size_t axis = 0; axis < N; ++axis) {
                if (!empty_[axis]) continue;
                empty_[axis] = false;
                if (hasEmpty_ && !silent) notifyOwner(kValueChanged);
            }
        }
        hasEmpty_ = hasEmpty;
    }

    const QVAnimationCurveMap& curves(std::size_t axis) const { return curves_.at(axis).map(); }

    // Entry i is for axis i. Each axis with an entry takes its curve (null removes the
    // state's curve) and tells the owner; a list shorter than the axes fails after the
    // axes it covers, so an empty one changes nothing.
    void setAnimationCurves(const QVAnimationCurves& curves, int state) override {
        for (std::size_t axis = 0; axis < N; ++axis) {
            if (axis >= curves.size())
                throw std::out_of_range("QVBaseAttributeAxes::setAnimationCurves - a curve per axis is needed");
            replaceCurve(axis, curves[axis], state);
            notifyOwner(kValueChanged);
        }
    }

protected:
    static std::string emptyKey(std::size_t axis) { return std::string("is") + kAxisNames[axis] + "Empty"; }
    static std::string animationsKey(std::size_t axis) { return std::string("animations") + kAxisNames[axis]; }

    Axes clamped(Axes values) const {
        for (std::size_t axis = 0; axis < N; ++axis) {
            // A NaN is not greater than the minimum, so it takes the minimum.
            float c = values[axis] > minimum_[axis] ? values[axis] : minimum_[axis];
            values[axis] = c > maximum_[axis] ? maximum_[axis] : c;
        }
        return values;
    }

    Axes animatedAxes(float time, int state) const {
        Axes values{};
        for (std::size_t axis = 0; axis < N; ++axis)
            if (QVAnimationCurve* curve = curveForState(curves(axis), state)) values[axis] = curve->evaluate(time);
        return values;
    }

    // Numbers are drawn for the last axis first.
    Axes randomizedAxes() const {
        Axes values{};
        for (std::size_t axis = N; axis-- > 0;) {
            const float spread = 2.0f * QVRandom::unit() - 1.0f;
            values[axis] = value_[axis] + spread * variableValue_[axis];
        }
        return values;
    }

    void readValue(const QVMessagePackMap& map) {
        if (const msgpack::object* object = map.find(QVAttributeKeys::value)) value_ = floatArray<N>(*object);
    }

    // "variableValue", the empty flags and the curve lists, stored as read.
    void readSpreadFlagsAndCurves(const QVMessagePackMap& map) {
        if (const msgpack::object* object = map.find(QVAttributeKeys::variableValue))
            variableValue_ = floatArray<N>(*object);
        for (std::size_t axis = 0; axis < N; ++axis) map.getBool(QVAttributeKeys::isAxisEmpty[axis], empty_[axis]);
        for (std::size_t axis = 0; axis < N; ++axis)
            if (const msgpack::object* animations = map.find(QVAttributeKeys::axisAnimations[axis]))
                readCurveMap(*animations, curves_[axis].edit());
    }

    void replaceCurve(std::size_t axis, QVAnimationCurve* curve, int state) {
        QVAnimationCurveMap& curves = curves_[axis].edit();
        auto found = curves.find(state);
        if (found != curves.end() && found->second.get() == curve) return;
        if (found != curves.end()) curves.erase(found);
        if (curve) curves[state].reset(curve);
    }

    QVAnimationCurveMap& curvesOf(std::size_t axis) { return curves_[axis].edit(); }

    Axes value_{};
    Axes variableValue_{};
    Axes minimum_{};
    Axes maximum_{};
    bool hasEmpty_ = false;
    std::array<bool, N> empty_{};

private:
    std::array<QVAnimationCurveSlot, N> curves_;
};
