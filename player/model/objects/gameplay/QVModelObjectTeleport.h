#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObjectAsset.h"

class QVModelObjectTeleport : public QVModelIdentity<QVModelObjectTeleport, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectTeleport";
    static constexpr const char* kDefaultName = "Portal";

    explicit QVModelObjectTeleport(const std::string& name);
    QVModelObjectTeleport(const QVModelObjectTeleport& source);
};
