/*
 * Both constructors pass the name or the copied source straight through the identity base to the
 * generated half.
 */
#include "model/objects/buttons/QVModelObjectButtonCharacterUnlock.h"

QVModelObjectButtonCharacterUnlock::QVModelObjectButtonCharacterUnlock(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectButtonCharacterUnlock::QVModelObjectButtonCharacterUnlock(const QVModelObjectButtonCharacterUnlock& source) : QVModelIdentity(source) {}
