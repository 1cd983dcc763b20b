#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentAnimation3D : public QVModelIdentity<QVModelComponentAnimation3D, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentAnimation3D";
    static constexpr const char* kDefaultName = "3D Model";

    explicit QVModelComponentAnimation3D(const std::string& name);
    QVModelComponentAnimation3D(const QVModelComponentAnimation3D& source);
};
