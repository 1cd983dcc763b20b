#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentMath : public QVModelIdentity<QVModelComponentMath, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentMath";
    static constexpr const char* kDefaultName = "Math";

    explicit QVModelComponentMath(const std::string& name);
    QVModelComponentMath(const QVModelComponentMath& source);
};
