/*
 * Declares the parallax background object: four attribute pointers bound through one row table,
 * typed accessors for them, and getters for the image, the speed and the tiling offset.
 */
#pragma once

#include <memory>
#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObject.h"

class QVAttributeSprite;

// A scrolling picture of a 2D world, shown as a parallax layer.
class QVModelObjectBackground : public QVModelIdentity<QVModelObjectBackground, QVModelObject> {
public:
    static constexpr const char* kClassName = "QVModelObjectBackground";
    // Same default name as QVModelObject, unlike the asset objects, whose default name is empty.
    static constexpr const char* kDefaultName = "Untitled";

    explicit QVModelObjectBackground(const std::string& name);
    QVModelObjectBackground(const QVModelObjectBackground& source);

    // The "Image" container.
    std::shared_ptr<QVModelSpriteContainer> getImage() const override;

    // Each gives 0 when its attribute is missing.
    float getSpeed() const;
    float getTilingOffset() const;

    QVAttributeSprite* imageAttribute() const { return image_; }
    QVAttributeFloat* speedAttribute() const { return speed_; }
    QVAttributeFloat* tilingOffsetAttribute() const { return tilingOffset_; }
    QVAttributeBool* fixedRotationAttribute() const { return fixedRotation_; }

private:
    static const QVAttributeRow kAttributes[];

    // These start null; the constructors pass kAttributes, which points at these members, to
    // createAll or bindAll.
    QVAttributeSprite* image_ = nullptr;
    QVAttributeFloat* speed_ = nullptr;
    QVAttributeFloat* tilingOffset_ = nullptr;
    QVAttributeBool* fixedRotation_ = nullptr;
};
