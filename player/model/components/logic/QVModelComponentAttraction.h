#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentAttraction : public QVModelIdentity<QVModelComponentAttraction, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentAttraction";
    static constexpr const char* kDefaultName = "Attraction";

    explicit QVModelComponentAttraction(const std::string& name);
    QVModelComponentAttraction(const QVModelComponentAttraction& source);
};
