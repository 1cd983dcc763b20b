/*
 * Creates the sensitivity and control style attributes for a new manipulator, or binds them again
 * on a copy, from one table without defaults. getControlStyle returns the style text.
 */
#include "model/objects/controls/QVModelObjectManipulator.h"

#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"

const QVAttributeRow QVModelObjectManipulator::kAttributes[] = {
    {"Sensitivity", &QVModelObjectManipulator::sensitivity_},
    {"Control Style", &QVModelObjectManipulator::controlStyle_},
};

QVModelObjectManipulator::QVModelObjectManipulator(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelObjectManipulator::QVModelObjectManipulator(const QVModelObjectManipulator& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

// Dereferences the member unchecked, so a constructor must have set it.
const std::string& QVModelObjectManipulator::getControlStyle() const { return controlStyle_->value(); }
