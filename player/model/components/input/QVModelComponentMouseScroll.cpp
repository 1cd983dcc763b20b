/*
 * Defines the mouse-scroll component's single attribute, the "Scroll" point output port. It is
 * created by createAll in the named constructor and bound by bindAll in the copy constructor from
 * the same table.
 */
#include "model/components/input/QVModelComponentMouseScroll.h"

#include "model/attributes/QVAttributePoint.h"

const QVAttributeRow QVModelComponentMouseScroll::kAttributes[] = {
    {"Scroll", &QVModelComponentMouseScroll::scroll_, QVPort::Output},
};

QVModelComponentMouseScroll::QVModelComponentMouseScroll(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentMouseScroll::QVModelComponentMouseScroll(const QVModelComponentMouseScroll& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}
