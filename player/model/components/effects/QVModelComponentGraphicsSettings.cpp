#include "model/components/effects/QVModelComponentGraphicsSettings.h"

QVModelComponentGraphicsSettings::QVModelComponentGraphicsSettings(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentGraphicsSettings::QVModelComponentGraphicsSettings(const QVModelComponentGraphicsSettings& source) : QVModelIdentity(source) {}
