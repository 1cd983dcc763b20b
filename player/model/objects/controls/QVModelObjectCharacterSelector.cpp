/*
 * Both constructors only forward to the identity base. All attributes come from the generated
 * character-selector half.
 */
#include "model/objects/controls/QVModelObjectCharacterSelector.h"

QVModelObjectCharacterSelector::QVModelObjectCharacterSelector(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectCharacterSelector::QVModelObjectCharacterSelector(const QVModelObjectCharacterSelector& source) : QVModelIdentity(source) {}
