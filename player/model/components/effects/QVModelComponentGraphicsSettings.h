#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentGraphicsSettings : public QVModelIdentity<QVModelComponentGraphicsSettings, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentGraphicsSettings";
    static constexpr const char* kDefaultName = "Graphics Settings";

    explicit QVModelComponentGraphicsSettings(const std::string& name);
    QVModelComponentGraphicsSettings(const QVModelComponentGraphicsSettings& source);
};
