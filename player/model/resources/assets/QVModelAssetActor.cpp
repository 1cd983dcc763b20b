/*
 * Purchase and selection settings of a selectable actor: five attributes created under this model,
 * with getters that read their current values.
 */
#include "model/resources/assets/QVModelAssetActor.h"

#include "model/QVAttributeNames.h"
#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"

QVModelAssetActor::QVModelAssetActor(const std::string& name)
    : QVModelIdentity(name),
      canBeSelected_(new QVAttributeBool("Can Be Selected"_name, this)),
      purchaseMethod_(new QVAttributeStringList("Purchase Method"_name, this)),
      webLink_(new QVAttributeString("Web Link"_name, this)),
      price_(new QVAttributeFloat("Price"_name, this)),
      storeIdentifier_(new QVAttributeString("Store Identifier"_name, this)) {
    // Actors start selectable; the other four attributes keep their defaults.
    canBeSelected_->setValue(true, true);
}

// Each pointer is found by attribute name on the copy, so it points at this copy's attributes, not
// the source's.
QVModelAssetActor::QVModelAssetActor(const QVModelAssetActor& source)
    : QVModelIdentity(source),
      canBeSelected_(attributeAs<QVAttributeBool>("Can Be Selected")),
      purchaseMethod_(attributeAs<QVAttributeStringList>("Purchase Method")),
      webLink_(attributeAs<QVAttributeString>("Web Link")),
      price_(attributeAs<QVAttributeFloat>("Price")),
      storeIdentifier_(attributeAs<QVAttributeString>("Store Identifier")) {}

// Each getter reads the attribute's value at call time; nothing is cached.
bool QVModelAssetActor::getCanBeSelected() const { return canBeSelected_->value(); }

const std::string& QVModelAssetActor::getPurchaseMethod() const { return purchaseMethod_->value(); }

const std::string& QVModelAssetActor::getWebLink() const { return webLink_->value(); }

float QVModelAssetActor::getPrice() const { return price_->value(); }

const std::string& QVModelAssetActor::getStoreIdentifier() const { return storeIdentifier_->value(); }
