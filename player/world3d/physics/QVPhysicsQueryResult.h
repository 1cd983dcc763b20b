#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Vec3.h"

class QVComponentCollision;
class QVComponentPhysics3D;
class QVEntityCc;
class QVModelAsset;

// What a sphere or ray query found: rigid bodies and sensors, each with the
// hit point (rays) or (0, 0, 0) (spheres).
struct QVPhysicsQueryResult {
    std::vector<std::pair<QVComponentPhysics3D*, engine::Vec3>> bodies;
    std::vector<std::pair<QVComponentCollision*, engine::Vec3>> sensors;
};

// What a query may find: the bodies and sensors of one asset or of one entity,
// or the objects a collision mask and group admit.
struct QVPhysicsQueryFilter {
    static constexpr int kAssetMask = 8;

    static QVPhysicsQueryFilter ofAsset(std::shared_ptr<QVModelAsset> asset) { return {std::move(asset), nullptr, kAssetMask, 1}; }
    static QVPhysicsQueryFilter ofEntity(const QVEntityCc* entity) { return {nullptr, entity, -1, 1}; }
    static QVPhysicsQueryFilter ofMask(int mask, int group) { return {nullptr, nullptr, mask, group}; }

    std::shared_ptr<QVModelAsset> asset;
    const QVEntityCc* entity = nullptr;
    int mask = -1;
    int group = 1;
};
