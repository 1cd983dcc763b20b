#pragma once

#include <memory>

#include "objects/QVPObjectAsset.h"

// An entity proxy placed in a 2D world: an object on the unit side whose
// behaviour comes from its components. It never collides and never deals
// contact damage itself; units of destroy type 3 harm it.
class QVPObjectAssetUnitActor : public QVPObjectAsset {
public:
    static QVPObjectAssetUnitActor* create(const std::shared_ptr<QVModelObject>& model) {
        auto* actor = new QVPObjectAssetUnitActor(model);
        actor->autorelease();
        return actor;
    }

    void update(float dt) override {
        QVPObjectAsset::update(dt);
        afterUpdate();
    }

private:
    explicit QVPObjectAssetUnitActor(const std::shared_ptr<QVModelObject>& model) : QVPObjectAsset(model) {
        setTypeFlags(kUnit);
        setCollisionKind(0);
        setDestroyType(kDestroyNo);
    }
};
