#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentRotationMapper : public QVModelIdentity<QVModelComponentRotationMapper, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentRotationMapper";
    static constexpr const char* kDefaultName = "Rotation Mapper";

    explicit QVModelComponentRotationMapper(const std::string& name);
    QVModelComponentRotationMapper(const QVModelComponentRotationMapper& source);
};
