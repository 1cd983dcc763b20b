/*
 * Declares the blur settings component, whose four values are read through typed accessors backed
 * by attribute pointers.
 */
#pragma once

#include <string>

#include "engine/math/Vec2.h"
#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributePoint;
class QVAttributeUInt;

// Settings of the blur: passes ("Passets Count"), kernel size and the two sampling offsets.
class QVModelComponentGaussianBlurEffect : public QVModelIdentity<QVModelComponentGaussianBlurEffect, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentGaussianBlurEffect";
    static constexpr const char* kDefaultName = "Gaussian Blur";

    explicit QVModelComponentGaussianBlurEffect(const std::string& name);
    QVModelComponentGaussianBlurEffect(const QVModelComponentGaussianBlurEffect& source);

    // The counts come back as unsigned, so a stored count never reads back negative.
    std::uint32_t passetsCount() const;
    std::uint32_t blurSize() const;
    engine::Vec2 horizontalOffset() const;
    engine::Vec2 verticalOffset() const;

private:
    static const QVAttributeRow kAttributes[];

    // These are null until a constructor binds them from kAttributes, and every accessor relies on
    // that.
    QVAttributeUInt* passetsCount_ = nullptr;
    QVAttributeUInt* blurSize_ = nullptr;
    QVAttributePoint* horizontalOffset_ = nullptr;
    QVAttributePoint* verticalOffset_ = nullptr;
};
