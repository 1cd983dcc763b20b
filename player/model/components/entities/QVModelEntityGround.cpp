/*
 * Ground plane model whose attributes all come from one row table, which the name constructor
 * creates with start values and ranges and the copy constructor binds again. The getters read
 * those attributes back. Colour starts at 255 on all four channels and texture scale at (1, 1),
 * while Length and Width are kept within 0 to 300.
 */
#include "model/components/entities/QVModelEntityGround.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/QVTextureAttribute.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"

const QVAttributeRow QVModelEntityGround::kAttributes[] = {
    {"Ground Type", &QVModelEntityGround::groundType_},
    {"Texture", &QVModelEntityGround::texture_},
    {"Color", &QVModelEntityGround::color_, engine::Color4F(255.0f, 255.0f, 255.0f, 255.0f)},
    {"Texture Scale", &QVModelEntityGround::textureScale_, engine::Vec2(1.0f, 1.0f)},
    {"Texture Offset", &QVModelEntityGround::textureOffset_},
    {"Infinite", &QVModelEntityGround::infinite_},
    {"Length", &QVModelEntityGround::length_, {}, {0.0, 300.0}},
    {"Width", &QVModelEntityGround::width_, {}, {0.0, 300.0}},
    {"LengthHidden", &QVModelEntityGround::lengthHidden_},
    {"WidthHidden", &QVModelEntityGround::widthHidden_},
};

QVModelEntityGround::QVModelEntityGround(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
    // Needs texture_ already set by createAll, so it must stay after that call.
    keepOutOfAtlas(*texture_);
}

QVModelEntityGround::QVModelEntityGround(const QVModelEntityGround& source) : QVModelIdentity(source) {
    // Binds the pointers from the same table instead of creating attributes; keepOutOfAtlas is not
    // called on this path.
    QVAttributeRow::bindAll(*this, kAttributes);
}

std::shared_ptr<QVModelSpriteContainer> QVModelEntityGround::texture() const { return texture_->sprite(); }
const engine::Color4F& QVModelEntityGround::color() const { return color_->value(); }
engine::Vec2 QVModelEntityGround::textureScale() const { return textureScale_->value(); }
engine::Vec2 QVModelEntityGround::textureOffset() const { return textureOffset_->value(); }
float QVModelEntityGround::length() const { return length_->value(); }
float QVModelEntityGround::width() const { return width_->value(); }
std::string QVModelEntityGround::groundType() const { return groundType_->value(); }
