#include "model/objects/buttons/QVBaseModelObjectButtonPurchase.h"

#include "model/QVModelIdentity.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/references/QVAttributeSound.h"

using Self = QVBaseModelObjectButtonPurchase;

namespace {
constexpr const char* kSelection = "Powerup Selection";
}

// Placed between the selection and "Interval".
const QVInsertedAttributeRow Self::kInsertedAttributes[] = {
    {kSelection, {"Type", &Self::type_}},
    {"Type", {"Visibility Threshold", &Self::visibilityThreshold_}},
};

// Appended after the button's port.
const QVAttributeRow Self::kAttributes[] = {
    {"Buy And Use", &Self::buyAndUse_},
    {"Quantity", &Self::quantity_, 1.0},
    {"Purchase Complete", &Self::purchaseComplete_},
    {"Purchase Method", &Self::purchaseMethod_},
    {"Price", &Self::price_},
    {"One Time Purchase", &Self::oneTimePurchase_},
    {"Store Identifier", &Self::storeIdentifier_},
};

Self::QVBaseModelObjectButtonPurchase(const std::string& name) : QVModelObjectButton(name) {
    renameInheritedAttribute(*this, "Action", kSelection, false);
    powerupSelection_ = attributeAs<QVAttributeStringList>(kSelection);
    QVAttributeRow::createAll(*this, kAttributes);
    QVInsertedAttributeRow::createAll(*this, kInsertedAttributes);
}

Self::QVBaseModelObjectButtonPurchase(const Self& source)
    : QVModelObjectButton(source), powerupSelection_(attributeAs<QVAttributeStringList>(kSelection)) {
    QVInsertedAttributeRow::bindAll(*this, kInsertedAttributes);
    QVAttributeRow::bindAll(*this, kAttributes);
}

std::string Self::getType() const { return type_->value(); }
const std::string& Self::getPurchaseMethod() const { return purchaseMethod_->value(); }
const std::string& Self::getOneTimePurchase() const { return oneTimePurchase_->value(); }
const std::string& Self::getStoreIdentifier() const { return storeIdentifier_->value(); }
bool Self::getBuyAndUse() const { return buyAndUse_->value(); }
float Self::getQuantity() const { return quantity_->value(); }
float Self::getPrice() const { return price_->value(); }
float Self::getVisibilityThreshold() const { return visibilityThreshold_->value(); }
std::shared_ptr<QVModelSound> Self::getPurchaseComplete() const { return purchaseComplete_->model(); }
