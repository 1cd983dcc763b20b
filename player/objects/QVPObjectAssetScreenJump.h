#pragma once

#include <memory>
#include <string>

#include "objects/QVPObjectAsset.h"

// A trigger zone that, when a live character touches it, makes the running
// world follow the navigation port named after the object, then becomes
// idle again so that it can fire again.
class QVPObjectAssetScreenJump : public QVPObjectAsset {
public:
    static QVPObjectAssetScreenJump* create(const std::shared_ptr<QVModelObject>& model);

    // The world switch a "Function" text asks for: 0 keeps the checkpoint run going.
    static int worldSwitchKind(const std::string& function);

    void initPhysics(b2World* world, bool skipInert) override { initTriggerPhysics(world, skipInert); }
    void beginContact(QVPObject* other, b2Contact* contact, bool fromListener) override;
    void setState(int state) override;

private:
    explicit QVPObjectAssetScreenJump(const std::shared_ptr<QVModelObject>& model);
};
