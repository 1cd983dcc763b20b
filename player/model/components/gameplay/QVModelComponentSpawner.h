#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttribute;
class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeStringList;

// Spawning of objects, by a 2D unit or by the run-time spawner of a 3D world.
class QVModelComponentSpawner : public QVModelIdentity<QVModelComponentSpawner, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentSpawner";
    static constexpr const char* kDefaultName = "Spawner";

    explicit QVModelComponentSpawner(const std::string& name);
    QVModelComponentSpawner(const QVModelComponentSpawner& source);

    const std::string& spawnAction() const;
    std::string spawnAsset() const;
    // "Spawn Rate" spread by its variable value: a fresh draw within value ± variable value.
    float randomizedSpawnRate() const;
    void setSpawnAction(const std::string& action);
    void setSpawnRate(float rate);

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeBool* enabled_ = nullptr;
    QVAttribute* object_ = nullptr;
    QVAttributeFloat* spawnRate_ = nullptr;
    QVAttributeStringList* spawnAction_ = nullptr;
    QVAttributeStringList* spawnAsset_ = nullptr;
};
