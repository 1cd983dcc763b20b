#pragma once

#include <memory>

#include "objects/QVPObjectAsset.h"

// A trigger zone that lets a number of characters pass: each character
// contact counts, and one beyond the model's "Passed Amount" removes that
// character. The count is never reset.
class QVPObjectAssetGatekeeper : public QVPObjectAsset {
public:
    static QVPObjectAssetGatekeeper* create(const std::shared_ptr<QVModelObject>& model);

    void initPhysics(b2World* world, bool skipInert) override { initTriggerPhysics(world, skipInert); }
    // Its own contact listeners are not run.
    void beginContact(QVPObject* other, b2Contact* contact, bool fromListener) override;

    int passes() const { return passes_; }

private:
    explicit QVPObjectAssetGatekeeper(const std::shared_ptr<QVModelObject>& model);

    int passes_ = 0;
};
