#include "model/components/input/QVBaseModelComponentUIButton.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeStringList.h"

const QVAttributeSpec QVBaseModelComponentUIButton::kAttributes[] = {
    {"UI Buttons", &QVBaseModelComponentUIButton::uIButtons_},
    {"Enabled", &QVBaseModelComponentUIButton::enabled_, QVPort::Input},
    {"Pressed", &QVBaseModelComponentUIButton::pressed_, QVPort::Output},
    {"Released", &QVBaseModelComponentUIButton::released_, QVPort::Output},
};

QVBaseModelComponentUIButton::QVBaseModelComponentUIButton(const std::string& name) : QVModelComponent(name) {
    QVAttributeSpec::createAll(*this, kAttributes);
}

QVBaseModelComponentUIButton::QVBaseModelComponentUIButton(const QVBaseModelComponentUIButton& source) : QVModelComponent(source) {
    QVAttributeSpec::bindAll(*this, kAttributes);
}

const std::string& QVBaseModelComponentUIButton::uiButtons() const { return uIButtons_->value(); }
