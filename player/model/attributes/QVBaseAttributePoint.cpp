/*
 * Implements the 2D point's reading, curve listing and setters on top of the two-axis storage it
 * inherits (value_, variableValue_, minimum_, empty_). Both value setters go through
 * storeIfDifferent, which stores a pair and reports whether it did, so the owner hears of a change
 * only when the stored pair actually moved.
 */
#include "model/attributes/QVBaseAttributePoint.h"

void QVBaseAttributePoint::unpack(const QVMessagePackMap& map) {
    readSpreadFlagsAndCurves(map);
    readValue(map);
    QVAttribute::unpack(map);
}

QVAnimationCurves QVBaseAttributePoint::animationCurves(int state) const {
    QVAnimationCurves list;
    for (std::size_t axis = 0; axis < 2; ++axis)
        if (QVAnimationCurve* curve = curveForState(curves(axis), state)) list.push_back(curve);
    return list;
}

bool QVBaseAttributePoint::storeIfDifferent(Axes& field, const Axes& values) {
    // Uses Vec2::equals on the whole pair rather than comparing each component with ==.
    if (toVec2(values).equals(toVec2(field))) return false;
    field = values;
    return true;
}

void QVBaseAttributePoint::setValue(const engine::Vec2& value, bool silent) {
    if (storeIfDifferent(value_, clamped(toAxes(value))) && !silent) notifyOwner(kValueChanged);
}

void QVBaseAttributePoint::setVariableValue(const engine::Vec2& variableValue, bool silent) {
    if (storeIfDifferent(variableValue_, toAxes(variableValue)) && !silent) notifyOwner(kValueChanged);
}

void QVBaseAttributePoint::setMinimum(const engine::Vec2& minimum, bool silent) {
    minimum_ = toAxes(minimum);
    // Both results are ignored. For example, with minimum (2, 2), a value of (1, 5) becomes (2,
    // 5), as long as the maximum allows 5.
    storeIfDifferent(value_, clamped(value_));
    storeIfDifferent(variableValue_, clamped(variableValue_));
    if (!silent) notifyOwner(kValueChanged);
}

void QVBaseAttributePoint::setEmpty(bool empty, bool silent) {
    // Returns early only when both axes already match. Mixed flags, such as X empty and Y not, are
    // both overwritten.
    if (empty_[0] == empty && empty_[1] == empty) return;
    empty_[0] = empty_[1] = empty;
    // The flags are stored even where hasEmpty_ is false; only the notification is held back.
    if (hasEmpty_ && !silent) notifyOwner(kValueChanged);
}
