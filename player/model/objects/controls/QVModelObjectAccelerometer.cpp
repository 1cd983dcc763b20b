/*
 * Adds control type and active axes attributes to the manipulator's own. They are created for a
 * new model and bound again for a copy, from a table without defaults, and getters return their
 * text.
 */
#include "model/objects/controls/QVModelObjectAccelerometer.h"

#include "model/attributes/QVAttributeStringList.h"

const QVAttributeRow QVModelObjectAccelerometer::kAttributes[] = {
    {"Control Type", &QVModelObjectAccelerometer::controlType_},
    {"Active Axes", &QVModelObjectAccelerometer::activeAxes_},
};

QVModelObjectAccelerometer::QVModelObjectAccelerometer(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelObjectAccelerometer::QVModelObjectAccelerometer(const QVModelObjectAccelerometer& source)
    : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

// Both getters dereference the members unchecked, so a constructor must have set them.
const std::string& QVModelObjectAccelerometer::getControlType() const { return controlType_->value(); }
const std::string& QVModelObjectAccelerometer::getActiveAxes() const { return activeAxes_->value(); }
