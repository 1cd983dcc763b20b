/*
 * The revoke-consent button type is an identity wrapper directly over the plain button model. Its
 * default name is "Revoke Consent Button", and it has no attributes or behaviour of its own.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelObjectButton.h"

class QVModelObjectButtonRevokeConsent : public QVModelIdentity<QVModelObjectButtonRevokeConsent, QVModelObjectButton> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonRevokeConsent";
    static constexpr const char* kDefaultName = "Revoke Consent Button";

    explicit QVModelObjectButtonRevokeConsent(const std::string& name);
    QVModelObjectButtonRevokeConsent(const QVModelObjectButtonRevokeConsent& source);
};
