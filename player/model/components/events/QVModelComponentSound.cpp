#include "model/components/events/QVModelComponentSound.h"

QVModelComponentSound::QVModelComponentSound(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentSound::QVModelComponentSound(const QVModelComponentSound& source) : QVModelIdentity(source) {}
