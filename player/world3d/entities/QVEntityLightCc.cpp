/*
 * Keeps every live light node in one registry and picks the lights for each 3D sprite. create
 * registers a node before initialising it, and the destructor removes it, so the list and the set
 * of live nodes stay matched. update turns localDirection into worldDirection, using the node's
 * own rotation alone for a directional light. For point and spot lights the parents' rotations are
 * added in. selectLightsForSprite filters the registry and sorts it, ordered by kind and then
 * distance.
 */
#include "world3d/entities/QVEntityLightCc.h"

#include <algorithm>

#include "engine/3d/Sprite3D.h"

std::vector<QVEntityLightCc*>& QVEntityLightCc::lightList() {
    // Never destroyed: lights still waiting in the autorelease pool are freed
    // at exit after function statics, and each one takes itself off the list.
    static auto* list = new std::vector<QVEntityLightCc*>;
    return *list;
}

QVEntityLightCc* QVEntityLightCc::create(int kind) {
    auto* light = new QVEntityLightCc(kind);
    // The node is registered before init, so when init fails, delete runs the destructor, which
    // erases it again.
    lightList().push_back(light);
    if (!light->init()) {
        delete light;
        return nullptr;
    }
    light->autorelease();
    return light;
}

QVEntityLightCc::~QVEntityLightCc() {
    std::vector<QVEntityLightCc*>& list = lightList();
    // Only the first match is erased, and create adds each node once.
    if (auto it = std::find(list.begin(), list.end(), this); it != list.end()) list.erase(it);
}

// A directional light turns with its own rotation only: the sun's parents never aim it.
void QVEntityLightCc::update(float dt) {
    engine::Node::update(dt);
    engine::Quaternion rotation = getRotationQuat();
    if (kind != kDirectional)
        for (const engine::Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent())
            rotation = ancestor->getRotationQuat() * rotation;
    // The direction is normalised again after rotating. With an identity rotation, a local
    // direction of (0,0,-1) stays (0,0,-1).
    engine::Vec3 direction = rotation.getNormalized() * localDirection;
    direction.normalize();
    worldDirection = direction;
}

std::vector<QVEntityLightCc*> selectLightsForSprite(const engine::Sprite3D* sprite) {
    struct Candidate {
        QVEntityLightCc* light;
        float distance;
    };
    std::vector<Candidate> taken;
    // Distances are measured between world positions of the sprite and each light.
    const engine::Vec3 at = sprite->getNodeToWorldTransform().getTranslation();
    for (QVEntityLightCc* light : QVEntityLightCc::lights()) {
        if (light->getScene() != sprite->getScene() || !light->isVisible()) continue;
        if (!(light->lightFlags & sprite->getLightMask())) continue;
        taken.push_back({light, at.distance(light->getNodeToWorldTransform().getTranslation())});
    }
    // Directional lights sort before the others and compare equal among themselves, so a stable
    // sort keeps them in creation order. Other lights go nearest first, and equal distances keep
    // creation order.
    std::stable_sort(taken.begin(), taken.end(), [](const Candidate& a, const Candidate& b) {
        const bool aDirectional = a.light->kind == QVEntityLightCc::kDirectional;
        const bool bDirectional = b.light->kind == QVEntityLightCc::kDirectional;
        if (aDirectional != bDirectional) return aDirectional;
        return !aDirectional && a.distance < b.distance;
    });
    // The cut comes after sorting, so directional lights take slots first. With 2 directional and
    // 9 point lights, the sprite gets both directional lights and the 5 nearest point lights.
    if (taken.size() > QVEntityLightCc::kMaxLightsPerSprite) taken.resize(QVEntityLightCc::kMaxLightsPerSprite);
    std::vector<QVEntityLightCc*> chosen;
    for (const Candidate& candidate : taken) chosen.push_back(candidate.light);
    return chosen;
}
