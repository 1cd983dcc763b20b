#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentMouseButton : public QVModelIdentity<QVModelComponentMouseButton, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentMouseButton";
    static constexpr const char* kDefaultName = "Mouse Button";

    explicit QVModelComponentMouseButton(const std::string& name);
    QVModelComponentMouseButton(const QVModelComponentMouseButton& source);
};
