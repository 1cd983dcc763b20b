#include "model/objects/buttons/QVModelObjectButtonSwitch.h"

#include "model/attributes/QVAttributeStringList.h"

// A switch always drives the input controller's action button.
QVModelObjectButtonSwitch::QVModelObjectButtonSwitch(const std::string& name) : QVModelIdentity(name) {
    if (auto* action = attributeAs<QVAttributeStringList>("Action")) action->setValue(kAction, true);
}

QVModelObjectButtonSwitch::QVModelObjectButtonSwitch(const QVModelObjectButtonSwitch& source) : QVModelIdentity(source) {}
