/*
 * Defines the touch component's three boolean attributes: "Enabled" as an input port and "Pressed"
 * and "Released" as output ports. The named constructor creates them with createAll, and the copy
 * constructor binds them with bindAll from the same table.
 */
#include "model/components/input/QVModelComponentTouch.h"

#include "model/attributes/QVAttributeBool.h"

const QVAttributeRow QVModelComponentTouch::kAttributes[] = {
    {"Enabled", &QVModelComponentTouch::enabled_, QVPort::Input},
    {"Pressed", &QVModelComponentTouch::pressed_, QVPort::Output},
    {"Released", &QVModelComponentTouch::released_, QVPort::Output},
};

QVModelComponentTouch::QVModelComponentTouch(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentTouch::QVModelComponentTouch(const QVModelComponentTouch& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}
