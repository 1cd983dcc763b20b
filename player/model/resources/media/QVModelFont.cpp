/*
 * Both constructors only pass their argument on to QVModelIdentity.
 */
#include "model/resources/media/QVModelFont.h"

QVModelFont::QVModelFont(const std::string& name) : QVModelIdentity(name) {}

QVModelFont::QVModelFont(const QVModelFont& source) : QVModelIdentity(source) {}
