#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentTrail : public QVModelIdentity<QVModelComponentTrail, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentTrail";
    static constexpr const char* kDefaultName = "Trail";

    explicit QVModelComponentTrail(const std::string& name);
    QVModelComponentTrail(const QVModelComponentTrail& source);
};
