/*
 * Declares the simple-effects component: a kernel choice with its offset, a grayscale flag and a
 * pixelate amount, each read through a typed accessor.
 */
#pragma once

#include <string>

#include "engine/math/Vec2.h"
#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;
class QVAttributeFloat;
class QVAttributePoint;
class QVAttributeStringList;

// Settings of the simple post effect: kernel with its offset, grayscale and pixelate size.
class QVModelComponentSimpleEffects : public QVModelIdentity<QVModelComponentSimpleEffects, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentSimpleEffects";
    static constexpr const char* kDefaultName = "Simple Effects";

    explicit QVModelComponentSimpleEffects(const std::string& name);
    QVModelComponentSimpleEffects(const QVModelComponentSimpleEffects& source);

    const std::string& kernelEffect() const;
    float kernelOffset() const;
    bool grayscale() const;
    engine::Vec2 pixelateAmount() const;

private:
    static const QVAttributeRow kAttributes[];

    // Each pointer is null until a constructor binds it from kAttributes.
    QVAttributeStringList* kernelEffect_ = nullptr;
    QVAttributeFloat* kernelOffset_ = nullptr;
    QVAttributeBool* grayscale_ = nullptr;
    QVAttributePoint* pixelateAmount_ = nullptr;
};
