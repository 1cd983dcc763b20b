/*
 * Both constructors only forward to QVModelIdentity, by name or by copy, with nothing of their
 * own.
 */
#include "model/resources/QVModelObjectButton.h"

QVModelObjectButton::QVModelObjectButton(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectButton::QVModelObjectButton(const QVModelObjectButton& source) : QVModelIdentity(source) {}
