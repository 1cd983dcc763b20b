#pragma once

#include "components/QVComponent.h"
#include "engine/math/Vec3.h"

namespace engine {
class MotionStreak3D;
}

// A motion trail behind its asset entity. The ribbon hangs beside the entity,
// under its parent, so it stays in the world while the entity moves; each
// frame its head follows a point fixed on the entity and its sweep axis turns
// across the direction of motion.
class QVComponentTrail : public QVComponent {
public:
    QVComponentTrail();
    ~QVComponentTrail() override;

    void update(float dt) override;
    void onInit() override;
    float setGlobalDepth(float depth) override;
    float depth() const override;
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;

    // 0 to 255 per channel.
    void setColor(float red, float green, float blue);
    engine::MotionStreak3D* streak() const { return streak_; }

private:
    void createStreak();
    // A trail on the world camera takes the running world's image filtering.
    void applyTextureFiltering();

    engine::MotionStreak3D* streak_ = nullptr;
    // A bool that came before the trail existed: 1 show, -1 hide, 0 none.
    int pendingVisibility_ = 0;
    engine::Vec3 lastPosition_;
};
