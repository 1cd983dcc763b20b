#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/entities/QVBaseModelEntityLight.h"

class QVModelLightSun : public QVModelIdentity<QVModelLightSun, QVBaseModelEntityLight> {
public:
    static constexpr const char* kClassName = "QVModelLightSun";
    static constexpr const char* kDefaultName = "Sun";

    explicit QVModelLightSun(const std::string& name);
    QVModelLightSun(const QVModelLightSun& source);
};
