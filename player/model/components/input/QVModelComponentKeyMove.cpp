/*
 * Creates or binds the key move component's attributes from kAttributes. X and Y are float output
 * ports with no getter here. Key Type is a text choice and the only value read back, returned by
 * const reference from its attribute.
 */
#include "model/components/input/QVModelComponentKeyMove.h"

#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"

const QVAttributeRow QVModelComponentKeyMove::kAttributes[] = {
    {"X", &QVModelComponentKeyMove::x_, QVPort::Output},
    {"Y", &QVModelComponentKeyMove::y_, QVPort::Output},
    {"Key Type", &QVModelComponentKeyMove::keyType_},
};

QVModelComponentKeyMove::QVModelComponentKeyMove(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentKeyMove::QVModelComponentKeyMove(const QVModelComponentKeyMove& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

const std::string& QVModelComponentKeyMove::keyType() const { return keyType_->value(); }
