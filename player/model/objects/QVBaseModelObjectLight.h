#pragma once

#include <memory>
#include <string>

#include "model/objects/QVModelObjectAsset.h"

class QVAttributeColor;

// Generated half of the 2D light: it lights its surroundings within a radius, in a
// colour, and may cast shadows.
class QVBaseModelObjectLight : public QVModelObjectAsset {
public:
    explicit QVBaseModelObjectLight(const std::string& name);
    // The copy gets a physics shape of its own.
    QVBaseModelObjectLight(const QVBaseModelObjectLight& source);

    // Its own 10 by 10 square, the same model on every call.
    std::shared_ptr<QVModelPolygon> getCollisionShape() const override { return collisionShape_; }
    engine::Size getContentSizeAt(float) const override { return engine::Size(60.0f, 60.0f); }

    QVAttributeFloat* radiusAttribute() const { return radius_; }
    QVAttributeColor* colorAttribute() const { return color_; }
    QVAttributeBool* castShadowAttribute() const { return castShadow_; }

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeFloat* radius_ = nullptr;
    QVAttributeColor* color_ = nullptr;
    QVAttributeBool* castShadow_ = nullptr;
    std::shared_ptr<QVModelPolygon> collisionShape_;
};
