/*
 * The light object type is an identity wrapper over the base light model. It adds only its class
 * name, the default name "Light" and forwarding constructors.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVBaseModelObjectLight.h"

// A light placed in a 2D world.
class QVModelObjectLight : public QVModelIdentity<QVModelObjectLight, QVBaseModelObjectLight> {
public:
    static constexpr const char* kClassName = "QVModelObjectLight";
    static constexpr const char* kDefaultName = "Light";

    explicit QVModelObjectLight(const std::string& name);
    QVModelObjectLight(const QVModelObjectLight& source);
};
