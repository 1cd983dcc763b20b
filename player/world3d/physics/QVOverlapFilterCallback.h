#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

// The world's broad-phase pair filter: groups and masks first, then the rules
// for bodies and sensors aimed at one asset or at the level path (mask bit 8).
class QVOverlapFilterCallback : public btOverlapFilterCallback {
public:
    static constexpr int kAimedBit = 8;

    ~QVOverlapFilterCallback() override = default;
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};
