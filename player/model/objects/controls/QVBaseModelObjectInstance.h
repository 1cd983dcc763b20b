#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/objects/QVModelObject.h"

class QVAttributeObjectAsset;
class QVModelObjectAsset;

// Generated half: repeats another placed asset object elsewhere in a world.
class QVBaseModelObjectInstance : public QVModelObject {
public:
    explicit QVBaseModelObjectInstance(const std::string& name);
    QVBaseModelObjectInstance(const QVBaseModelObjectInstance& source);

    // The repeated object's image and spawner; none without a target. It has no shape.
    std::shared_ptr<QVModelSpriteContainer> getImage() const override;
    bool hasSpawner() const override;
    float getSpawnRate() const override;

    QVAttributeObjectAsset* reference() const { return reference_; }
    // The placed object repeated; none without a target.
    std::shared_ptr<QVModelObjectAsset> referencedObject() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeObjectAsset* reference_ = nullptr;
};
