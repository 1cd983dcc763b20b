#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentMouseMove : public QVModelIdentity<QVModelComponentMouseMove, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentMouseMove";
    static constexpr const char* kDefaultName = "Mouse Move";

    explicit QVModelComponentMouseMove(const std::string& name);
    QVModelComponentMouseMove(const QVModelComponentMouseMove& source);
};
