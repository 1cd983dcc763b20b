#pragma once

#include <memory>

#include "objects/QVPObjectAsset.h"

class QVModelObjectTeleport;

// A trigger zone: a character entering it is made again at every other
// teleport of its group within the search radius (the world re-creates it
// there from its model). The exits' physics go off so the copies do not
// bounce straight back.
class QVPObjectAssetTeleport : public QVPObjectAsset {
public:
    static QVPObjectAssetTeleport* create(const std::shared_ptr<QVModelObject>& model);
    ~QVPObjectAssetTeleport() override;

    float groupId() const { return groupId_; }
    // The character being sent, or none.
    QVPObjectAsset* character() const { return character_; }

    // Looks for exits again while a character is remembered; nothing else runs.
    void update(float dt) override;
    void setState(int state) override;
    void initPhysics(b2World* world, bool skipInert) override { initTriggerPhysics(world, skipInert); }
    void beginContact(QVPObject* other, b2Contact* contact, bool fromListener) override;

protected:
    explicit QVPObjectAssetTeleport(const std::shared_ptr<QVModelObject>& model);
    void setGroupId(float id) { groupId_ = id; }

private:
    std::shared_ptr<QVModelObjectTeleport> teleportModel() const;
    void remember(QVPObjectAsset* character);
    void forgetCharacter();
    void onCharacterRemoved();
    // Files a request at every exit in range; true when one was filed.
    bool sendToExits();

    float groupId_ = 0.0f;
    QVPObjectAsset* character_ = nullptr;
};
