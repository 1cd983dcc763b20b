/*
 * Declares the portal object: its names, a 60-unit square collision body and a content size of 60
 * by 60 that does not vary. It adds a value getter for Exit Only and pointer accessors for the
 * other four attributes.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/math/Size.h"

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObjectAsset.h"

class QVAttributeBool;
class QVAttributeFloat;
class QVModelPolygon;

// A portal that moves objects to another portal of its group.
class QVModelObjectTeleport : public QVModelIdentity<QVModelObjectTeleport, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectTeleport";
    static constexpr const char* kDefaultName = "Portal";
    static constexpr float kShapeSide = 60.0f;

    explicit QVModelObjectTeleport(const std::string& name);
    // A portal and its copy share one square: the shape is never changed after creation.
    QVModelObjectTeleport(const QVModelObjectTeleport& source);

    // Copies hold the same pointer, so any change made to this polygon shows in every copy of the
    // portal.
    std::shared_ptr<QVModelPolygon> getCollisionShape() const override { return collisionShape_; }
    engine::Size getContentSizeAt(float) const override { return engine::Size(60.0f, 60.0f); }
    bool getExitOnly() const;

    // Group ID is stored as a float attribute, not an integer.
    QVAttributeFloat* groupId() const { return groupId_; }
    QVAttributeBool* deleteInputObject() const { return deleteInputObject_; }
    QVAttributeBool* singleUse() const { return singleUse_; }
    QVAttributeFloat* searchRadius() const { return searchRadius_; }

private:
    static const QVAttributeRow kAttributes[];

    // Built by the name constructor and shared by copies.
    std::shared_ptr<QVModelPolygon> collisionShape_;
    QVAttributeFloat* groupId_ = nullptr;
    QVAttributeBool* deleteInputObject_ = nullptr;
    QVAttributeBool* singleUse_ = nullptr;
    QVAttributeBool* exitOnly_ = nullptr;
    QVAttributeFloat* searchRadius_ = nullptr;
};
