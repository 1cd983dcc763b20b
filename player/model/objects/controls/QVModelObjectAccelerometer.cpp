#include "model/objects/controls/QVModelObjectAccelerometer.h"

QVModelObjectAccelerometer::QVModelObjectAccelerometer(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectAccelerometer::QVModelObjectAccelerometer(const QVModelObjectAccelerometer& source) : QVModelIdentity(source) {}
