#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/entities/QVModelEntity.h"

class QVModelEntityLabel : public QVModelIdentity<QVModelEntityLabel, QVModelEntity> {
public:
    static constexpr const char* kClassName = "QVModelEntityLabel";
    static constexpr const char* kDefaultName = "";

    explicit QVModelEntityLabel(const std::string& name);
    QVModelEntityLabel(const QVModelEntityLabel& source);
};
