/*
 * Both constructors forward unchanged to the identity base; the control button adds no attributes.
 */
#include "model/objects/buttons/QVModelObjectButtonControl.h"

QVModelObjectButtonControl::QVModelObjectButtonControl(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectButtonControl::QVModelObjectButtonControl(const QVModelObjectButtonControl& source) : QVModelIdentity(source) {}
