#include "model/components/effects/QVModelComponentGraphicsSettings.h"

#include "model/attributes/QVAttributeBool.h"

const QVAttributeSpec QVModelComponentGraphicsSettings::kAttributes[] = {
    {"Image Filtering", &QVModelComponentGraphicsSettings::imageFiltering_, true},
};

QVModelComponentGraphicsSettings::QVModelComponentGraphicsSettings(const std::string& name) : QVModelIdentity(name) {
    QVAttributeSpec::createAll(*this, kAttributes);
}

QVModelComponentGraphicsSettings::QVModelComponentGraphicsSettings(const QVModelComponentGraphicsSettings& source) : QVModelIdentity(source) {
    QVAttributeSpec::bindAll(*this, kAttributes);
}

bool QVModelComponentGraphicsSettings::imageFiltering() const { return imageFiltering_->value(); }
