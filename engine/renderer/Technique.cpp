/*
 * Builds techniques under a material and holds their passes by reference count: addPass retains
 * each pass and the destructor releases them.
 */
#include "engine/renderer/Technique.h"

#include "engine/renderer/Material.h"
#include "engine/renderer/Pass.h"

namespace engine {

Technique* Technique::createWithGLProgramState(Material* material, GLProgramState* programState) {
    auto* technique = new Technique();
    technique->setParent(material);
    Pass* pass = Pass::createWithGLProgramState(technique, programState);
    if (!pass) {
        // Deleted directly, since it was never autoreleased and holds no passes yet.
        delete technique;
        return nullptr;
    }
    technique->addPass(pass);
    technique->autorelease();
    return technique;
}

Technique::~Technique() {
    for (Pass* pass : passes_) pass->release();
}

void Technique::addPass(Pass* pass) {
    if (!pass) return;
    pass->retain();
    passes_.push_back(pass);
}

Material* Technique::getMaterial() const { return static_cast<Material*>(getParent()); }

Technique* Technique::clone(Material* material) const {
    auto* copy = new Technique();
    copy->setParent(material);
    copy->name_ = name_;
    copy->stateBlock_ = stateBlock_;
    // Each pass is cloned under the copy, so it resolves its state through the new technique and
    // material.
    for (const Pass* pass : passes_) copy->addPass(pass->clone(copy));
    copy->autorelease();
    return copy;
}

}  // namespace engine
