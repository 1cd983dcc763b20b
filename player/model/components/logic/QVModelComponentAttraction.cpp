/*
 * Defines the attraction component's table and getters. "Enabled" and the untyped "Target" are
 * input ports, while "Magnitude" and "Speed" are settings with defaults 0.5 and 1.0. The named
 * constructor creates the attributes, the copy constructor binds them, and magnitude() and speed()
 * read the stored floats.
 */
#include "model/components/logic/QVModelComponentAttraction.h"

#include "model/QVAttribute.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"

const QVAttributeRow QVModelComponentAttraction::kAttributes[] = {
    {"Enabled", &QVModelComponentAttraction::enabled_, QVPort::Input},
    {"Magnitude", &QVModelComponentAttraction::magnitude_, 0.5},
    {"Speed", &QVModelComponentAttraction::speed_, 1.0},
    {"Target", &QVModelComponentAttraction::target_, QVPort::Input},
};

QVModelComponentAttraction::QVModelComponentAttraction(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentAttraction::QVModelComponentAttraction(const QVModelComponentAttraction& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

float QVModelComponentAttraction::magnitude() const { return magnitude_->value(); }
float QVModelComponentAttraction::speed() const { return speed_->value(); }
