#include "model/objects/controls/QVBaseModelObjectCharacterSelector.h"

QVBaseModelObjectCharacterSelector::QVBaseModelObjectCharacterSelector(const std::string& name) : QVModelObject(name) {}

QVBaseModelObjectCharacterSelector::QVBaseModelObjectCharacterSelector(const QVBaseModelObjectCharacterSelector& source) : QVModelObject(source) {}
