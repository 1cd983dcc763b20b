#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelCompound.h"

class QVModelEntity : public QVModelIdentity<QVModelEntity, QVModelCompound> {
public:
    static constexpr const char* kClassName = "QVModelEntity";

    explicit QVModelEntity(const std::string& name);
    QVModelEntity(const QVModelEntity& source);
};
