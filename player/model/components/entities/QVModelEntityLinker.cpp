/*
 * Entity linker model: a joint whose two ends are entity-asset references, plus string-list type
 * and hinge-axis settings, all created from one row table. Loading restores the ends in two
 * passes, the base connections first and then any older id keys, which are resolved through the
 * shared model controller.
 */
#include "model/components/entities/QVModelEntityLinker.h"

#include "model/QVMessagePackMap.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/references/QVAttributeEntityAsset.h"

const QVAttributeRow QVModelEntityLinker::kAttributes[] = {
    {"Entity A", &QVModelEntityLinker::entityA_},
    {"Entity B", &QVModelEntityLinker::entityB_},
    {"Type", &QVModelEntityLinker::type_},
    {"Hinge Axis", &QVModelEntityLinker::hingeAxis_},
};

QVModelEntityLinker::QVModelEntityLinker(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelEntityLinker::QVModelEntityLinker(const QVModelEntityLinker& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

const std::string& QVModelEntityLinker::type() const { return type_->value(); }
const std::string& QVModelEntityLinker::hingeAxis() const { return hingeAxis_->value(); }

namespace {
// A key naming a model that is not exactly an entity asset empties that end.
void readEnd(QVAttributeEntityAsset& end, const QVMessagePackMap& map, const char* key) {
    std::uint32_t id = 0;
    // A missing key leaves the end as the base pass set it; a present key always replaces it.
    if (!map.getUInt(key, id)) return;
    end.setModel(QVModelController::shared()->getModelById<QVModelEntityAsset>(id));
}
}  // namespace

void QVModelEntityLinker::unpackConnections(const QVMessagePackMap& map) {
    // Must run before readEnd so that an older id key, when present, overrides the base link.
    QVModel::unpackConnections(map);
    readEnd(*entityA_, map, "entityA");
    readEnd(*entityB_, map, "entityB");
}

std::shared_ptr<QVModelEntityAsset> QVModelEntityLinker::entityA() const { return entityA_->model(); }
std::shared_ptr<QVModelEntityAsset> QVModelEntityLinker::entityB() const { return entityB_->model(); }

std::shared_ptr<QVModelEntityLinker> asModelEntityLinker(const std::shared_ptr<QVModel>& model) {
    return modelCast<QVModelEntityLinker>(model);
}
