/*
 * Reads the wake-up component's four attributes, made from kAttributes, as two pairs: a text
 * choice with a distance for waking up, and another for going to sleep. A new component creates
 * the rows and a copy binds them. No row names a port or a default value.
 */
#include "model/components/gameplay/QVModelComponentWakeup.h"

#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"

const QVAttributeRow QVModelComponentWakeup::kAttributes[] = {
    {"Wake Up", &QVModelComponentWakeup::wakeUp_},
    {"Wakeup Distance", &QVModelComponentWakeup::wakeupDistance_},
    {"Sleep", &QVModelComponentWakeup::sleep_},
    {"Sleep Distance", &QVModelComponentWakeup::sleepDistance_},
};

QVModelComponentWakeup::QVModelComponentWakeup(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentWakeup::QVModelComponentWakeup(const QVModelComponentWakeup& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

const std::string& QVModelComponentWakeup::wakeUp() const { return wakeUp_->value(); }
float QVModelComponentWakeup::wakeupDistance() const { return wakeupDistance_->value(); }
const std::string& QVModelComponentWakeup::sleep() const { return sleep_->value(); }
float QVModelComponentWakeup::sleepDistance() const { return sleepDistance_->value(); }
