/*
 * Holds one reference attribute and answers image and spawner queries by forwarding them to the
 * placed asset object it names. With no such object, the answers fall back to a null image, no
 * spawner and a rate of 0.
 */
#include "model/objects/controls/QVBaseModelObjectInstance.h"

#include "model/references/QVAttributeObjectAsset.h"

const QVAttributeRow QVBaseModelObjectInstance::kAttributes[] = {
    {"Reference", &QVBaseModelObjectInstance::reference_},
};

QVBaseModelObjectInstance::QVBaseModelObjectInstance(const std::string& name) : QVModelObject(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVBaseModelObjectInstance::QVBaseModelObjectInstance(const QVBaseModelObjectInstance& source) : QVModelObject(source) { QVAttributeRow::bindAll(*this, kAttributes); }

std::shared_ptr<QVModelSpriteContainer> QVBaseModelObjectInstance::getImage() const {
    auto target = referencedObject();
    return target ? target->getImage() : nullptr;
}

bool QVBaseModelObjectInstance::hasSpawner() const {
    auto target = referencedObject();
    return target && target->hasSpawner();
}

float QVBaseModelObjectInstance::getSpawnRate() const {
    auto target = referencedObject();
    return target ? target->getSpawnRate() : 0.0f;
}

std::shared_ptr<QVModelObjectAsset> QVBaseModelObjectInstance::referencedObject() const {
    // Yields null both when the attribute is missing and when it names no model. Each forwarder
    // above checks for this before calling through.
    return reference_ ? reference_->model() : nullptr;
}
