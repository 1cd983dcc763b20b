/*
 * Declares the actor asset on top of QVModelAsset, so actors also have the collision shape and
 * group, plus five purchase attributes.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/assets/QVModelAsset.h"

// Forward declarations suffice because only pointers to these attributes are held.
class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeString;
class QVAttributeStringList;

// An actor the player may choose, with its purchase settings.
class QVModelAssetActor : public QVModelIdentity<QVModelAssetActor, QVModelAsset> {
public:
    static constexpr const char* kClassName = "QVModelAssetActor";
    // New actors are named "Actor" by default.
    static constexpr const char* kDefaultName = "Actor";

    explicit QVModelAssetActor(const std::string& name);
    QVModelAssetActor(const QVModelAssetActor& source);

    bool getCanBeSelected() const;
    const std::string& getPurchaseMethod() const;
    const std::string& getWebLink() const;
    float getPrice() const;
    const std::string& getStoreIdentifier() const;

private:
    // Set by the constructors, either newly created attributes or ones found by name in a copy.
    QVAttributeBool* canBeSelected_ = nullptr;
    QVAttributeStringList* purchaseMethod_ = nullptr;
    QVAttributeString* webLink_ = nullptr;
    QVAttributeFloat* price_ = nullptr;
    QVAttributeString* storeIdentifier_ = nullptr;
};
