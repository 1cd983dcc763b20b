#pragma once

#include <memory>

class QVModelPolygon;

// A new unregistered, unnamed polygon: a square of that side centred on the object's
// origin, the physics shape of placed objects that carry one of their own.
std::shared_ptr<QVModelPolygon> makeObjectSquareShape(float side);
