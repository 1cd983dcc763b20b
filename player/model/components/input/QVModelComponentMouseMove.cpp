/*
 * Defines the mouse-move component's single attribute, the "Position" point output port. The named
 * constructor creates it with createAll, and the copy constructor binds it with bindAll from the
 * same table.
 */
#include "model/components/input/QVModelComponentMouseMove.h"

#include "model/attributes/QVAttributePoint.h"

const QVAttributeRow QVModelComponentMouseMove::kAttributes[] = {
    {"Position", &QVModelComponentMouseMove::position_, QVPort::Output},
};

QVModelComponentMouseMove::QVModelComponentMouseMove(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentMouseMove::QVModelComponentMouseMove(const QVModelComponentMouseMove& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}
