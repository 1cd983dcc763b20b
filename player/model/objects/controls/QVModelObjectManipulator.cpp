#include "model/objects/controls/QVModelObjectManipulator.h"

#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"

const QVAttributeSpec QVModelObjectManipulator::kAttributes[] = {
    {"Sensitivity", &QVModelObjectManipulator::sensitivity_},
    {"Control Style", &QVModelObjectManipulator::controlStyle_},
};

QVModelObjectManipulator::QVModelObjectManipulator(const std::string& name) : QVModelIdentity(name) {
    QVAttributeSpec::createAll(*this, kAttributes);
}

QVModelObjectManipulator::QVModelObjectManipulator(const QVModelObjectManipulator& source) : QVModelIdentity(source) {
    QVAttributeSpec::bindAll(*this, kAttributes);
}

const std::string& QVModelObjectManipulator::getControlStyle() const { return controlStyle_->value(); }
