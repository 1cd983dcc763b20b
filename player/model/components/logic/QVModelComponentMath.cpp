/*
 * Defines the math component's table. "Operators" is a string-list setting, "A" and "B" are float
 * input ports, and the result is a float output port. operators() returns the chosen operator text
 * as stored, without interpreting it.
 */
#include "model/components/logic/QVModelComponentMath.h"

#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"

const QVAttributeRow QVModelComponentMath::kAttributes[] = {
    {"Operators", &QVModelComponentMath::operators_},
    {"A", &QVModelComponentMath::a_, QVPort::Input},
    {"B", &QVModelComponentMath::b_, QVPort::Input},
    {" ", &QVModelComponentMath::result_, QVPort::Output},
};

QVModelComponentMath::QVModelComponentMath(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentMath::QVModelComponentMath(const QVModelComponentMath& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

const std::string& QVModelComponentMath::operators() const { return operators_->value(); }
