#include "model/objects/gameplay/QVBaseModelObjectParticles.h"

#include <algorithm>

#include "model/objects/gameplay/QVModelObjectParticlesEmitter.h"
#include "model/references/QVAttributeParticlesEmitters.h"
#include "model/resources/shapes/QVModelPolygon.h"

using Self = QVBaseModelObjectParticles;

const QVAttributeRow Self::kAttributes[] = {
    {"Emitters", &Self::emittersAttribute_},
};

Self::QVBaseModelObjectParticles(const std::string& name)
    : QVModelObjectAsset(name), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::createAll(*this, kAttributes);
}

// The copy's emitters arrive as its children.
Self::QVBaseModelObjectParticles(const Self& source)
    : QVModelObjectAsset(source), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

void Self::addChild(const std::shared_ptr<QVModel>& child) {
    QVModelObjectAsset::addChild(child);
    if (auto emitter = modelCast<QVModelObjectParticlesEmitter>(child)) emitters_.push_back(std::move(emitter));
}

void Self::removeChild(const std::shared_ptr<QVModel>& child) {
    QVModelObjectAsset::removeChild(child);
    auto found = std::find(emitters_.begin(), emitters_.end(), child);
    if (found != emitters_.end()) emitters_.erase(found);
}

void Self::removeAllChildren(int argument) {
    QVModelObjectAsset::removeAllChildren(argument);
    emitters_.clear();
}
