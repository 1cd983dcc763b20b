#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/entities/QVModelEntity.h"

class QVModelLevelBorder : public QVModelIdentity<QVModelLevelBorder, QVModelEntity> {
public:
    static constexpr const char* kClassName = "QVModelLevelBorder";
    static constexpr const char* kDefaultName = "";

    explicit QVModelLevelBorder(const std::string& name);
    QVModelLevelBorder(const QVModelLevelBorder& source);
};
