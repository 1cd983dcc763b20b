#pragma once

#include <memory>
#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObjectAsset.h"

class QVAttributeColor;

// A reflecting surface placed in a 2D world, tinted by a colour; its scale stays within
// 0 to 40.96 on each axis.
class QVModelObjectMirror : public QVModelIdentity<QVModelObjectMirror, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectMirror";
    static constexpr const char* kDefaultName = "Mirror";
    static constexpr float kMaxScale = 40.96f;

    explicit QVModelObjectMirror(const std::string& name);
    // The copy gets a physics shape of its own.
    QVModelObjectMirror(const QVModelObjectMirror& source);

    // A new "Scale" is limited to the range first, with notification; then the change is
    // passed on.
    void attributeChanged(QVBaseAttribute* attribute, int changeKind) override;
    // Its own 10 by 10 square, the same model on every call.
    std::shared_ptr<QVModelPolygon> getCollisionShape() const override { return collisionShape_; }
    engine::Size getContentSizeAt(float) const override { return engine::Size(60.0f, 60.0f); }

    QVAttributeColor* colorAttribute() const { return color_; }

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeColor* color_ = nullptr;
    std::shared_ptr<QVModelPolygon> collisionShape_;
};
