#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentShape : public QVModelIdentity<QVModelComponentShape, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentShape";
    static constexpr const char* kDefaultName = "Shape";

    explicit QVModelComponentShape(const std::string& name);
    QVModelComponentShape(const QVModelComponentShape& source);
};
