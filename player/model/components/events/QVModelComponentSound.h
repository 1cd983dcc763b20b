#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentSound : public QVModelIdentity<QVModelComponentSound, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentSound";
    static constexpr const char* kDefaultName = "Sound";

    explicit QVModelComponentSound(const std::string& name);
    QVModelComponentSound(const QVModelComponentSound& source);
};
