#pragma once

#include <string>

#include "engine/math/Vec3.h"
#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/components/entities/QVModelEntity.h"

class QVAttributeFloat;
class QVAttributeStringList;
class QVAttributeVector3D;

// The 3D scene's viewpoint: projection, field of view, clipping distances and the follow behaviour.
class QVModelCamera : public QVModelIdentity<QVModelCamera, QVModelEntity> {
public:
    static constexpr const char* kClassName = "QVModelCamera";
    static constexpr const char* kDefaultName = "";

    explicit QVModelCamera(const std::string& name);
    QVModelCamera(const QVModelCamera& source);

    // Older records name the follow choices; they are read as the numbers of today.
    void unpack(const QVMessagePackMap& map) override;

    std::string projection() const;
    void setProjection(const std::string& projection);
    // "0" none, negative a fixed choice, positive the id of the asset to follow.
    std::string positionFollow() const;
    std::string rotationFollow() const;

    float rotationAdvance() const;
    float leaningFactor() const;
    engine::Vec3 followForce() const;
    // In world units (model units × 50).
    engine::Vec3 followThreshold() const;
    engine::Vec3 followOffset() const;
    float fieldOfView() const;
    float orthographicScale() const;
    void setOrthographicScale(float scale);
    float renderDistance() const;
    float nearRenderDistance() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeStringList* projection_ = nullptr;
    QVAttributeStringList* positionFollow_ = nullptr;
    QVAttributeStringList* rotationFollow_ = nullptr;
    QVAttributeFloat* rotationAdvance_ = nullptr;
    QVAttributeFloat* leaningFactor_ = nullptr;
    QVAttributeVector3D* followForce_ = nullptr;
    QVAttributeVector3D* followThreshold_ = nullptr;
    QVAttributeVector3D* followOffset_ = nullptr;
    QVAttributeFloat* fieldOfView_ = nullptr;
    QVAttributeFloat* orthographicScale_ = nullptr;
    QVAttributeFloat* renderDistance_ = nullptr;
    QVAttributeFloat* nearRenderDistance_ = nullptr;
};
