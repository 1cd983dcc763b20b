/*
 * Sets up the UI button component's attributes from kAttributes and exposes the button list text.
 * Enabled is an input port, Pressed and Released are output ports, and none of those three has a
 * getter. Both constructors call the QVModelComponent base directly.
 */
#include "model/components/input/QVBaseModelComponentUIButton.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeStringList.h"

const QVAttributeRow QVBaseModelComponentUIButton::kAttributes[] = {
    {"UI Buttons", &QVBaseModelComponentUIButton::uIButtons_},
    {"Enabled", &QVBaseModelComponentUIButton::enabled_, QVPort::Input},
    {"Pressed", &QVBaseModelComponentUIButton::pressed_, QVPort::Output},
    {"Released", &QVBaseModelComponentUIButton::released_, QVPort::Output},
};

QVBaseModelComponentUIButton::QVBaseModelComponentUIButton(const std::string& name) : QVModelComponent(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVBaseModelComponentUIButton::QVBaseModelComponentUIButton(const QVBaseModelComponentUIButton& source) : QVModelComponent(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

const std::string& QVBaseModelComponentUIButton::uiButtons() const { return uIButtons_->value(); }
