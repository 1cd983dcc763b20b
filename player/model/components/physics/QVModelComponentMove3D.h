#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentMove3D : public QVModelIdentity<QVModelComponentMove3D, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentMove3D";
    static constexpr const char* kDefaultName = "Move";

    explicit QVModelComponentMove3D(const std::string& name);
    QVModelComponentMove3D(const QVModelComponentMove3D& source);
};
