/*
 * Both constructors only forward to QVModelIdentity; no attribute table is created or bound here.
 */
#include "model/components/input/QVModelComponentUIButton.h"


QVModelComponentUIButton::QVModelComponentUIButton(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentUIButton::QVModelComponentUIButton(const QVModelComponentUIButton& source) : QVModelIdentity(source) {}
