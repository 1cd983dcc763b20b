/*
 * Defines the distance component with a "Reached" boolean output port and a "Target" float setting
 * that has no port, which target() returns. The named constructor creates both attributes, and the
 * copy constructor binds them from the same table.
 */
#include "model/components/logic/QVModelComponentDistance.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"

const QVAttributeRow QVModelComponentDistance::kAttributes[] = {
    {"Reached", &QVModelComponentDistance::reached_, QVPort::Output},
    {"Target", &QVModelComponentDistance::target_},
};

QVModelComponentDistance::QVModelComponentDistance(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentDistance::QVModelComponentDistance(const QVModelComponentDistance& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

float QVModelComponentDistance::target() const { return target_->value(); }
