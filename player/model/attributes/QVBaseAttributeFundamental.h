#pragma once

#include <limits>
#include <stdexcept>
#include <string>

#include "base/QVNumericConversion.h"
#include "base/QVRandom.h"
#include "model/QVAnimationCurve.h"
#include "model/QVAttribute.h"
#include "model/QVAttributeKeys.h"
#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/attributes/QVFundamentalRecord.h"

// A number or flag attribute over bool, int32, uint32, float or double: the value, a
// variable value (the half-width of a random spread around it), bounds that every
// assignment is clamped to (never a record read), an optional empty state, and one
// animation curve per object state whose value at a time is added to the value.
template <typename T>
class QVBaseAttributeFundamental : public QVAttribute {
public:
    QVBaseAttributeFundamental(const std::string& name, QVModel* owner, int hasVariance = 0)
        : QVAttribute(name, owner, hasVariance) {}

    QVBaseAttributeFundamental(const std::string& name, QVModel* owner, const QVBaseAttributeFundamental& source)
        : QVAttribute(name, owner, source),
          value_(source.value_),
          variableValue_(source.variableValue_),
          minimum_(source.minimum_),
          maximum_(source.maximum_),
          hasEmpty_(source.hasEmpty_),
          isEmpty_(source.isEmpty()),
          curves_(copyCurveMap(source.curves_.map())) {}

    void registerKeys() const override {
        QVAttribute::registerKeys();
        for (const char* key : {"value", "variableValue", "isEmpty", "animations"}) registerKeyName(key);
        for (const auto& entry : curves_.map()) entry.second->registerKeys();
    }

    void pack(QVMessagePackMap& map) const override {
        QVAttribute::pack(map);
        QVFundamentalRecord<T>::write(map, "value", value_);
        QVFundamentalRecord<T>::write(map, "variableValue", variableValue_);
        map.setBool("isEmpty", isEmpty());
        if (!curves_.map().empty()) map.setObject("animations", writeCurveMap(curves_.map(), map));
    }

    // Stores what the record holds, unclamped and without notification.
    void unpack(const QVMessagePackMap& map) override {
        QVFundamentalRecord<T>::read(map, QVAttributeKeys::value, value_);
        QVFundamentalRecord<T>::read(map, QVAttributeKeys::variableValue, variableValue_);
        map.getBool(QVAttributeKeys::isEmpty, isEmpty_);
        if (const msgpack::object* animations = map.find(QVAttributeKeys::animations))
            readCurveMap(*animations, curves_.edit());
        QVAttribute::unpack(map);
    }

    QVAnimationCurves animationCurves(int state) const override {
        if (QVAnimationCurve* curve = curveForState(curves_.map(), state)) return {curve};
        return {};
    }

    // Takes the first entry (null removes the state's curve); the attribute owns it from now on.
    void setAnimationCurves(const QVAnimationCurves& curves, int state) override {
        QVAnimationCurve* curve = curves.at(0);
        QVAnimationCurveMap& held = curves_.edit();
        auto found = held.find(state);
        if (found == held.end() || found->second.get() != curve) {
            if (found != held.end()) held.erase(found);
            if (curve) held[state].reset(curve);
        }
        notifyOwner(kValueChanged);
    }

    T value() const { return value_; }
    T variableValue() const { return variableValue_; }
    T minimum() const { return minimum_; }
    T maximum() const { return maximum_; }

    // Clamped into [minimum, maximum]; a NaN takes the minimum. The owner hears of a real
    // change unless silent.
    void setValue(T value, bool silent = false) {
        const T clamped = clamp(value);
        if (clamped == value_) return;
        value_ = clamped;
        if (!silent) notifyOwner(kValueChanged);
    }

    void setVariableValue(T variableValue, bool silent = false) {
        if (variableValue == variableValue_) return;
        variableValue_ = variableValue;
        if (!silent) notifyOwner(kValueChanged);
    }

    // Narrows the bounds (a NaN bound stays unbounded on that side); the value is not
    // re-clamped until it is next set.
    void setRange(T minimum, T maximum) {
        minimum_ = minimum == minimum ? minimum : kLowest;
        maximum_ = maximum == maximum ? maximum : kHighest;
    }

    bool hasEmpty() const { return hasEmpty_; }
    // Empty only where the attribute may be empty.
    bool isEmpty() const { return hasEmpty_ && isEmpty_; }

    // Clearing the flag also clears the empty state, which the owner hears of when the
    // attribute could be empty until now.
    void setHasEmpty(bool hasEmpty, bool silent = false) {
        if (!hasEmpty && isEmpty_) {
            isEmpty_ = false;
            if (hasEmpty_ && !silent) notifyOwner(kValueChanged);
        }
        hasEmpty_ = hasEmpty;
    }

    void setEmpty(bool empty, bool silent = false) {
        if (empty == isEmpty_) return;
        isEmpty_ = empty;
        if (hasEmpty_ && !silent) notifyOwner(kValueChanged);
    }

    // The state's curve at the time, 0 without a curve; converted to T without overflow.
    T animatedValue(float time, int state) const {
        QVAnimationCurve* curve = curveForState(curves_.map(), state);
        return curve ? saturatingCast<T>(curve->evaluate(time)) : T(0);
    }

    // The value plus the state's curve at the time.
    T valueAt(float time, int state) const {
        QVAnimationCurve* curve = curveForState(curves_.map(), state);
        if (!curve) return value_;
        return saturatingCast<T>(static_cast<double>(value_) + curve->evaluate(time));
    }

    // value + variable value × (2u − 1), u a fresh draw in [0, 1]; not clamped.
    T randomizedValue() const {
        const double spread = 2.0 * QVRandom::unit() - 1.0;
        return saturatingCast<T>(static_cast<double>(value_) + static_cast<double>(variableValue_) * spread);
    }

    const QVAnimationCurveMap& curves() const { return curves_.map(); }

protected:
    static constexpr T kLowest = std::numeric_limits<T>::lowest();
    static constexpr T kHighest = std::numeric_limits<T>::max();

private:
    T clamp(T value) const {
        T result = value > minimum_ ? value : minimum_;
        return result > maximum_ ? maximum_ : result;
    }

    T value_{};
    T variableValue_{};
    T minimum_ = kLowest;
    T maximum_ = kHighest;
    bool hasEmpty_ = false;
    bool isEmpty_ = false;
    QVAnimationCurveSlot curves_;
};
