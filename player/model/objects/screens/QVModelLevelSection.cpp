/*
 * Constructors of the level-section class; both only pass on to the identity base.
 */
#include "model/objects/screens/QVModelLevelSection.h"

QVModelLevelSection::QVModelLevelSection(const std::string& name) : QVModelIdentity(name) {}

QVModelLevelSection::QVModelLevelSection(const QVModelLevelSection& source) : QVModelIdentity(source) {}
