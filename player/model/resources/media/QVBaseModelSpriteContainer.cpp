#include "model/resources/media/QVBaseModelSpriteContainer.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"

QVBaseModelSpriteContainer::QVBaseModelSpriteContainer(const std::string& name) : QVModel(name) {
    new QVAttributeFloat("Animation Speed", this);
    new QVAttributeFloat("Duration", this);
    new QVAttributeBool("Excluded From Atlas", this);
    new QVAttributeBool("Has Alpha", this);
    bindAttributes();
    animationSpeed_->setValue(1.0f, true);
}

QVBaseModelSpriteContainer::QVBaseModelSpriteContainer(const QVBaseModelSpriteContainer& source) : QVModel(source) {
    bindAttributes();
}

// A copied attribute of another class leaves its member empty.
void QVBaseModelSpriteContainer::bindAttributes() {
    animationSpeed_ = attributeAs<QVAttributeFloat>("Animation Speed");
    duration_ = attributeAs<QVAttributeFloat>("Duration");
    excludedFromAtlas_ = attributeAs<QVAttributeBool>("Excluded From Atlas");
    hasAlpha_ = attributeAs<QVAttributeBool>("Has Alpha");
}

bool QVBaseModelSpriteContainer::getHasAlpha() const { return hasAlpha_ && hasAlpha_->value(); }

bool QVBaseModelSpriteContainer::getExcludedFromAtlas() const {
    return excludedFromAtlas_ && excludedFromAtlas_->value();
}

void QVBaseModelSpriteContainer::setExcludedFromAtlas(bool excluded) {
    if (excludedFromAtlas_) excludedFromAtlas_->setValue(excluded);
}
