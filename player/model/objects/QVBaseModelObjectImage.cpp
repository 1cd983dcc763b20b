/*
 * Implements the image model: four attributes from one table, with "Stick To Edge" defaulting to
 * true, and getImage reading the sprite container through the "Image" attribute. attributeChanged
 * keeps the container's name equal to the model's own name after each rename. The setters do
 * nothing while their attribute pointer is unset.
 */
#include "model/objects/QVBaseModelObjectImage.h"

#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"

const QVAttributeRow QVBaseModelObjectImage::kAttributes[] = {
    {"Image", &QVBaseModelObjectImage::image_},
    {"Autohide", &QVBaseModelObjectImage::autohide_},
    {"Stick To Edge", &QVBaseModelObjectImage::stickToEdge_, true},
    {"Additive Blending", &QVBaseModelObjectImage::additiveBlending_},
};

QVBaseModelObjectImage::QVBaseModelObjectImage(const std::string& name) : QVModelObject(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVBaseModelObjectImage::QVBaseModelObjectImage(const QVBaseModelObjectImage& source) : QVModelObject(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

// Points image_ at whatever attribute is found under that name, so getImage and setImage follow
// the renamed attribute.
void QVBaseModelObjectImage::bindImage(const std::string& name) { image_ = attributeAs<QVAttributeSprite>(name); }

void QVBaseModelObjectImage::attributeChanged(QVBaseAttribute* attribute, int changeKind) {
    QVModelObject::attributeChanged(attribute, changeKind);
    // Only a change to the name attribute is of interest here; every other change has already been
    // passed to the base.
    if (!attribute || attribute != nameAttribute()) return;
    // With no container set, the rename stops at the model itself.
    if (std::shared_ptr<QVModelSpriteContainer> container = getImage()) container->setName(name());
}

std::shared_ptr<QVModelSpriteContainer> QVBaseModelObjectImage::getImage() const {
    return image_ ? image_->sprite() : nullptr;
}

bool QVBaseModelObjectImage::getStickToEdge() const { return stickToEdge_ && stickToEdge_->value(); }

void QVBaseModelObjectImage::setStickToEdge(bool stick) {
    if (stickToEdge_) stickToEdge_->setValue(stick);
}

void QVBaseModelObjectImage::setImage(std::shared_ptr<QVModelSpriteContainer> container) {
    // Without an "Image" attribute the container is dropped and nothing is stored.
    if (image_) image_->setSprite(std::move(container));
}
