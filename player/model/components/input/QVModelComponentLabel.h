#pragma once

#include <memory>
#include <string>

#include "engine/math/Color4F.h"
#include "engine/math/Vec3.h"
#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;
class QVModelFont;
class QVAttributeColor;
class QVAttributeInt;
class QVAttributeString;
class QVAttributeStringList;
class QVAttributeVector3D;

// A text label placed in the scene, flat or as a billboard.
class QVModelComponentLabel : public QVModelIdentity<QVModelComponentLabel, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentLabel";
    static constexpr const char* kDefaultName = "Label";

    explicit QVModelComponentLabel(const std::string& name);
    QVModelComponentLabel(const QVModelComponentLabel& source);

    engine::Vec3 position() const;
    engine::Vec3 rotation() const;
    engine::Vec3 scale() const;
    const engine::Color4F& color() const;
    const std::string& horizontalAlignment() const;
    const std::string& verticalAlignment() const;
    const std::string& text() const;
    // The font model whose id "Font" starts with, when it is exactly a font model.
    std::shared_ptr<QVModelFont> font() const;
    bool is3DMode() const;
    // 1 for "kPoint", 2 for "kPlane", 0 (no billboard) for any other text.
    int billboardMode() const;
    bool isTwoSided() const;
    int depthOrder() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeBool* enabled_ = nullptr;
    QVAttributeVector3D* position_ = nullptr;
    QVAttributeVector3D* rotation_ = nullptr;
    QVAttributeVector3D* scale_ = nullptr;
    QVAttributeColor* color_ = nullptr;
    QVAttributeStringList* horizontalAlignment_ = nullptr;
    QVAttributeStringList* verticalAlignment_ = nullptr;
    QVAttributeString* text_ = nullptr;
    QVAttributeStringList* font_ = nullptr;
    QVAttributeBool* mode3D_ = nullptr;
    QVAttributeStringList* billboardMode_ = nullptr;
    QVAttributeBool* twoSided_ = nullptr;
    QVAttributeInt* depthOrder_ = nullptr;
};
