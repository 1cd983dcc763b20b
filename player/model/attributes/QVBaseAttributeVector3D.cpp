/*
 * Implements the 3D vector's reading, curve listing, setters, keyframing and curve check on top of
 * the three-axis storage it inherits. The setters compare per component with exact float equality
 * through differs, and notify only on a real change. setKeyframe edits the per-axis curve maps
 * directly through curvesOf, creating curves as needed.
 */
#include "model/attributes/QVBaseAttributeVector3D.h"

void QVBaseAttributeVector3D::unpack(const QVMessagePackMap& map) {
    readValue(map);
    QVAttribute::unpack(map);
    readSpreadFlagsAndCurves(map);
}

QVAnimationCurves QVBaseAttributeVector3D::animationCurves(int state) const {
    QVAnimationCurves list;
    for (std::size_t axis = 0; axis < 3; ++axis) list.push_back(curveForState(curves(axis), state));
    return list;
}

bool QVBaseAttributeVector3D::differs(const Axes& a, const Axes& b) {
    for (std::size_t axis = 0; axis < 3; ++axis)
        if (!(a[axis] == b[axis])) return true;
    return false;
}

void QVBaseAttributeVector3D::setValue(const engine::Vec3& value, bool silent) {
    // Clamping happens before the comparison. With maximum (1, 1, 1) and value already (1, 1, 1),
    // setValue(5, 5, 5) clamps to the same triple and does nothing.
    const Axes values = clamped(toAxes(value));
    if (!differs(values, value_)) return;
    value_ = values;
    if (!silent) notifyOwner(kValueChanged);
}

void QVBaseAttributeVector3D::setVariableValue(const engine::Vec3& variableValue, bool silent) {
    // The variable value is not clamped.
    const Axes values = toAxes(variableValue);
    if (!differs(values, variableValue_)) return;
    variableValue_ = values;
    if (!silent) notifyOwner(kValueChanged);
}

void QVBaseAttributeVector3D::setKeyframe(const engine::Vec3& value, float time, int state) {
    const Axes values = toAxes(value);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // operator[] inserts an empty slot for the state when none exists yet; the next line fills
        // it.
        auto& curve = curvesOf(axis)[state];
        if (!curve) curve = QVAnimationCurve::newDefault();
        curve->addKey(values[axis], time, true);
    }
    // There is no silent form, so every keyframe reaches the owner.
    notifyOwner(kValueChanged);
}

bool QVBaseAttributeVector3D::hasAnimations() const {
    for (std::size_t axis = 0; axis < 3; ++axis)
        if (!curves(axis).empty()) return true;
    return false;
}
