/*
 * Holds a post-effects switch as a single "Enabled" input attribute made from one row table.
 */
#include "model/components/effects/QVModelComponentPostEffects.h"

#include "model/attributes/QVAttributeBool.h"

const QVAttributeRow QVModelComponentPostEffects::kAttributes[] = {
    {"Enabled", &QVModelComponentPostEffects::enabled_, QVPort::Input},
};

QVModelComponentPostEffects::QVModelComponentPostEffects(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentPostEffects::QVModelComponentPostEffects(const QVModelComponentPostEffects& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

// When "Enabled" is set and unlinked the result is true; once "Enabled" has a connection the
// result is false.
bool QVModelComponentPostEffects::startsEnabled() const {
    return enabled_->connectedAttributes().empty() && enabled_->value();
}
