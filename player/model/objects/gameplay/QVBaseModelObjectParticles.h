#pragma once

#include <memory>
#include <string>

#include "engine/math/Size.h"
#include <vector>

#include "model/QVAttributeRow.h"
#include "model/objects/QVModelObjectAsset.h"

class QVAttributeParticlesEmitters;
class QVModelObjectParticlesEmitter;
class QVModelPolygon;

// Generated half: a placed object whose children are particle emitters. The emitter
// list follows the children of exactly the emitter class, in the order they were added.
class QVBaseModelObjectParticles : public QVModelObjectAsset {
public:
    static constexpr float kShapeSide = 10.0f;

    explicit QVBaseModelObjectParticles(const std::string& name);
    QVBaseModelObjectParticles(const QVBaseModelObjectParticles& source);

    void addChild(const std::shared_ptr<QVModel>& child) override;
    void removeChild(const std::shared_ptr<QVModel>& child) override;
    void removeAllChildren(int argument) override;

    const std::vector<std::shared_ptr<QVModelObjectParticlesEmitter>>& emitters() const { return emitters_; }
    std::shared_ptr<QVModelPolygon> getCollisionShape() const override { return collisionShape_; }
    engine::Size getContentSizeAt(float) const override { return engine::Size(60.0f, 60.0f); }

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeParticlesEmitters* emittersAttribute_ = nullptr;
    std::vector<std::shared_ptr<QVModelObjectParticlesEmitter>> emitters_;
    std::shared_ptr<QVModelPolygon> collisionShape_;
};
