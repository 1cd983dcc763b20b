/*
 * Both constructors forward unchanged to the identity base; the revoke-consent button adds no
 * attributes.
 */
#include "model/objects/buttons/QVModelObjectButtonRevokeConsent.h"

QVModelObjectButtonRevokeConsent::QVModelObjectButtonRevokeConsent(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectButtonRevokeConsent::QVModelObjectButtonRevokeConsent(const QVModelObjectButtonRevokeConsent& source) : QVModelIdentity(source) {}
