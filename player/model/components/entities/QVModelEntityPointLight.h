#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/entities/QVBaseModelEntityLight.h"

class QVModelEntityPointLight : public QVModelIdentity<QVModelEntityPointLight, QVBaseModelEntityLight> {
public:
    static constexpr const char* kClassName = "QVModelEntityPointLight";
    static constexpr const char* kDefaultName = "Point Light";

    explicit QVModelEntityPointLight(const std::string& name);
    QVModelEntityPointLight(const QVModelEntityPointLight& source);
};
