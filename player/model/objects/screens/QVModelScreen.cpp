/*
 * Constructors of the concrete screen model; both only forward to the identity base.
 */
#include "model/objects/screens/QVModelScreen.h"

QVModelScreen::QVModelScreen(const std::string& name) : QVModelIdentity(name) {}

QVModelScreen::QVModelScreen(const QVModelScreen& source) : QVModelIdentity(source) {}
