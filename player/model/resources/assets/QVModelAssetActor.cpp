#include "model/resources/assets/QVModelAssetActor.h"

#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"

QVModelAssetActor::QVModelAssetActor(const std::string& name)
    : QVModelIdentity(name),
      canBeSelected_(new QVAttributeBool("Can Be Selected", this)),
      purchaseMethod_(new QVAttributeStringList("Purchase Method", this)),
      webLink_(new QVAttributeString("Web Link", this)),
      price_(new QVAttributeFloat("Price", this)),
      storeIdentifier_(new QVAttributeString("Store Identifier", this)) {
    canBeSelected_->setValue(true, true);
}

QVModelAssetActor::QVModelAssetActor(const QVModelAssetActor& source)
    : QVModelIdentity(source),
      canBeSelected_(attributeAs<QVAttributeBool>("Can Be Selected")),
      purchaseMethod_(attributeAs<QVAttributeStringList>("Purchase Method")),
      webLink_(attributeAs<QVAttributeString>("Web Link")),
      price_(attributeAs<QVAttributeFloat>("Price")),
      storeIdentifier_(attributeAs<QVAttributeString>("Store Identifier")) {}

bool QVModelAssetActor::getCanBeSelected() const { return canBeSelected_->value(); }

const std::string& QVModelAssetActor::getPurchaseMethod() const { return purchaseMethod_->value(); }

const std::string& QVModelAssetActor::getWebLink() const { return webLink_->value(); }

float QVModelAssetActor::getPrice() const { return price_->value(); }

const std::string& QVModelAssetActor::getStoreIdentifier() const { return storeIdentifier_->value(); }
