/*
 * Defines the mouse-button component. Its table makes "Mouse Buttons" a plain setting and
 * "Pressed" and "Released" output ports, and mouseButton() turns the setting's leading number into
 * the button index.
 */
#include "model/components/input/QVModelComponentMouseButton.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/components/QVLeadingNumber.h"
#include "model/attributes/QVAttributeStringList.h"

const QVAttributeRow QVModelComponentMouseButton::kAttributes[] = {
    {"Mouse Buttons", &QVModelComponentMouseButton::mouseButtons_},
    {"Pressed", &QVModelComponentMouseButton::pressed_, QVPort::Output},
    {"Released", &QVModelComponentMouseButton::released_, QVPort::Output},
};

QVModelComponentMouseButton::QVModelComponentMouseButton(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentMouseButton::QVModelComponentMouseButton(const QVModelComponentMouseButton& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

// A text that is no number, or one too large for an int, reads 0: the left button.
int QVModelComponentMouseButton::mouseButton() const {
    int button = 0;
    // readLeadingNumber writes into button by reference, so a value beginning with 2 returns 2.
    readLeadingNumber(mouseButtons_->value(), button);
    return button;
}
