#pragma once

#include "components/QVComponent.h"
#include "engine/math/AABB.h"

namespace engine {
class Sprite3D;
}

// The mesh component: what the asset entity asks of it. Its mesh, material and
// animation come with the mesh component's own work.
class QVComponentAnimation3D : public QVComponent {
public:
    // Its mesh node; none before it has one.
    engine::Sprite3D* sprite() const { return sprite_; }
    bool isBlended() const { return blended_; }
    bool castShadow() const { return castShadow_; }
    bool receiveShadow() const { return receiveShadow_; }
    // The mesh receives shadows; restore says the mesh's own setting is back.
    void setReceiveShadows(bool receive, bool restore);
    bool receivesShadows() const { return receivesShadows_; }
    // Boxes in model units, by the node-to-parent and node-to-world transforms.
    engine::AABB transformedAABB() const { return transformedBox_; }
    engine::AABB worldAABB() const { return worldBox_; }

    void init(const std::shared_ptr<QVModelComponent>& model) override;

protected:
    engine::Sprite3D* sprite_ = nullptr;
    bool blended_ = false;
    bool castShadow_ = true;
    bool receiveShadow_ = true;
    bool receivesShadows_ = true;
    engine::AABB transformedBox_;
    engine::AABB worldBox_;
};
