/*
 * Creates or binds the spawner's attributes from kAttributes and provides getters and setters for
 * the action, the asset and the rate. Enabled is an input port and Object is an output port typed
 * as a plain attribute; neither has an accessor here.
 */
#include "model/components/gameplay/QVModelComponentSpawner.h"

#include "model/QVAttribute.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"

const QVAttributeRow QVModelComponentSpawner::kAttributes[] = {
    {"Enabled", &QVModelComponentSpawner::enabled_, QVPort::Input},
    {"Object", &QVModelComponentSpawner::object_, QVPort::Output},
    {"Spawn Rate", &QVModelComponentSpawner::spawnRate_, 1.0, {}, QVVariance::Yes},
    {"Spawn Action", &QVModelComponentSpawner::spawnAction_},
    {"Spawn Asset", &QVModelComponentSpawner::spawnAsset_},
};

QVModelComponentSpawner::QVModelComponentSpawner(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentSpawner::QVModelComponentSpawner(const QVModelComponentSpawner& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

const std::string& QVModelComponentSpawner::spawnAction() const { return spawnAction_->value(); }
std::string QVModelComponentSpawner::spawnAsset() const { return spawnAsset_->value(); }
float QVModelComponentSpawner::randomizedSpawnRate() const { return spawnRate_->randomizedValue(); }
void QVModelComponentSpawner::setSpawnAction(const std::string& action) { spawnAction_->setValue(action); }
void QVModelComponentSpawner::setSpawnRate(float rate) { spawnRate_->setValue(rate); }
