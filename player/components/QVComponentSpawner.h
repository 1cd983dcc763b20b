#pragma once

#include <memory>

#include "components/QVComponent.h"

class QVModelAssetUnitActor;
class QVModelLevelSection;
class QVScreenScene3D;

// Builds 3D entities on a true signal, in the world of the asset entity owning
// it: one placing a unit-actor asset, or the entities of a level section. Each
// entity built is sent at once on "Object".
class QVComponentSpawner : public QVComponent {
public:
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;

private:
    void spawnAsset(QVScreenScene3D& scene, const std::shared_ptr<QVModelAssetUnitActor>& asset);
    void spawnSection(QVScreenScene3D& scene, const QVModelLevelSection& section);
};
