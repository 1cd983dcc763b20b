#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/entities/QVModelEntity.h"

class QVBaseModelEntityLight : public QVModelIdentity<QVBaseModelEntityLight, QVModelEntity> {
public:
    static constexpr const char* kClassName = "QVBaseModelEntityLight";

    explicit QVBaseModelEntityLight(const std::string& name);
    QVBaseModelEntityLight(const QVBaseModelEntityLight& source);
};
