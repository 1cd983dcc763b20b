#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "screens/QVPScreen.h"

class b2Body;
class b2World;
class QVModelAssetPowerup;
class QVModelGeneralSettings;
class QVModelLevelSection;
class QVModelLinker;
class QVModelObject;
class QVModelObjectLabel;
class QVModelScreenScene;
class QVPContactListener;
class QVPGameFieldCamera;
class QVPGameplaySettings;
class QVPInputController;
class QVPObject;
class QVPObjectAsset;
class QVPObjectBackgroundLayer;
class QVPObjectText;
class QVPScreenUi;

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// The 2D game world: one screen layer that owns a Box2D world and the
// game-field camera under which every world object lives, the parallax
// background layers, the UI screen shown over the world, and the level
// sections it strings along the gameplay direction, creating their objects a
// few per frame. It steps physics once per frame, scrolls, deletes what left
// the field and hands contacts to the objects.
class QVPScreenScene : public QVPScreen {
public:
    static constexpr int kScreenTag = 0;
    static constexpr int kUiZOrder = 10000;
    // The child whose touches follow the world's.
    static constexpr int kTouchChildTag = 77;
    static constexpr float kFixedStep = 1.0f / 60.0f;
    static constexpr float kLagCap = 1.0f / 14.0f;
    static constexpr int kObjectsPerCall = 20;
    static constexpr int kCooldownRounds = 21;
    static constexpr float kMagnetRadius = 400.0f;
    static constexpr float kRestartCreationHorizon = 1400.0f;

    // One level section being turned into objects.
    struct SectionInCreation {
        engine::Vec2 offset;
        unsigned nextChild = 0;
        std::shared_ptr<QVModelLevelSection> section;
        // Every object and menu made for the section so far, retained.
        std::vector<engine::Node*> created;
    };

    // A new initialised world, autoreleased; none when the screen cannot be made.
    static QVPScreenScene* create();
    // An engine scene holding a new world tagged 0; none when the world cannot be made.
    static engine::Scene* createInScene();
    // Lets the navigation make 2D world scenes.
    static void installWorldSceneCreator();
    // The world the navigation shows; none without one, and no navigation is made to ask.
    static QVPScreenScene* running();

    ~QVPScreenScene() override;

    bool init() override;
    // Entering restarts the world and fills the first character's lives.
    void onEnter() override;
    // The frame: input, camera, one physics step and one fixed update of the objects.
    void update(float dt) override;
    // Draws the world once, then once more per mirror with the UI screen hidden.
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    void pressHilightButton() override;
    void moveHighlight(int direction) override;
    bool shouldShowBanner() override;
    std::shared_ptr<QVModelScreen> screenModelForName(const std::string& name) override;

