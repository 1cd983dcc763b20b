/*
 * Holds one animation reference in a one-row attribute table, which the name constructor passes to
 * createAll and the copy constructor to bindAll. animation() returns the referenced resource from
 * model() as a shared pointer.
 */
#include "model/components/movement/QVModelComponentRotationMapper.h"

#include "model/references/QVAttributeAnimation.h"
#include "model/resources/QVModelAnimation.h"

const QVAttributeRow QVModelComponentRotationMapper::kAttributes[] = {
    {"Animation", &QVModelComponentRotationMapper::animation_},
};

QVModelComponentRotationMapper::QVModelComponentRotationMapper(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentRotationMapper::QVModelComponentRotationMapper(const QVModelComponentRotationMapper& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

std::shared_ptr<QVModelAnimation> QVModelComponentRotationMapper::animation() const { return animation_->model(); }
