/*
 * Both constructors only pass their argument on to QVModelIdentity.
 */
#include "model/resources/media/QVModelSound.h"

QVModelSound::QVModelSound(const std::string& name) : QVModelIdentity(name) {}

QVModelSound::QVModelSound(const QVModelSound& source) : QVModelIdentity(source) {}
