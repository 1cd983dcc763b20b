#pragma once

#include <box2d/box2d.h>

class QVPObject;

// The closest fixture under a character's ground ray that can carry it:
// sensors, fixtures of no object, the character itself and objects that
// die on contact (destroy types 1 and 3) are looked through.
class QVPObjectAssetCharacterRaycastCallback : public b2RayCastCallback {
public:
    explicit QVPObjectAssetCharacterRaycastCallback(const QVPObject* character) : character_(character) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

    QVPObject* hit() const { return hit_; }

private:
    const QVPObject* character_;
    QVPObject* hit_ = nullptr;
};
