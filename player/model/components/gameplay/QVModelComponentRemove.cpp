#include "model/components/gameplay/QVModelComponentRemove.h"

#include "model/attributes/QVAttributeBool.h"

const QVAttributeSpec QVModelComponentRemove::kAttributes[] = {
    {"Enabled", &QVModelComponentRemove::enabled_, QVPort::Input},
};

QVModelComponentRemove::QVModelComponentRemove(const std::string& name) : QVModelIdentity(name) {
    QVAttributeSpec::createAll(*this, kAttributes);
}

QVModelComponentRemove::QVModelComponentRemove(const QVModelComponentRemove& source) : QVModelIdentity(source) {
    QVAttributeSpec::bindAll(*this, kAttributes);
}
