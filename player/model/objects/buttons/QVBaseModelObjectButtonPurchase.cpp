#include "model/objects/buttons/QVBaseModelObjectButtonPurchase.h"

QVBaseModelObjectButtonPurchase::QVBaseModelObjectButtonPurchase(const std::string& name) : QVModelObjectButton(name) {}

QVBaseModelObjectButtonPurchase::QVBaseModelObjectButtonPurchase(const QVBaseModelObjectButtonPurchase& source) : QVModelObjectButton(source) {}
