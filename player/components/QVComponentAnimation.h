#pragma once

#include "components/QVComponent.h"
#include "engine/math/AABB.h"

// The 2D animation component: what the asset entity asks of it. Its sprite and
// frames come with the 2D animation component's own work.
class QVComponentAnimation : public QVComponent {
public:
    // The animation's rectangle as a flat box, by the node-to-parent and node-to-world transforms.
    engine::AABB transformedAABB() const { return transformedBox_; }
    engine::AABB worldAABB() const { return worldBox_; }

protected:
    engine::AABB transformedBox_;
    engine::AABB worldBox_;
};
