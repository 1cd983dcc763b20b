#pragma once

#include "objects/QVPObjectAsset.h"

// A teleport: objects entering it are re-created at another teleport of its
// group. Declared with the group the world looks teleports up by; the world
// effects issue builds the rest.
class QVPObjectAssetTeleport : public QVPObjectAsset {
public:
    float groupId() const { return groupId_; }

protected:
    explicit QVPObjectAssetTeleport(const std::shared_ptr<QVModelObject>& model) : QVPObjectAsset(model) {
        setTypeFlags(kTeleport);
    }
    void setGroupId(float id) { groupId_ = id; }

private:
    float groupId_ = 0.0f;
};
