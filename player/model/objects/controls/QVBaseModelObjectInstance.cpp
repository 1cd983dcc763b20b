#include "model/objects/controls/QVBaseModelObjectInstance.h"

#include "model/references/QVAttributeObjectAsset.h"

using Self = QVBaseModelObjectInstance;

const QVAttributeRow Self::kAttributes[] = {
    {"Reference", &Self::reference_},
};

Self::QVBaseModelObjectInstance(const std::string& name) : QVModelObject(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

Self::QVBaseModelObjectInstance(const Self& source) : QVModelObject(source) { QVAttributeRow::bindAll(*this, kAttributes); }

std::shared_ptr<QVModelSpriteContainer> Self::getImage() const {
    auto target = referencedObject();
    return target ? target->getImage() : nullptr;
}

bool Self::hasSpawner() const {
    auto target = referencedObject();
    return target && target->hasSpawner();
}

float Self::getSpawnRate() const {
    auto target = referencedObject();
    return target ? target->getSpawnRate() : 0.0f;
}

std::shared_ptr<QVModelObjectAsset> Self::referencedObject() const {
    return reference_ ? reference_->model() : nullptr;
}
