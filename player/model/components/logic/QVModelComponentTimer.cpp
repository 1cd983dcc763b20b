/*
 * Defines the timer's table and its one getter. "Timeout" and "Time" are output ports, and "Timer"
 * is a float setting marked as varying, which timer() reads through randomizedValue.
 */
#include "model/components/logic/QVModelComponentTimer.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"

const QVAttributeRow QVModelComponentTimer::kAttributes[] = {
    {"Timeout", &QVModelComponentTimer::timeout_, QVPort::Output},
    {"Timer", &QVModelComponentTimer::timer_, {}, {}, QVVariance::Yes},
    {"Time", &QVModelComponentTimer::time_, QVPort::Output},
};

QVModelComponentTimer::QVModelComponentTimer(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentTimer::QVModelComponentTimer(const QVModelComponentTimer& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

float QVModelComponentTimer::timer() const { return timer_->randomizedValue(); }
