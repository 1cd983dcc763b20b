#include "model/resources/shapes/QVModelPolygon.h"

QVModelPolygon::QVModelPolygon(const std::string& name) : QVModelIdentity(name) {}

QVModelPolygon::QVModelPolygon(const QVModelPolygon& source) : QVModelIdentity(source) {}
