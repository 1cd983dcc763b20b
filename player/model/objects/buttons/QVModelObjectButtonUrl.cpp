#include "model/objects/buttons/QVModelObjectButtonUrl.h"

QVModelObjectButtonUrl::QVModelObjectButtonUrl(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectButtonUrl::QVModelObjectButtonUrl(const QVModelObjectButtonUrl& source) : QVModelIdentity(source) {}
