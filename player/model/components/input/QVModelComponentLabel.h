#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentLabel : public QVModelIdentity<QVModelComponentLabel, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentLabel";
    static constexpr const char* kDefaultName = "Label";

    explicit QVModelComponentLabel(const std::string& name);
    QVModelComponentLabel(const QVModelComponentLabel& source);
};
