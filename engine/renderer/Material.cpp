/*
 * Builds materials that own their techniques by reference count: addTechnique retains, the
 * destructor releases, and the first technique added becomes current.
 */
#include "engine/renderer/Material.h"

#include "engine/renderer/Technique.h"

namespace engine {

Material* Material::createWithGLStateProgram(GLProgramState* programState) {
    auto* material = new Material();
    Technique* technique = Technique::createWithGLProgramState(material, programState);
    // The material is deleted directly because it has not been autoreleased yet.
    if (!technique) {
        delete material;
        return nullptr;
    }
    material->addTechnique(technique);
    material->autorelease();
    return material;
}

Material::~Material() {
    for (Technique* technique : techniques_) technique->release();
}

void Material::addTechnique(Technique* technique) {
    if (!technique) return;
    technique->retain();
    techniques_.push_back(technique);
    if (!current_) current_ = technique;
}

Technique* Material::getTechniqueByIndex(size_t index) const {
    return index < techniques_.size() ? techniques_[index] : nullptr;
}

// Out-of-range indices leave the current technique unchanged.
void Material::setTechnique(size_t index) {
    if (index < techniques_.size()) current_ = techniques_[index];
}

Material* Material::clone() const {
    auto* copy = new Material();
    copy->stateBlock_ = stateBlock_;
    for (const Technique* technique : techniques_) {
        Technique* techniqueCopy = technique->clone(copy);
        copy->addTechnique(techniqueCopy);
        // addTechnique made the first copy current; this moves current to the copy of the
        // original's current technique, keeping its index.
        if (technique == current_) copy->current_ = techniqueCopy;
    }
    copy->autorelease();
    return copy;
}

}  // namespace engine
