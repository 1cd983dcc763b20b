/*
 * The concrete purchase button is the identity wrapper over the generated base. It adds the class
 * name and the default name "Purchase Button", and its attributes and getters come from the base.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/buttons/QVBaseModelObjectButtonPurchase.h"

class QVModelObjectButtonPurchase : public QVModelIdentity<QVModelObjectButtonPurchase, QVBaseModelObjectButtonPurchase> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonPurchase";
    static constexpr const char* kDefaultName = "Purchase Button";

    explicit QVModelObjectButtonPurchase(const std::string& name);
    QVModelObjectButtonPurchase(const QVModelObjectButtonPurchase& source);
};
