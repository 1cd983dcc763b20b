#include "model/objects/buttons/QVBaseModelObjectButtonPowerup.h"

#include "model/QVModelIdentity.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVIdText.h"

using Self = QVBaseModelObjectButtonPowerup;

namespace {
constexpr const char* kSelection = "Powerup Selection";
}

// Placed between the selection and "Interval".
const QVInsertedAttributeRow Self::kInsertedAttributes[] = {
    {kSelection, {"Force Action on Press", &Self::forceActionOnPress_}},
    {"Force Action on Press", {"Layering", &Self::layering_}},
    {"Layering", {"Visibility Threshold", &Self::visibilityThreshold_}},
};

// Appended after the button's port.
const QVAttributeRow Self::kAttributes[] = {
    {"Label Offset", &Self::labelOffset_},
    {"Label Scale", &Self::labelScale_, 0.5},
    {"Label Vertical Spacing", &Self::labelVerticalSpacing_, 100.0},
    {"Unlimited Use", &Self::unlimitedUse_},
    {"Max Refill", &Self::maxRefill_, 3.0},
    {"Refill Timeout", &Self::refillTimeout_},
    {"Refill At Start", &Self::refillAtStart_},
};

Self::QVBaseModelObjectButtonPowerup(const std::string& name) : QVModelObjectButton(name) {
    renameInheritedAttribute(*this, "Action", kSelection, true);
    powerupSelection_ = attributeAs<QVAttributeStringList>(kSelection);
    QVAttributeRow::createAll(*this, kAttributes);
    QVInsertedAttributeRow::createAll(*this, kInsertedAttributes);
}

Self::QVBaseModelObjectButtonPowerup(const Self& source)
    : QVModelObjectButton(source), powerupSelection_(attributeAs<QVAttributeStringList>(kSelection)) {
    QVInsertedAttributeRow::bindAll(*this, kInsertedAttributes);
    QVAttributeRow::bindAll(*this, kAttributes);
}

std::uint32_t Self::getPowerupId() const { return powerupSelection_ ? idFromText(powerupSelection_->value()) : 0; }
bool Self::getForceActionOnPress() const { return forceActionOnPress_->value(); }
bool Self::getUnlimitedUse() const { return unlimitedUse_->value(); }
bool Self::getRefillAtStart() const { return refillAtStart_->value(); }
bool Self::isLayeringAboveCharacter() const { return layering_->value() == "kAboveCharacter"; }
engine::Vec2 Self::getLabelOffset() const { return labelOffset_->value(); }
float Self::getLabelScale() const { return labelScale_->value(); }
float Self::getLabelVerticalSpacing() const { return labelVerticalSpacing_->value(); }
float Self::getMaxRefill() const { return maxRefill_->value(); }
float Self::getRefillTimeout() const { return refillTimeout_->value(); }
float Self::getVisibilityThreshold() const { return visibilityThreshold_->value(); }
