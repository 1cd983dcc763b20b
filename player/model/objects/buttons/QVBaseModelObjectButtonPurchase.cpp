/*
 * Attribute wiring for the purchase button. The name constructor renames the inherited "Action" to
 * "Powerup Selection" and caches it. It then appends seven rows, with Quantity defaulting to 1,
 * and threads Type and Visibility Threshold in behind the selection. The copy constructor rebinds
 * the members to the attributes copied with the base, and getters read them back.
 */
#include "model/objects/buttons/QVBaseModelObjectButtonPurchase.h"

#include "model/QVModelIdentity.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/references/QVAttributeSound.h"

namespace {
// The rename, the cached lookup in both constructors and the first inserted row's anchor all share
// this one spelling.
constexpr const char* kPowerupSelection = "Powerup Selection";
}

// Placed between the selection and "Interval".
const QVInsertedAttributeRow QVBaseModelObjectButtonPurchase::kInsertedAttributes[] = {
    {kPowerupSelection, {"Type", &QVBaseModelObjectButtonPurchase::type_}},
    {"Type", {"Visibility Threshold", &QVBaseModelObjectButtonPurchase::visibilityThreshold_}},
};

// Appended after the button's port.
const QVAttributeRow QVBaseModelObjectButtonPurchase::kAttributes[] = {
    {"Buy And Use", &QVBaseModelObjectButtonPurchase::buyAndUse_},
    {"Quantity", &QVBaseModelObjectButtonPurchase::quantity_, 1.0},
    {"Purchase Complete", &QVBaseModelObjectButtonPurchase::purchaseComplete_},
    {"Purchase Method", &QVBaseModelObjectButtonPurchase::purchaseMethod_},
    {"Price", &QVBaseModelObjectButtonPurchase::price_},
    {"One Time Purchase", &QVBaseModelObjectButtonPurchase::oneTimePurchase_},
    {"Store Identifier", &QVBaseModelObjectButtonPurchase::storeIdentifier_},
};

QVBaseModelObjectButtonPurchase::QVBaseModelObjectButtonPurchase(const std::string& name) : QVModelObjectButton(name) {
    // The rename comes before the lookup and the inserted rows, since both find the attribute only
    // under its new name.
    renameInheritedAttribute(*this, "Action", kPowerupSelection, false);
    powerupSelection_ = attributeAs<QVAttributeStringList>(kPowerupSelection);
    QVAttributeRow::createAll(*this, kAttributes);
    // Each anchor is the row placed just before it, so the attributes run Powerup Selection, Type,
    // Visibility Threshold, then "Interval".
    QVInsertedAttributeRow::createAll(*this, kInsertedAttributes);
}

QVBaseModelObjectButtonPurchase::QVBaseModelObjectButtonPurchase(const QVBaseModelObjectButtonPurchase& source)
    : QVModelObjectButton(source), powerupSelection_(attributeAs<QVAttributeStringList>(kPowerupSelection)) {
    QVInsertedAttributeRow::bindAll(*this, kInsertedAttributes);
    QVAttributeRow::bindAll(*this, kAttributes);
}

// Returns a copy of the text, unlike the other string getters, which return references to the
// stored values.
std::string QVBaseModelObjectButtonPurchase::getType() const { return type_->value(); }
const std::string& QVBaseModelObjectButtonPurchase::getPurchaseMethod() const { return purchaseMethod_->value(); }
const std::string& QVBaseModelObjectButtonPurchase::getOneTimePurchase() const { return oneTimePurchase_->value(); }
const std::string& QVBaseModelObjectButtonPurchase::getStoreIdentifier() const { return storeIdentifier_->value(); }
bool QVBaseModelObjectButtonPurchase::getBuyAndUse() const { return buyAndUse_->value(); }
float QVBaseModelObjectButtonPurchase::getQuantity() const { return quantity_->value(); }
float QVBaseModelObjectButtonPurchase::getPrice() const { return price_->value(); }
float QVBaseModelObjectButtonPurchase::getVisibilityThreshold() const { return visibilityThreshold_->value(); }
// Gives the sound model that the "Purchase Complete" reference points to.
std::shared_ptr<QVModelSound> QVBaseModelObjectButtonPurchase::getPurchaseComplete() const { return purchaseComplete_->model(); }
