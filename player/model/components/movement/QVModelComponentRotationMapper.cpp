#include "model/components/movement/QVModelComponentRotationMapper.h"

#include "model/references/QVAttributeAnimation.h"
#include "model/resources/QVModelAnimation.h"

const QVAttributeSpec QVModelComponentRotationMapper::kAttributes[] = {
    {"Animation", &QVModelComponentRotationMapper::animation_},
};

QVModelComponentRotationMapper::QVModelComponentRotationMapper(const std::string& name) : QVModelIdentity(name) {
    QVAttributeSpec::createAll(*this, kAttributes);
}

QVModelComponentRotationMapper::QVModelComponentRotationMapper(const QVModelComponentRotationMapper& source) : QVModelIdentity(source) {
    QVAttributeSpec::bindAll(*this, kAttributes);
}

std::shared_ptr<QVModelAnimation> QVModelComponentRotationMapper::animation() const { return animation_->model(); }
