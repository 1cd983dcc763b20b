#pragma once

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "objects/QVPObjectAsset.h"

class QVModelAssetPowerup;
class QVModelObjectAssetPowerup;
class QVModelSound;
class QVPAnimationObject;
class QVPScreenScene;
class QVSound;
namespace engine {
class LabelBMFont;
}

// A collectable. A character touching it collects it: it plays its start
// animation and sound, flies its reward labels, adds its coins and points to
// the scores and runs its kind's effect for its duration; then it undoes the
// effect, plays its end sound and removes itself once its labels have flown.
class QVPObjectAssetPowerup : public QVPObjectAsset {
public:
    static constexpr float kLabelFlightSeconds = 1.0f;
    static constexpr float kStrikePush = 30.0f;
    // The request that restarts the world from its checkpoint.
    static constexpr int kCheckpointRequest = 4;

    static QVPObjectAssetPowerup* create(const std::shared_ptr<QVModelObjectAssetPowerup>& model);
    ~QVPObjectAssetPowerup() override;

    // Its asset's "Powerup Type", such as "kPowerupCheckpoint"; empty without an asset.
    const std::string& powerupType() const;
    bool isActivated() const { return activated_; }
    // Each does nothing when the effect already runs, respectively does not run.
    void activate();
    void deactivate();

    void initPhysics(b2World* world, bool skipInert) override;
    void beginContact(QVPObject* other, b2Contact* contact, bool flag) override;
    void setState(int state) override;
    engine::Rect worldRect() const override;
    void wakeUp() override;
    bool occludesLight() const override;
    void setPhysicsActive(bool active) override;
    void update(float dt) override;
    void setVisible(bool visible) override;

    void onCharacterRemoved();
    void onStartAnimationFinished();

    QVPAnimationObject* idleNode() const { return idleNode_; }
    QVPAnimationObject* startNode() const { return startNode_; }
    engine::LabelBMFont* coinLabel() const { return coinFlight_.label; }
    engine::LabelBMFont* pointsLabel() const { return pointsFlight_.label; }
    QVPObjectAsset* character() const { return character_; }
    QVSound* startSound() const { return startSound_; }
    float remainingDuration() const { return remainingDuration_; }
    bool isTimed() const { return timed_; }

protected:
    explicit QVPObjectAssetPowerup(const std::shared_ptr<QVModelObjectAssetPowerup>& model);

private:
    // A reward label in flight.
    struct Flight {
        engine::LabelBMFont* label = nullptr;
        bool active = false;
        float time = 0.0f;
    };
    // What a kind does when collected and when its effect ends.
    struct Kind {
        const char* name;
        void (QVPObjectAssetPowerup::*apply)(QVPScreenScene* world);
        void (QVPObjectAssetPowerup::*undo)(QVPScreenScene* world);
    };
    static const Kind kKinds[];

    std::shared_ptr<QVModelObjectAssetPowerup> placed() const;
    std::shared_ptr<QVModelAssetPowerup> powerupAsset() const;
    const Kind* kind() const;
    engine::LabelBMFont* makeRewardLabel(int reward, bool shown);
    void startLabel(Flight& flight, int reward);
    void flyLabel(Flight& flight, float dt);
    void takeStartNodeOffCharacter();
    void followCharacter();
    void fillScreen();
    void showStartNode();

    void applyMagnet(QVPScreenScene* world);
    void undoMagnet(QVPScreenScene* world);
    void applyStrike(QVPScreenScene* world);
    void applyInvincibility(QVPScreenScene* world);
    void undoProtection(QVPScreenScene* world);
    void applyKillAllEnemies(QVPScreenScene* world);
    void applyCheckpoint(QVPScreenScene* world);
    void applyRestartCheckpoint(QVPScreenScene* world);
    void applyNextCheckpoint(QVPScreenScene* world);
    void applyGameplay(QVPScreenScene* world);
    void undoGameplay(QVPScreenScene* world);
    void applyEndGame(QVPScreenScene* world);

    QVPAnimationObject* idleNode_ = nullptr;
    QVPAnimationObject* startNode_ = nullptr;
    Flight coinFlight_;
    Flight pointsFlight_;
    bool characterConstraint_ = false;
    bool screenConstraint_ = false;
    bool nextCheckpointRequest_ = false;
    bool endGameRequest_ = false;
    float remainingDuration_ = 0.0f;
    bool timed_ = false;
    bool activated_ = false;
    bool gameplayApplied_ = false;
    QVPObjectAsset* character_ = nullptr;
    QVSound* startSound_ = nullptr;
    // This power-up's own visibility rectangle around its origin, taken once from its idle node.
    mutable engine::Rect rect_;
};
