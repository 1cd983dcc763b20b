#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/entities/QVModelEntity.h"

class QVModelLevelPath : public QVModelIdentity<QVModelLevelPath, QVModelEntity> {
public:
    static constexpr const char* kClassName = "QVModelLevelPath";
    static constexpr const char* kDefaultName = "";

    explicit QVModelLevelPath(const std::string& name);
    QVModelLevelPath(const QVModelLevelPath& source);
};
