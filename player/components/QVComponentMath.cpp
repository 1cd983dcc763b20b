/*
 * Combines two float operands with the model's operation. Ports A and B are resolved once on
 * attach. An arrival on either port stores the value and marks it fresh. Update emits the result
 * on the " " attribute only when both operands are fresh, then clears both flags.
 */
#include "components/QVComponentMath.h"

#include "model/attributes/QVAttributeFloat.h"
#include "model/components/logic/QVModelComponentMath.h"

namespace {

// A null or non-float attribute reads as 0.
float floatValue(const QVBaseAttribute* attribute) {
    const auto* number = dynamic_cast<const QVAttributeFloat*>(attribute);
    return number ? number->value() : 0.0f;
}

}  // namespace

void QVComponentMath::attachToCompound(QVCompound* compound) {
    QVComponent::attachToCompound(compound);
    portA_ = modelAttribute("A");
    portB_ = modelAttribute("B");
    result_ = modelAttribute(" ");
    // The model's values are operands, not arrivals.
    a_ = floatValue(portA_);
    b_ = floatValue(portB_);
    auto math = modelCast<QVModelComponentMath>(model());
    const std::string& operators = math ? math->operators() : std::string();
    // Any operator string other than these two leaves no operation, so update then emits 0.
    operation_ = operators == "kAdd" ? kAdd : operators == "kSubtract" ? kSubtract : kNoOperation;
}

void QVComponentMath::receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) {
    // true arrives as 1 and false as 0, so both operands share one path.
    receiveNumber(sender, port, value ? 1.0f : 0.0f);
}

void QVComponentMath::receiveNumber(QVComponent*, QVBaseAttribute* port, float value) {
    if (!port) return;
    if (port == portA_) {
        a_ = value;
        hasA_ = true;
    } else if (port == portB_) {
        b_ = value;
        hasB_ = true;
    }
}

void QVComponentMath::update(float) {
    if (!hasA_ || !hasB_) return;
    hasA_ = hasB_ = false;
    float result = 0.0f;
    if (operation_ == kAdd) result = a_ + b_;
    else if (operation_ == kSubtract) result = a_ - b_;
    emitNumber(result_, result);
}
