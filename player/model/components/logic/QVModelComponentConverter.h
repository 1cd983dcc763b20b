#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentConverter : public QVModelIdentity<QVModelComponentConverter, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentConverter";
    static constexpr const char* kDefaultName = "Converter";

    explicit QVModelComponentConverter(const std::string& name);
    QVModelComponentConverter(const QVModelComponentConverter& source);
};
