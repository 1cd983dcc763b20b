/*
 * Drives a curve player. It starts when attached unless something is wired to "Play", and restarts
 * on each "Play" signal. Each enabled update advances the elapsed time, sends the "Out" and "3D"
 * curve values, then loops or stops at the model's duration. At the first update, a connected
 * "Output" instead turns playback off and emits the component itself through the compound.
 */
#include "components/QVComponentAnimationCurve.h"

#include "model/QVAnimationCurve.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/logic/QVModelComponentAnimationCurve.h"
#include "world3d/QVCompound.h"

namespace {
constexpr float kCurveNodeScale = 50.0f;
}  // namespace

void QVComponentAnimationCurve::attachToCompound(QVCompound* compound) {
    QVComponent::attachToCompound(compound);
    const QVBaseAttribute* play = modelAttribute("Play");
    // An unwired "Play" port means it plays from attachment; a wired one makes it wait for a
    // signal.
    if (!play || play->connectedAttributes().empty()) QVComponent::setEnabled(true);
}

void QVComponentAnimationCurve::receiveBool(QVComponent*, QVBaseAttribute* port, bool value) {
    if (!port || port != modelAttribute("Play")) return;
    // Any "Play" signal, true or false, rewinds to the start.
    elapsed_ = 0.0f;
    QVComponent::setEnabled(value);
}

QVAnimationCurve* QVComponentAnimationCurve::curve() const {
    const auto* out = dynamic_cast<const QVAttributeFloat*>(modelAttribute("Out"));
    return out ? curveForState(out->curves(), 0) : nullptr;
}

void QVComponentAnimationCurve::update(float dt) {
    auto curves = modelCast<QVModelComponentAnimationCurve>(model());
    if (!curves) return;
    if (!started_) {
        started_ = true;
        QVBaseAttribute* output = modelAttribute("Output");
        if (output && !output->connectedAttributes().empty()) {
            QVComponent::setEnabled(false);
            if (compound()) compound()->emitComponent(this, output, this);
        }
    }
    if (!isEnabled()) return;
    elapsed_ += dt;
    if (const auto* out = dynamic_cast<const QVAttributeFloat*>(modelAttribute("Out")))
        emitNumber(modelAttribute("Out"), out->valueAt(elapsed_, 0));
    if (const auto* out3D = dynamic_cast<const QVAttributeVector3D*>(modelAttribute("3D")))
        emitVec3(modelAttribute("3D"), out3D->valueAt(elapsed_, 0) * kCurveNodeScale);
    // Example: with duration 2 and dt 0.5, the fourth update reaches 2.0, sends the values at 2.0,
    // then rewinds to 0 or stops.
    if (elapsed_ >= curves->duration()) {
        if (curves->looped()) elapsed_ = 0.0f;
        else QVComponent::setEnabled(false);
    }
}
