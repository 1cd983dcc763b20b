/*
 * Sets up the delay component's attributes from kAttributes and exposes only the Delay value,
 * which defaults to 0.5. In and Reset are input ports and Out is an output port; none of the three
 * has a getter here.
 */
#include "model/components/gameplay/QVModelComponentDelay.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"

const QVAttributeRow QVModelComponentDelay::kAttributes[] = {
    {"Delay", &QVModelComponentDelay::delay_, 0.5},
    {"In", &QVModelComponentDelay::in_, QVPort::Input},
    {"Reset", &QVModelComponentDelay::reset_, QVPort::Input},
    {"Out", &QVModelComponentDelay::out_, QVPort::Output},
};

QVModelComponentDelay::QVModelComponentDelay(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentDelay::QVModelComponentDelay(const QVModelComponentDelay& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

float QVModelComponentDelay::delay() const { return delay_->value(); }
