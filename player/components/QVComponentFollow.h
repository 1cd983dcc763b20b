#pragma once

#include <vector>

#include "components/QVComponent.h"

class QVAnimationCurve;

namespace engine {
class Node;
class Sprite3D;
}  // namespace engine

// A chain of copies of one of its entity's meshes ("Model To Copy") laid
// along the entity's recent track, "Space" apart, each turned towards the one
// before it and scaled by an Animation curve's curve when one arrives.
class QVComponentFollow : public QVComponent {
public:
    // The most copies a chain has.
    static constexpr int kMaxCopies = 256;

    ~QVComponentFollow() override;

    void update(float dt) override;
    void onInit() override;
    void receiveNumber(QVComponent* sender, QVBaseAttribute* port, float value) override;
    void receiveComponent(QVComponent* sender, QVBaseAttribute* port, QVComponent* value) override;

    const std::vector<engine::Node*>& copies() const { return copies_; }
    const std::vector<engine::Vec3>& track() const { return track_; }
    QVAnimationCurve* scaleCurve() const { return scaleCurve_; }

private:
    void makeCopies(int count, engine::Node& parent);
    void placeCopies(const engine::Vec3& templatePosition);
    void trimTrack();

    QVComponent* templateComponent_ = nullptr;
    std::vector<engine::Node*> copies_;
    std::vector<engine::Vec3> track_;
    engine::Sprite3D* templateNode_ = nullptr;
    QVAnimationCurve* scaleCurve_ = nullptr;
};
