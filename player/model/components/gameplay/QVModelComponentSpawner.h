#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentSpawner : public QVModelIdentity<QVModelComponentSpawner, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentSpawner";
    static constexpr const char* kDefaultName = "Spawner";

    explicit QVModelComponentSpawner(const std::string& name);
    QVModelComponentSpawner(const QVModelComponentSpawner& source);
};
