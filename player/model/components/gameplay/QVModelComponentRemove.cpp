/*
 * Gives the remove component a single attribute, the Enabled input port, created from kAttributes
 * for a new component and bound for a copy.
 */
#include "model/components/gameplay/QVModelComponentRemove.h"

#include "model/attributes/QVAttributeBool.h"

const QVAttributeRow QVModelComponentRemove::kAttributes[] = {
    {"Enabled", &QVModelComponentRemove::enabled_, QVPort::Input},
};

QVModelComponentRemove::QVModelComponentRemove(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentRemove::QVModelComponentRemove(const QVModelComponentRemove& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}
