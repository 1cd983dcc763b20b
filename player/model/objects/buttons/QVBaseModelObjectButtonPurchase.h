/*
 * Declares the generated purchase button base. It holds ten attribute pointers: the renamed
 * selection, two rows inserted behind it and seven appended rows. It offers value getters for all
 * of them except the selection, which is exposed as an attribute.
 */
#pragma once

#include <memory>
#include <string>

#include "model/QVAttributeRow.h"
#include "model/resources/QVModelObjectButton.h"

class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeSound;
class QVAttributeString;
class QVAttributeStringList;
class QVModelSound;

// Generated half: a button that buys a power-up, coins or an unlock. Its "Action" is read
// and written as "Powerup Selection".
class QVBaseModelObjectButtonPurchase : public QVModelObjectButton {
public:
    explicit QVBaseModelObjectButtonPurchase(const std::string& name);
    QVBaseModelObjectButtonPurchase(const QVBaseModelObjectButtonPurchase& source);

    std::string getType() const;
    const std::string& getPurchaseMethod() const;
    const std::string& getOneTimePurchase() const;
    const std::string& getStoreIdentifier() const;
    bool getBuyAndUse() const;
    float getQuantity() const;
    float getPrice() const;
    float getVisibilityThreshold() const;
    std::shared_ptr<QVModelSound> getPurchaseComplete() const;

    // Exposes the selection attribute itself; it is null if the lookup under the renamed name
    // found nothing.
    QVAttributeStringList* powerupSelection() const { return powerupSelection_; }

private:
    static const QVInsertedAttributeRow kInsertedAttributes[];
    static const QVAttributeRow kAttributes[];

    // This pointer is not filled from a row table; both constructors look it up under "Powerup
    // Selection".
    QVAttributeStringList* powerupSelection_ = nullptr;
    QVAttributeStringList* type_ = nullptr;
    QVAttributeFloat* visibilityThreshold_ = nullptr;
    QVAttributeBool* buyAndUse_ = nullptr;
    QVAttributeFloat* quantity_ = nullptr;
    QVAttributeSound* purchaseComplete_ = nullptr;
    QVAttributeStringList* purchaseMethod_ = nullptr;
    QVAttributeFloat* price_ = nullptr;
    QVAttributeStringList* oneTimePurchase_ = nullptr;
    // The only plain string attribute here; the other text values are string-list choices.
    QVAttributeString* storeIdentifier_ = nullptr;
};
