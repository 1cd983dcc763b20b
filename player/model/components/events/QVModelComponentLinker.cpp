#include "model/components/events/QVModelComponentLinker.h"

#include "model/QVAttribute.h"

const QVAttributeSpec QVModelComponentLinker::kAttributes[] = {
    {"Object", &QVModelComponentLinker::object_, QVPort::Input},
};

QVModelComponentLinker::QVModelComponentLinker(const std::string& name) : QVModelIdentity(name) {
    QVAttributeSpec::createAll(*this, kAttributes);
}

QVModelComponentLinker::QVModelComponentLinker(const QVModelComponentLinker& source) : QVModelIdentity(source) {
    QVAttributeSpec::bindAll(*this, kAttributes);
}
