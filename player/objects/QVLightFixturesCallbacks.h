#pragma once

#include <box2d/box2d.h>

#include <array>

// The 2D light's questions to the physics world: which fixtures of objects
// that occlude light lie in a box (at most 80 kept), and the closest such
// fixture along a ray (sensors never cast shadows).
class QVLightFixturesQueryCallback : public b2QueryCallback {
public:
    static constexpr int kMaxFixtures = 80;

    bool ReportFixture(b2Fixture* fixture) override;

    int count() const { return count_; }
    b2Fixture* fixture(int index) const { return fixtures_[static_cast<size_t>(index)]; }
    void clear() { count_ = 0; }

private:
    std::array<b2Fixture*, kMaxFixtures> fixtures_{};
    int count_ = 0;
};

class QVLightFixturesRaycastCallback : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

    bool hit() const { return hit_; }
    const b2Vec2& point() const { return point_; }
    void clear() { hit_ = false; }

private:
    bool hit_ = false;
    b2Vec2 point_{0.0f, 0.0f};
};

// Whether the fixture belongs to an object that casts shadows.
bool fixtureOccludesLight(b2Fixture* fixture);
