/*
 * Both constructors only pass their argument on to QVModelIdentity.
 */
#include "model/resources/media/QVModelAtlas.h"

QVModelAtlas::QVModelAtlas(const std::string& name) : QVModelIdentity(name) {}

QVModelAtlas::QVModelAtlas(const QVModelAtlas& source) : QVModelIdentity(source) {}
