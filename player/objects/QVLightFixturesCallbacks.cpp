#include "objects/QVLightFixturesCallbacks.h"

#include "objects/QVPObject.h"

bool fixtureOccludesLight(b2Fixture* fixture) {
    uintptr_t owner = fixture->GetUserData().pointer;
    if (!owner) owner = fixture->GetBody()->GetUserData().pointer;
    const auto* object = reinterpret_cast<const QVPObject*>(owner);
    return object && object->occludesLight();
}

// The query always goes on: fixtures beyond the 80th are simply not kept.
bool QVLightFixturesQueryCallback::ReportFixture(b2Fixture* fixture) {
    if (count_ < kMaxFixtures && fixtureOccludesLight(fixture)) fixtures_[static_cast<size_t>(count_++)] = fixture;
    return true;
}

float QVLightFixturesRaycastCallback::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                                                    float fraction) {
    (void)normal;
    if (fixture->IsSensor() || !fixtureOccludesLight(fixture)) return -1.0f;
    hit_ = true;
    point_ = point;
    // Clipping the ray to this hit keeps only closer fixtures coming.
    return fraction;
}
