#pragma once

#include <memory>
#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVBaseModelObject.h"

// A placed object of a 2D screen or world; the base of every object model.
class QVModelObject : public QVModelIdentity<QVModelObject, QVBaseModelObject> {
public:
    static constexpr const char* kClassName = "QVModelObject";
    static constexpr const char* kDefaultName = "Untitled";

    explicit QVModelObject(const std::string& name);
    QVModelObject(const QVModelObject& source);

protected:
    // A new unregistered polygon: a square of that side centred on the object's origin,
    // the physics shape of objects that carry one of their own.
    static std::shared_ptr<QVModelPolygon> makeSquareShape(float side);
};
