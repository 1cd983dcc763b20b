/*
 * Level border model built from a row table in which Draw Path starts true and Border Type starts
 * at 2; unpack corrects older records after the base has read them.
 */
#include "model/components/entities/QVModelLevelBorder.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/QVTextureAttribute.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"

const QVAttributeRow QVModelLevelBorder::kAttributes[] = {
    {"Draw Path", &QVModelLevelBorder::drawPath_, true},
    {"Border Type", &QVModelLevelBorder::borderType_, 2},
    {"Border Index", &QVModelLevelBorder::borderIndex_},
    {"Draw Shape", &QVModelLevelBorder::drawShape_},
    {"Texture", &QVModelLevelBorder::texture_},
};

QVModelLevelBorder::QVModelLevelBorder(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
    keepOutOfAtlas(*texture_);
}

QVModelLevelBorder::QVModelLevelBorder(const QVModelLevelBorder& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

int QVModelLevelBorder::borderType() const { return borderType_->value(); }
int QVModelLevelBorder::borderIndex() const { return borderIndex_->value(); }
std::shared_ptr<QVModelSpriteContainer> QVModelLevelBorder::texture() const { return texture_->sprite(); }
std::string QVModelLevelBorder::drawShape() const { return drawShape_->value(); }

void QVModelLevelBorder::unpack(const QVMessagePackMap& map) {
    QVModel::unpack(map);
    // Border index is forced only for types 0 and 1. For example, a record with type 1 and index 7
    // loads with index 255, while one with type 2 keeps 7.
    if (borderType_->value() == 0) borderIndex_->setValue(0);
    if (borderType_->value() == 1) borderIndex_->setValue(255);
    // A loaded false Draw Path is turned back to true, with the shape set to "kNone" in its place.
    if (!drawPath_->value()) {
        drawPath_->setValue(true);
        drawShape_->setValue("kNone");
    }
}
