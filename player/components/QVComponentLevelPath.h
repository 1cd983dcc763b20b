#pragma once

#include "components/QVComponent.h"

class QVScenePath;

// Anchors its "Position" offset and "Rotation" on the level path's anchor and
// sends the results on "Position Out" and "Rotation Out" every update.
class QVComponentLevelPath : public QVComponent {
public:
    void update(float dt) override;
    void receiveVec3(QVComponent* sender, QVBaseAttribute* port, engine::Vec3 value) override;

    // The level path of the component's world; none without an owning entity in a world.
    static QVScenePath* scenePath(const QVComponent& component);

private:
    engine::Vec3 offset_;
    engine::Vec3 rotation_;
};
