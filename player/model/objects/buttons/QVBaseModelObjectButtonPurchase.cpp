#include "model/objects/buttons/QVBaseModelObjectButtonPurchase.h"

#include "model/QVModelIdentity.h"

QVBaseModelObjectButtonPurchase::QVBaseModelObjectButtonPurchase(const std::string& name) : QVModelObjectButton(name) {
    renameInheritedAttribute(*this, "Action", "Powerup Selection", false);
}

QVBaseModelObjectButtonPurchase::QVBaseModelObjectButtonPurchase(const QVBaseModelObjectButtonPurchase& source) : QVModelObjectButton(source) {}
