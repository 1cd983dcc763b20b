#include "model/objects/buttons/QVBaseModelObjectButtonPowerup.h"

#include "model/QVModelIdentity.h"

QVBaseModelObjectButtonPowerup::QVBaseModelObjectButtonPowerup(const std::string& name) : QVModelObjectButton(name) {
    renameInheritedAttribute(*this, "Action", "Powerup Selection", true);
}

QVBaseModelObjectButtonPowerup::QVBaseModelObjectButtonPowerup(const QVBaseModelObjectButtonPowerup& source) : QVModelObjectButton(source) {}
