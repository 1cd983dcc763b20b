/*
 * Builds or binds the key button component's attributes from kAttributes. Pressed and Released are
 * output ports with no getter. The Button key attribute is the only value read back, as an int
 * through button().
 */
#include "model/components/input/QVModelComponentKeyButton.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeKey.h"

const QVAttributeRow QVModelComponentKeyButton::kAttributes[] = {
    {"Pressed", &QVModelComponentKeyButton::pressed_, QVPort::Output},
    {"Released", &QVModelComponentKeyButton::released_, QVPort::Output},
    {"Button", &QVModelComponentKeyButton::button_},
};

QVModelComponentKeyButton::QVModelComponentKeyButton(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentKeyButton::QVModelComponentKeyButton(const QVModelComponentKeyButton& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

int QVModelComponentKeyButton::button() const { return button_->value(); }
