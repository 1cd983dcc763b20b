#include "model/components/entities/QVModelCamera.h"

QVModelCamera::QVModelCamera(const std::string& name) : QVModelIdentity(name) {}

QVModelCamera::QVModelCamera(const QVModelCamera& source) : QVModelIdentity(source) {}
