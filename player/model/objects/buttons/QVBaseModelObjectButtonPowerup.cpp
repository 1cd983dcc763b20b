/*
 * Attribute wiring for the power-up button. The name constructor renames the inherited "Action" to
 * "Powerup Selection" and caches it. It then appends seven rows after the button's port and
 * threads three rows in behind the selection. The copy constructor only rebinds the members to the
 * attributes copied with the base. Getters read those members and turn the selection text into an
 * id.
 */
#include "model/objects/buttons/QVBaseModelObjectButtonPowerup.h"

#include "model/QVModelIdentity.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVIdText.h"

namespace {
// The rename, the cached lookup in both constructors and the first inserted row's anchor all use
// this one spelling.
constexpr const char* kSelection = "Powerup Selection";
}

// Placed between the selection and "Interval".
const QVInsertedAttributeRow QVBaseModelObjectButtonPowerup::kInsertedAttributes[] = {
    {kSelection, {"Force Action on Press", &QVBaseModelObjectButtonPowerup::forceActionOnPress_}},
    {"Force Action on Press", {"Layering", &QVBaseModelObjectButtonPowerup::layering_}},
    {"Layering", {"Visibility Threshold", &QVBaseModelObjectButtonPowerup::visibilityThreshold_}},
};

// Appended after the button's port.
const QVAttributeRow QVBaseModelObjectButtonPowerup::kAttributes[] = {
    {"Label Offset", &QVBaseModelObjectButtonPowerup::labelOffset_},
    {"Label Scale", &QVBaseModelObjectButtonPowerup::labelScale_, 0.5},
    {"Label Vertical Spacing", &QVBaseModelObjectButtonPowerup::labelVerticalSpacing_, 100.0},
    {"Unlimited Use", &QVBaseModelObjectButtonPowerup::unlimitedUse_},
    {"Max Refill", &QVBaseModelObjectButtonPowerup::maxRefill_, 3.0},
    {"Refill Timeout", &QVBaseModelObjectButtonPowerup::refillTimeout_},
    {"Refill At Start", &QVBaseModelObjectButtonPowerup::refillAtStart_},
};

QVBaseModelObjectButtonPowerup::QVBaseModelObjectButtonPowerup(const std::string& name) : QVModelObjectButton(name) {
    // This must come first. The selection attribute exists under this name only after the rename,
    // and both the lookup below and the first inserted row's anchor depend on it.
    renameInheritedAttribute(*this, "Action", kSelection, true);
    powerupSelection_ = attributeAs<QVAttributeStringList>(kSelection);
    QVAttributeRow::createAll(*this, kAttributes);
    // Each inserted row is anchored on the row before it. Taken in array order, the result is
    // Powerup Selection, Force Action on Press, Layering, Visibility Threshold, and then the
    // existing "Interval".
    QVInsertedAttributeRow::createAll(*this, kInsertedAttributes);
}

QVBaseModelObjectButtonPowerup::QVBaseModelObjectButtonPowerup(const QVBaseModelObjectButtonPowerup& source)
    : QVModelObjectButton(source), powerupSelection_(attributeAs<QVAttributeStringList>(kSelection)) {
    // Binding only looks attributes up, so nothing is added or reordered on copy.
    QVInsertedAttributeRow::bindAll(*this, kInsertedAttributes);
    QVAttributeRow::bindAll(*this, kAttributes);
}

// Returns 0 when the cached selection pointer is null. Otherwise the selection text goes through
// idFromText, which reads it as the decimal asset id.
std::uint32_t QVBaseModelObjectButtonPowerup::getPowerupId() const { return powerupSelection_ ? idFromText(powerupSelection_->value()) : 0; }
bool QVBaseModelObjectButtonPowerup::getForceActionOnPress() const { return forceActionOnPress_->value(); }
bool QVBaseModelObjectButtonPowerup::getUnlimitedUse() const { return unlimitedUse_->value(); }
bool QVBaseModelObjectButtonPowerup::getRefillAtStart() const { return refillAtStart_->value(); }
// The comparison is exact: only the choice "kAboveCharacter" counts as above the character, and
// any other text, empty included, gives false.
bool QVBaseModelObjectButtonPowerup::isLayeringAboveCharacter() const { return layering_->value() == "kAboveCharacter"; }
engine::Vec2 QVBaseModelObjectButtonPowerup::getLabelOffset() const { return labelOffset_->value(); }
float QVBaseModelObjectButtonPowerup::getLabelScale() const { return labelScale_->value(); }
float QVBaseModelObjectButtonPowerup::getLabelVerticalSpacing() const { return labelVerticalSpacing_->value(); }
float QVBaseModelObjectButtonPowerup::getMaxRefill() const { return maxRefill_->value(); }
float QVBaseModelObjectButtonPowerup::getRefillTimeout() const { return refillTimeout_->value(); }
float QVBaseModelObjectButtonPowerup::getVisibilityThreshold() const { return visibilityThreshold_->value(); }
