#include "model/objects/buttons/QVBaseModelObjectButtonCharacterUnlock.h"

QVBaseModelObjectButtonCharacterUnlock::QVBaseModelObjectButtonCharacterUnlock(const std::string& name) : QVModelObjectButton(name) {}

QVBaseModelObjectButtonCharacterUnlock::QVBaseModelObjectButtonCharacterUnlock(const QVBaseModelObjectButtonCharacterUnlock& source) : QVModelObjectButton(source) {}
