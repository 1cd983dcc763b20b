/*
 * Both sprite container constructors only pass their argument on to QVModelIdentity.
 */
#include "model/resources/media/QVModelSpriteContainer.h"

QVModelSpriteContainer::QVModelSpriteContainer(const std::string& name) : QVModelIdentity(name) {}

QVModelSpriteContainer::QVModelSpriteContainer(const QVModelSpriteContainer& source) : QVModelIdentity(source) {}
