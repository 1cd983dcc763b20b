/*
 * Holds one scene-wide switch, image filtering, as an attribute made from a single-row table.
 */
#include "model/components/effects/QVModelComponentGraphicsSettings.h"

#include "model/attributes/QVAttributeBool.h"

// Filtering defaults to true instead of the bool attribute's own default.
const QVAttributeRow QVModelComponentGraphicsSettings::kAttributes[] = {
    {"Image Filtering", &QVModelComponentGraphicsSettings::imageFiltering_, true},
};

QVModelComponentGraphicsSettings::QVModelComponentGraphicsSettings(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentGraphicsSettings::QVModelComponentGraphicsSettings(const QVModelComponentGraphicsSettings& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

bool QVModelComponentGraphicsSettings::imageFiltering() const { return imageFiltering_->value(); }
