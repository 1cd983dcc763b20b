#include "model/objects/gameplay/QVModelObjectScreenJump.h"

QVModelObjectScreenJump::QVModelObjectScreenJump(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectScreenJump::QVModelObjectScreenJump(const QVModelObjectScreenJump& source) : QVModelIdentity(source) {}
