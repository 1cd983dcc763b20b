/*
 * Both constructors forward unchanged through the identity base to the generated purchase half.
 */
#include "model/objects/buttons/QVModelObjectButtonPurchase.h"

QVModelObjectButtonPurchase::QVModelObjectButtonPurchase(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectButtonPurchase::QVModelObjectButtonPurchase(const QVModelObjectButtonPurchase& source) : QVModelIdentity(source) {}
