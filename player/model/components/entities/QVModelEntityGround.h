#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/entities/QVModelEntity.h"

class QVModelEntityGround : public QVModelIdentity<QVModelEntityGround, QVModelEntity> {
public:
    static constexpr const char* kClassName = "QVModelEntityGround";
    static constexpr const char* kDefaultName = "Ground";

    explicit QVModelEntityGround(const std::string& name);
    QVModelEntityGround(const QVModelEntityGround& source);
};
