#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/entities/QVBaseModelEntityLight.h"

class QVModelEntitySpotLight : public QVModelIdentity<QVModelEntitySpotLight, QVBaseModelEntityLight> {
public:
    static constexpr const char* kClassName = "QVModelEntitySpotLight";
    static constexpr const char* kDefaultName = "Spot Light";

    explicit QVModelEntitySpotLight(const std::string& name);
    QVModelEntitySpotLight(const QVModelEntitySpotLight& source);
};
