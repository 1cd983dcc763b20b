/*
 * Builds the label component's attributes from one static table and reads them back through typed
 * getters. Each row pairs a display name with a member pointer and may add a port direction or a
 * default value. The named constructor creates the attributes with createAll. The copy constructor
 * copies through QVModelIdentity and then calls bindAll with the same table. Every getter
 * dereferences its member pointer, so it relies on one of these constructors having run.
 */
#include "model/components/input/QVModelComponentLabel.h"

#include "model/QVAttributeString.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/components/QVBillboardMode.h"
#include "model/components/QVLeadingNumber.h"
#include "model/resources/media/QVModelFont.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"

// Only "Enabled" is marked as a port, an input. The other rows are plain settings, with defaults
// of unit Scale, white Color at 255 per channel and 3D Mode on.
const QVAttributeRow QVModelComponentLabel::kAttributes[] = {
    {"Enabled", &QVModelComponentLabel::enabled_, QVPort::Input},
    {"Position", &QVModelComponentLabel::position_},
    {"Rotation", &QVModelComponentLabel::rotation_},
    {"Scale", &QVModelComponentLabel::scale_, engine::Vec3(1.0f, 1.0f, 1.0f)},
    {"Color", &QVModelComponentLabel::color_, engine::Color4F(255.0f, 255.0f, 255.0f, 255.0f)},
    {"Horizontal Alignment", &QVModelComponentLabel::horizontalAlignment_},
    {"Vertical Alignment", &QVModelComponentLabel::verticalAlignment_},
    {"Text", &QVModelComponentLabel::text_},
    {"Font", &QVModelComponentLabel::font_},
    {"3D Mode", &QVModelComponentLabel::mode3D_, true},
    {"Billboard Mode", &QVModelComponentLabel::billboardMode_},
    {"2 Sided", &QVModelComponentLabel::twoSided_},
    {"Depth Order", &QVModelComponentLabel::depthOrder_},
};

QVModelComponentLabel::QVModelComponentLabel(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentLabel::QVModelComponentLabel(const QVModelComponentLabel& source) : QVModelIdentity(source) {
    // In this constructor the member pointers start as nullptr from their default initializers
    // rather than being copied from source. Without this call every getter would dereference null.
    QVAttributeRow::bindAll(*this, kAttributes);
}

engine::Vec3 QVModelComponentLabel::position() const { return position_->value(); }
engine::Vec3 QVModelComponentLabel::rotation() const { return rotation_->value(); }
engine::Vec3 QVModelComponentLabel::scale() const { return scale_->value(); }
const engine::Color4F& QVModelComponentLabel::color() const { return color_->value(); }
const std::string& QVModelComponentLabel::horizontalAlignment() const { return horizontalAlignment_->value(); }
const std::string& QVModelComponentLabel::verticalAlignment() const { return verticalAlignment_->value(); }
const std::string& QVModelComponentLabel::text() const { return text_->value(); }
bool QVModelComponentLabel::is3DMode() const { return mode3D_->value(); }
bool QVModelComponentLabel::isTwoSided() const { return twoSided_->value(); }
int QVModelComponentLabel::depthOrder() const { return depthOrder_->value(); }

std::shared_ptr<QVModelFont> QVModelComponentLabel::font() const {
    // The id is read from the start of the "Font" text, so a value beginning with 12 asks the
    // shared controller for model 12 as a QVModelFont, on each call.
    return QVModelController::shared()->getModelById<QVModelFont>(leadingNumber<std::uint32_t>(font_->value()));
}

int QVModelComponentLabel::billboardMode() const { return billboardModeOf(billboardMode_->value()); }
