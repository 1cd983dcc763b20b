#pragma once

#include <string>

#include "engine/math/Color4F.h"
#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/components/entities/QVModelEntity.h"

class QVAttributeColor;
class QVAttributeFloat;

// The shared base of the sun, point-light and spot-light models: a colour (components 0 to
// 255) and an intensity. Only its subclasses are created.
class QVBaseModelEntityLight : public QVModelIdentity<QVBaseModelEntityLight, QVModelEntity> {
public:
    static constexpr const char* kClassName = "QVBaseModelEntityLight";

    explicit QVBaseModelEntityLight(const std::string& name);
    QVBaseModelEntityLight(const QVBaseModelEntityLight& source);

    const engine::Color4F& color() const;
    float intensity() const;

protected:
    // The sun shows the colour under another name; its copy binds the member under that name.
    void bindColor(const std::string& name);
    QVAttributeColor* colorAttribute() const { return color_; }

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeColor* color_ = nullptr;
    QVAttributeFloat* intensity_ = nullptr;
};
