/*
 * Keeps a cached list of a particles object's emitter children in step with its child list. Each
 * add, remove or remove-all goes to the asset base first and then updates the list. Both
 * constructors give the object its own square collision shape and run the attribute table over its
 * fields.
 */
#include "model/objects/gameplay/QVBaseModelObjectParticles.h"

#include <algorithm>

#include "model/objects/gameplay/QVModelObjectParticlesEmitter.h"
#include "model/references/QVAttributeParticlesEmitters.h"
#include "model/resources/shapes/QVModelPolygon.h"

const QVAttributeRow QVBaseModelObjectParticles::kAttributes[] = {
    {"Emitters", &QVBaseModelObjectParticles::emittersAttribute_},
};

QVBaseModelObjectParticles::QVBaseModelObjectParticles(const std::string& name)
    : QVModelObjectAsset(name), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::createAll(*this, kAttributes);
}

// The copy's emitters arrive as its children.
QVBaseModelObjectParticles::QVBaseModelObjectParticles(const QVBaseModelObjectParticles& source)
    : QVModelObjectAsset(source), collisionShape_(makeSquareShape(kShapeSide)) {
    // The copy's emitter list starts empty and is filled only through addChild.
    QVAttributeRow::bindAll(*this, kAttributes);
}

void QVBaseModelObjectParticles::addChild(const std::shared_ptr<QVModel>& child) {
    QVModelObjectAsset::addChild(child);
    // A child for which modelCast returns null stays only in the base's list. Adding the same
    // emitter twice lists it twice.
    if (auto emitter = modelCast<QVModelObjectParticlesEmitter>(child)) emitters_.push_back(std::move(emitter));
}

void QVBaseModelObjectParticles::removeChild(const std::shared_ptr<QVModel>& child) {
    QVModelObjectAsset::removeChild(child);
    // Compares pointers, so only the first entry for that exact object is erased. A child that is
    // not a listed emitter leaves the list as it is.
    auto found = std::find(emitters_.begin(), emitters_.end(), child);
    if (found != emitters_.end()) emitters_.erase(found);
}

void QVBaseModelObjectParticles::removeAllChildren(int argument) {
    QVModelObjectAsset::removeAllChildren(argument);
    // Empties the list whatever the argument is.
    emitters_.clear();
}
