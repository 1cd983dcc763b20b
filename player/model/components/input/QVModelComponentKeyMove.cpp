#include "model/components/input/QVModelComponentKeyMove.h"

#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"

const QVAttributeSpec QVModelComponentKeyMove::kAttributes[] = {
    {"X", &QVModelComponentKeyMove::x_, QVPort::Output},
    {"Y", &QVModelComponentKeyMove::y_, QVPort::Output},
    {"Key Type", &QVModelComponentKeyMove::keyType_},
};

QVModelComponentKeyMove::QVModelComponentKeyMove(const std::string& name) : QVModelIdentity(name) {
    QVAttributeSpec::createAll(*this, kAttributes);
}

QVModelComponentKeyMove::QVModelComponentKeyMove(const QVModelComponentKeyMove& source) : QVModelIdentity(source) {
    QVAttributeSpec::bindAll(*this, kAttributes);
}

const std::string& QVModelComponentKeyMove::keyType() const { return keyType_->value(); }
