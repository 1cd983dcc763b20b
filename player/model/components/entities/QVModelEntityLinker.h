#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/entities/QVModelEntity.h"

class QVModelEntityLinker : public QVModelIdentity<QVModelEntityLinker, QVModelEntity> {
public:
    static constexpr const char* kClassName = "QVModelEntityLinker";
    static constexpr const char* kDefaultName = "Linker";

    explicit QVModelEntityLinker(const std::string& name);
    QVModelEntityLinker(const QVModelEntityLinker& source);
};
