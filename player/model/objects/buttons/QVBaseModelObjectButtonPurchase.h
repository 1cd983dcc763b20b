#pragma once

#include <string>

#include "model/resources/QVModelObjectButton.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelObjectButtonPurchase : public QVModelObjectButton {
public:
    explicit QVBaseModelObjectButtonPurchase(const std::string& name);
    QVBaseModelObjectButtonPurchase(const QVBaseModelObjectButtonPurchase& source);
};
