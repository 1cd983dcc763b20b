/*
 * Defines the trail component's table and getters. "Enabled" is an input port, and the position,
 * color, texture, fade, width and blending rows are settings. Their defaults are white at 255 per
 * channel, fade 1.0 and width 30.0. The getters read each stored value, and texture() returns the
 * sprite that the texture attribute refers to.
 */
#include "model/components/logic/QVModelComponentTrail.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/QVTextureAttribute.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"

const QVAttributeRow QVModelComponentTrail::kAttributes[] = {
    {"Enabled", &QVModelComponentTrail::enabled_, QVPort::Input},
    {"Position", &QVModelComponentTrail::position_},
    {"Color", &QVModelComponentTrail::color_, engine::Color4F(255.0f, 255.0f, 255.0f, 255.0f)},
    {"Texture", &QVModelComponentTrail::texture_},
    {"Fade", &QVModelComponentTrail::fade_, 1.0},
    {"Width", &QVModelComponentTrail::width_, 30.0},
    {"Blending", &QVModelComponentTrail::blending_},
};

QVModelComponentTrail::QVModelComponentTrail(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
    // Must follow createAll, since texture_ is still nullptr before it. Only the named constructor
    // makes this call; the copy constructor does not.
    keepOutOfAtlas(*texture_);
}

QVModelComponentTrail::QVModelComponentTrail(const QVModelComponentTrail& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

const engine::Color4F& QVModelComponentTrail::color() const { return color_->value(); }
engine::Vec3 QVModelComponentTrail::position() const { return position_->value(); }
std::shared_ptr<QVModelSpriteContainer> QVModelComponentTrail::texture() const { return texture_->sprite(); }
float QVModelComponentTrail::fade() const { return fade_->value(); }
float QVModelComponentTrail::width() const { return width_->value(); }
const std::string& QVModelComponentTrail::blending() const { return blending_->value(); }
