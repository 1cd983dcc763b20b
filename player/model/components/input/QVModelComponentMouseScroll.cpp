#include "model/components/input/QVModelComponentMouseScroll.h"

#include "model/attributes/QVAttributePoint.h"

const QVAttributeSpec QVModelComponentMouseScroll::kAttributes[] = {
    {"Scroll", &QVModelComponentMouseScroll::scroll_, QVPort::Output},
};

QVModelComponentMouseScroll::QVModelComponentMouseScroll(const std::string& name) : QVModelIdentity(name) {
    QVAttributeSpec::createAll(*this, kAttributes);
}

QVModelComponentMouseScroll::QVModelComponentMouseScroll(const QVModelComponentMouseScroll& source) : QVModelIdentity(source) {
    QVAttributeSpec::bindAll(*this, kAttributes);
}
