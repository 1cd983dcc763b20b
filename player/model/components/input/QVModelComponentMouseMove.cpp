#include "model/components/input/QVModelComponentMouseMove.h"

#include "model/attributes/QVAttributePoint.h"

const QVAttributeSpec QVModelComponentMouseMove::kAttributes[] = {
    {"Position", &QVModelComponentMouseMove::position_, QVPort::Output},
};

QVModelComponentMouseMove::QVModelComponentMouseMove(const std::string& name) : QVModelIdentity(name) {
    QVAttributeSpec::createAll(*this, kAttributes);
}

QVModelComponentMouseMove::QVModelComponentMouseMove(const QVModelComponentMouseMove& source) : QVModelIdentity(source) {
    QVAttributeSpec::bindAll(*this, kAttributes);
}
