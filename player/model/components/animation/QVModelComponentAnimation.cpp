/*
 * Builds the sprite animation component's attributes from one table and reads them back through
 * typed getters. The name constructor creates every attribute in the table, and the copy
 * constructor only binds the fields to the attributes that the base copy carries. The getters read
 * through those fields with no null check. Most getters return the attribute's value as it is; the
 * billboard mode maps its choice text to a number.
 */
#include "model/components/animation/QVModelComponentAnimation.h"

#include "model/QVAttribute.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/components/QVBillboardMode.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/resources/QVModelAnimation.h"

// Each row gives the attribute name and the field bound to it, and, where present, a port kind or
// a start value. "Enabled" is an input and "End" an output. "3D Mode" starts true, colour starts
// at 255 on all four channels, and "Scale 3D" starts at 1 by 1.
const QVAttributeRow QVModelComponentAnimation::kAttributes[] = {
    {"Enabled", &QVModelComponentAnimation::enabled_, QVPort::Input},
    {"Animation", &QVModelComponentAnimation::animation_},
    {"Color", &QVModelComponentAnimation::color_, engine::Color4F(255.0f, 255.0f, 255.0f, 255.0f)},
    {"End", &QVModelComponentAnimation::end_, QVPort::Output},
    {"Additive Blending", &QVModelComponentAnimation::additiveBlending_},
    {"3D Mode", &QVModelComponentAnimation::mode3D_, true},
    {"Depth Order", &QVModelComponentAnimation::depthOrder_},
    {"Billboard Mode", &QVModelComponentAnimation::billboardMode_},
    {"2 Sided", &QVModelComponentAnimation::twoSided_},
    {"Position 3D", &QVModelComponentAnimation::position3D_},
    {"Rotation 3D", &QVModelComponentAnimation::rotation3D_},
    {"Scale 3D", &QVModelComponentAnimation::scale3D_, engine::Vec2(1.0f, 1.0f)},
    {"Looped", &QVModelComponentAnimation::looped_},
};

QVModelComponentAnimation::QVModelComponentAnimation(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentAnimation::QVModelComponentAnimation(const QVModelComponentAnimation& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

std::shared_ptr<QVModelAnimation> QVModelComponentAnimation::animation() const { return animation_->model(); }
const engine::Color4F& QVModelComponentAnimation::color() const { return color_->value(); }
engine::Vec3 QVModelComponentAnimation::position3D() const { return position3D_->value(); }
engine::Vec3 QVModelComponentAnimation::rotation3D() const { return rotation3D_->value(); }
engine::Vec2 QVModelComponentAnimation::scale3D() const { return scale3D_->value(); }
bool QVModelComponentAnimation::additiveBlending() const { return additiveBlending_->value(); }
bool QVModelComponentAnimation::mode3D() const { return mode3D_->value(); }
bool QVModelComponentAnimation::twoSided() const { return twoSided_->value(); }
int QVModelComponentAnimation::depthOrder() const { return depthOrder_->value(); }
bool QVModelComponentAnimation::looped() const { return looped_->value(); }
// For example, the choice text "kPlane" gives 2, while an empty or misspelt text gives 0.
int QVModelComponentAnimation::billboardMode() const { return billboardModeOf(billboardMode_->value()); }
