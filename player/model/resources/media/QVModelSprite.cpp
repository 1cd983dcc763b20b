/*
 * Both constructors only pass their argument on to QVModelIdentity.
 */
#include "model/resources/media/QVModelSprite.h"

QVModelSprite::QVModelSprite(const std::string& name) : QVModelIdentity(name) {}

QVModelSprite::QVModelSprite(const QVModelSprite& source) : QVModelIdentity(source) {}
