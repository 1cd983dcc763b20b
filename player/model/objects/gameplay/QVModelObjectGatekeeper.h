#pragma once

#include <memory>
#include <string>

#include "engine/math/Size.h"

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObjectAsset.h"

class QVAttributeFloat;
class QVModelPolygon;

// A world object that lets a number of objects pass, with a square body of its own.
class QVModelObjectGatekeeper : public QVModelIdentity<QVModelObjectGatekeeper, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectGatekeeper";
    static constexpr const char* kDefaultName = "Gatekeeper";
    static constexpr float kShapeSide = 60.0f;

    explicit QVModelObjectGatekeeper(const std::string& name);
    // The copy owns a new square of its own, as a copied flag does: a gatekeeper without a
    // body would pass nothing.
    QVModelObjectGatekeeper(const QVModelObjectGatekeeper& source);

    std::shared_ptr<QVModelPolygon> getCollisionShape() const override { return collisionShape_; }
    engine::Size getContentSizeAt(float) const override { return engine::Size(60.0f, 60.0f); }
    float getPassedAmount() const;

private:
    static const QVAttributeRow kAttributes[];

    std::shared_ptr<QVModelPolygon> collisionShape_;
    QVAttributeFloat* passedAmount_ = nullptr;
};
