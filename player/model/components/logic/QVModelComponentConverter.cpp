/*
 * Defines the converter's eight attributes and its one getter. The point and the three single
 * floats are input ports, and the X and Y floats and the 3D vector are output ports. "Conversion"
 * is a string-list setting with no port, and conversion() returns its text as stored, leaving the
 * choice of conversion to the caller.
 */
#include "model/components/logic/QVModelComponentConverter.h"

#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"

const QVAttributeRow QVModelComponentConverter::kAttributes[] = {
    {"inPoint", &QVModelComponentConverter::inPoint_, QVPort::Input},
    {"inXFloat", &QVModelComponentConverter::inXFloat_, QVPort::Input},
    {"inYFloat", &QVModelComponentConverter::inYFloat_, QVPort::Input},
    {"inZFloat", &QVModelComponentConverter::inZFloat_, QVPort::Input},
    {"outXFloat", &QVModelComponentConverter::outXFloat_, QVPort::Output},
    {"outYFloat", &QVModelComponentConverter::outYFloat_, QVPort::Output},
    {"out3D", &QVModelComponentConverter::out3D_, QVPort::Output},
    {"Conversion", &QVModelComponentConverter::conversion_},
};

QVModelComponentConverter::QVModelComponentConverter(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentConverter::QVModelComponentConverter(const QVModelComponentConverter& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

const std::string& QVModelComponentConverter::conversion() const { return conversion_->value(); }
