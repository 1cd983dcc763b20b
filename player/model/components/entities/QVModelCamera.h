#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/entities/QVModelEntity.h"

class QVModelCamera : public QVModelIdentity<QVModelCamera, QVModelEntity> {
public:
    static constexpr const char* kClassName = "QVModelCamera";
    static constexpr const char* kDefaultName = "";

    explicit QVModelCamera(const std::string& name);
    QVModelCamera(const QVModelCamera& source);
};
