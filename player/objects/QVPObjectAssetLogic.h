#pragma once

#include <memory>

#include "objects/QVPObjectAsset.h"

class QVModelObjectLogic;
class QVPObjectAssetUnit;

// An invisible trigger area: units of one chosen asset that touch it have
// their velocity, spin, position, rotation and scale changed by its modifiers.
class QVPObjectAssetLogic : public QVPObjectAsset {
public:
    static QVPObjectAssetLogic* create(const std::shared_ptr<QVModelObject>& model);

    void initPhysics(b2World* world, bool skipInert) override { initTriggerPhysics(world, skipInert); }
    void beginContact(QVPObject* other, b2Contact* contact, bool fromListener) override;

private:
    explicit QVPObjectAssetLogic(const std::shared_ptr<QVModelObject>& model);

    std::shared_ptr<QVModelObjectLogic> logicModel() const;
    void changeLinearVelocity(const QVModelObjectLogic& logic, QVPObjectAsset& unit) const;
    void changeAngularVelocity(const QVModelObjectLogic& logic, QVPObjectAsset& unit) const;
    void changePlacement(const QVModelObjectLogic& logic, QVPObjectAsset& unit) const;
};
