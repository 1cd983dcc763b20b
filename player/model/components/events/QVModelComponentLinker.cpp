/*
 * Component linker model with one row, Object, an input port attribute; the name constructor
 * creates it and the copy constructor binds the same row.
 */
#include "model/components/events/QVModelComponentLinker.h"

#include "model/QVAttribute.h"

const QVAttributeRow QVModelComponentLinker::kAttributes[] = {
    {"Object", &QVModelComponentLinker::object_, QVPort::Input},
};

QVModelComponentLinker::QVModelComponentLinker(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentLinker::QVModelComponentLinker(const QVModelComponentLinker& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}