    // The fixed update: objects, deletion, game speed, distance, sections, backgrounds, magnet.
    virtual void updateObjects(float step);
    // Ends a pause, shows the UI again and restarts its animations and music;
    // also the engine's resume of the node's callbacks and actions, which it always runs.
    void resume() override;
    // Keys reach the world with the engine key code; releasing Escape or the
    // controller's back also goes back.
    virtual void onKeyDown(int keyCode);
    virtual void onKeyUp(int keyCode);
    // Restarts while ending, pauses when the HUD has a pause button, else goes back one UI screen.
    virtual void onKeyBack();
    virtual void setTouchEnabled(bool enabled);
    void onKeyPressed(engine::KeyCode key, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // --- Pause, requests and the ending ---

    // Request bits: a restart that takes this run out of the scores and
    // clears the checkpoint, and one that goes back to the first UI screen.
    enum RequestBits { kRequestResetScores = 2, kRequestFirstUi = 4 };
    // One port to follow once the UI screen has closed.
    struct PortRequest {
        std::string port;
        QVPScreenScene* world = nullptr;
        bool pause = false;
        int kind = 0;
        bool resetScores = false;
    };

    // Follows the HUD's port named by the button's model, else "Pause", and pauses.
    void onPauseButton(engine::Ref* button);
    // The same by the button's model alone, which outlives the button a script may remove meanwhile.
    void pauseThrough(const std::shared_ptr<QVModelObjectButton>& button);
    // A full restart from the beginning: the checkpoint and this run's scores go.
    void onRestartButton(engine::Ref* button);
    void setPaused(bool paused);
    // Pauses or resumes the animation objects below the node, children first.
    static void setAnimationsPaused(engine::Node* node, bool pause);
    // Replaces the UI screen by one for the navigation's current UI key; a
    // key already shown over this world ends the pause.
    void refreshUiScreen();
    void onUiBack();
    // Carried out at the start of the next frame, after the UI screen's close animation.
    void requestAfterTransition(int request);
    void handleRequest(int bits);
    // A lost life with lives left asks for a restart; otherwise the game ends,
    // and the UI screen the world node's "Game Over" port leads to, when it has
    // one, takes the place of the HUD.
    void setEnding(bool ending);
    static void markPowerupsDying(engine::Node* node);
    void requestPortFollow(const std::string& port, bool pause, int kind, bool resetScores);
    void followPortRequest(const PortRequest& request);
    // Goes to the world behind the world node's port named like the button.
    void followModelPort(const std::shared_ptr<QVModelObjectButton>& button) override;
    void exitThroughEndPort();
    // Resets the counters the world's score component names.
    void resetScoresFromComponent();
    int pendingRequest() const { return request_; }

    // --- Restart and checkpoints ---

    // Clears the field and rebuilds the level from the destination section,
    // or the first one, then from the last checkpoint.
    void resetWorld();
    void saveCheckpoint(const engine::Vec2& position, std::int32_t sectionId);
    // The nearest checkpoint power-up ahead below the node (the camera when none) not yet running.
    QVPObjectAsset* findNearestCheckpointPowerup(engine::Node* node = nullptr);
    // The first collected power-up of the kind on the field other than the excluded object.
    QVPObjectAsset* findCollectedPowerup(const std::string& kind, const QVPObject* excluded) const;
    void activateNextCheckpoint();
    // Gives the power-up of the asset to the first character at once.
    void applyPowerupAsset(const std::shared_ptr<QVModelAssetPowerup>& asset, bool aboveCharacter) override;
    // Kills the awake, visible enemy units that die on collision.
    void destroyVisibleEnemies();

    // Sets state 7 on an object outside the field, unless it is exempt.
    void checkObjectOutOfField(QVPObject* object) const;

    // --- Level sections and the creation queue ---

    // Queues the section at the distance; answers its "Width", 0 for none.
    float addLevelSection(const std::shared_ptr<QVModelLevelSection>& section, float distance);
    // Queues the first level section and creates it completely.
    void start();
    std::shared_ptr<QVModelLevelSection> chooseNextLevelSection(float distance);
    std::vector<std::size_t> levelSectionCandidates(float distance, bool respectCooldown) const;
    void coolDownLevelSections();
    // Creates up to 20 objects of the first queued section; true when the
    // queue was empty or a section was completed.
    bool updateObjectCreationQueue();
    QVPObjectAsset* createObject(const std::shared_ptr<QVModelObject>& model, std::int32_t sectionId,
                                 const engine::Vec2& offset, bool destinationCharactersOnly);
    void createInitialCharacters(std::int32_t sectionId);

    // --- Re-creation ---

    // An object that passed a teleport, made again at the exit on the next frame.
    struct PendingObject {
        QVPObjectAsset* object = nullptr;  // retained
        float linearDamping = 0.0f;
        engine::Vec2 velocity;  // metres per second
        engine::Node* exit = nullptr;  // retained; its transform places the new object
        engine::Vec2 position;
        float rotation = 0.0f;
    };
    // Files a re-creation with the body's damping and velocity as they are now.
    void requestTeleport(QVPObjectAsset* object, engine::Node* exit, const engine::Vec2& position, float rotation);
    // The teleports on the field of exactly that group, in child order.
    std::vector<QVPObjectAsset*> teleportsInGroup(float groupId) const;
    // Re-creates every filed object with what linkers chained to it; outside the physics step.
    void processSpawnRequests();
    // A new object of the model on the field, placed in the parent's space when one is given.
    QVPObjectAsset* createObjectInParentSpace(const std::shared_ptr<QVModelObject>& model, engine::Node* parent,
                                              const engine::Vec2& position, float rotation);
    // Moves an object made in the source's space onto the field, keeping where it shows.
    void nodeTransformInSpace(QVPObject* object, engine::Node* source);
    const std::vector<PendingObject>& pendingObjects() const { return pendingObjects_; }

    // --- Services ---

    void flash(float seconds);
    void shake(float seconds);
    void setMagnetActive(bool active) { magnetActive_ = active; }
    bool isMagnetActive() const { return magnetActive_; }
    void removeMirror(QVPObject* object);

    b2World* getPhysicsWorld() const { return physicsWorld_; }
    QVPGameFieldCamera* gameFieldCamera() const { return camera_; }
    engine::Node* worldNode() const { return worldNode_; }
    bool isWorld() const override { return true; }
    QVPScreenUi* uiScreen() const override { return uiScreen_; }
    bool isPaused() const override { return paused_; }
    bool isEnding() const { return ending_; }
    std::shared_ptr<QVModelScreenScene> model() const;
    const std::vector<QVPObjectBackgroundLayer*>& backgroundLayers() const { return backgroundLayers_; }
    const std::vector<std::shared_ptr<QVModelLevelSection>>& levelSections() const { return levelSections_; }
    const std::vector<SectionInCreation>& creationQueue() const { return creationQueue_; }
    const std::vector<QVPObject*>& mirrors() const { return mirrors_; }
    const std::set<std::string>& shownUiNames() const { return shownUiNames_; }
    float lag() const { return lag_; }
    float lastDistance() const { return lastDistance_; }
    float createdDistance() const { return createdDistance_; }
    float creationHorizon() const { return creationHorizon_; }
    engine::Sprite* flashOverlay() const { return flashOverlay_; }
    float gameOverCountdown() const { return gameOverCountdown_; }
    float gameOverSlowdown() const { return gameOverSlowdown_; }
    void setGameOverSlowdown(float slowdown) { gameOverSlowdown_ = slowdown; }
    // How many times visit drew the world's tree since creation.
    int treeDrawCount() const { return treeDrawCount_; }

protected:
    QVPScreenScene();

private:
    // Where objects are deleted, in camera space, for one fixed step.
    struct FieldBoundary {
        engine::Vec2 corners[4];
        // Per tested edge, half the probe across an object of size 1 x 1.
        engine::Vec2 probe[3];
        bool tested[3] = {};
    };
    FieldBoundary fieldBoundary() const;
    void checkObjectOutOfField(QVPObject* object, const FieldBoundary& boundary) const;

    void createPhysicsWorld();
    void createCamera();
    void createFlashOverlay();
    void createUiScreen();
    // A UI screen for the navigation's current UI key over the world, or none.
    QVPScreenUi* addUiScreen();
    void pauseField();
    void resumeField();
    // A paused world takes no presses: its buttons and touch areas wait,
    // while the UI screen over it takes them.
    void takePresses(bool take);
    // Creates queued objects until no section is left in creation.
    void finishCreationQueue(const char* logLine);
    void clearCreationQueue();
    void removeFieldObjects();
    void restoreCheckpoint();
    void refillPowerups();
    void preRun();
    void createBackgroundLayers();
    void installWorldServices();

    void stepOnce(float dt);
    void playFlash(float dt);
    void playShake(float dt);
    void countDownToGameOver(float dt);
    void updateChildrenAndCollectRemoved(float step);
    void removeFromField(const std::vector<QVPObject*>& removed);
    void updateGameSpeed();
    void scoreDistance();
    void addSectionsAhead(const engine::Vec2& scroll);
    void scrollBackgrounds(const engine::Vec2& scroll, float step);
    void pullPowerups();

    static int zDepthOf(const QVModelObject& model);
    // A text of the label on the field, moved by the offset.
    QVPObjectText* addText(const std::shared_ptr<QVModelObjectLabel>& label, const engine::Vec2& offset);
    void createModelObject(SectionInCreation& entry, const std::shared_ptr<QVModelObject>& model);
    void completeSection(SectionInCreation& entry);
    void applyLinkers(const SectionInCreation& entry);
    // A text, a linear mover or a character part is attached to a; anything else gets a motor joint.
    void link(const QVModelLinker& linker, engine::Node* a, engine::Node* b, bool logMotor = true);
    void rebuildLinkedAssembly(QVPObjectAsset* copy, const QVPObjectAsset& original);
    void attach(engine::Node* a, engine::Node* b, bool isText);
    void createMotor(const QVModelLinker& linker, b2Body* a, b2Body* b, const engine::Vec2& anchorAt, bool logMotor);
    void tearDownObjects();

    QVPGameFieldCamera* camera_ = nullptr;
    std::shared_ptr<QVModelGeneralSettings> generalSettings_;
    QVPGameplaySettings* gameplay_ = nullptr;
    b2World* physicsWorld_ = nullptr;
    std::unique_ptr<QVPContactListener> contactListener_;
    std::vector<QVPObjectBackgroundLayer*> backgroundLayers_;
    QVPInputController* input_ = nullptr;
    std::vector<std::shared_ptr<QVModelLevelSection>> levelSections_;
    float createdDistance_ = 0.0f;
    float creationHorizon_ = 0.0f;
    QVPScreenUi* uiScreen_ = nullptr;
    bool paused_ = false;
    bool ending_ = false;
    bool magnetActive_ = false;
    int request_ = 0;
    bool pauseWish_ = false;
    bool lifeLossPending_ = false;
    float gameOverSlowdown_ = 0.0f;
    float gameOverCountdown_ = 0.0f;
    float shakeRemaining_ = 0.0f;
    float flashRemaining_ = 0.0f;
    float flashDuration_ = 0.0f;
    engine::Sprite* flashOverlay_ = nullptr;
    float lag_ = 0.0f;
    std::vector<SectionInCreation> creationQueue_;
    std::vector<PendingObject> pendingObjects_;
    std::vector<QVPObject*> mirrors_;
    // The objects a fixed update found removed; empty between updates.
    std::vector<QVPObject*> removed_;
    std::set<std::string> shownUiNames_;
    float lastDistance_;
    engine::Node* worldNode_ = nullptr;
    int treeDrawCount_ = 0;
};
