#pragma once

#include <deque>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/math/Color4F.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Layer.h"
#include "model/QVTypeId.h"
#include "script/QVJsObject.h"
#include "world3d/QVCompound.h"
#include "world3d/QVPendingEntity.h"
#include "world3d/render/QVBaseRenderPass.h"

class QVEntityAssetCc;
class QVEntityCameraCc;
class QVEntityCc;
class QVEntityLightSunCc;
class QVModel;
class QVModelAsset;
class QVModelEntity;
class QVModelLightSun;
class QVModelScene;
class QVModelScreen;
class QVPScreenUi;
class QVDiscreteDynamicsWorld;
class QVPhysicsWorldParts;
class QVShadowmapPass;
class QVScenePath;
class QVEntityGroundCc;
class QVEntityLinkerCc;

namespace engine {
class Camera;
class GLProgram;
}

// A running 3D world: the screen of a scene model. It builds an entity per
// entity model, owns the scene's own components, and advances everything by
// one fixed step of 1/60 s a frame, whatever the frame took: registration of
// new entities, scene components, entities, purge, path, physics and lights.
// It pauses, restarts through navigation and shows UI screens over itself.
class QVScreenScene3D : public engine::Layer, public QVCompound, public QVJsObject {
public:
    // The step every update advances, whatever the frame took.
    static constexpr float kStep = 0.016666668f;
    // Steps of play between saves of changed progress while the world runs
    // (30 s): what a kill can lose.
    static constexpr int kProgressSaveSteps = 1800;
    // The tag of the UI screen shown over the world, in the root scene.
    static constexpr int kUiTag = 666;
    // The tag of the node that places a child of a level path along it.
    static constexpr int kPlacementTag = 456;

    // A new autoreleased world of the scene model; nothing is built before init.
    static QVScreenScene3D* create(const std::shared_ptr<QVModelScene>& model);
    ~QVScreenScene3D() override;
    // Lets the UI screen controller run scene models as worlds of this class.
    static void installWorldCreator();

    bool init() override;
    void update(float dt) override;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

    const std::shared_ptr<QVModelScene>& getModel() const { return sceneModel_; }
    QVEntityCameraCc* getCameraEntity() const { return cameraEntity_; }
    QVEntityLightSunCc* getSunEntity() const { return sunEntity_; }
    QVDiscreteDynamicsWorld* getPhysicsWorld() const;
    QVScenePath* getScenePath() const { return scenePath_; }
    QVEntityGroundCc* getGroundEntity() const { return groundEntity_; }
    bool isShadowsEnabled() const { return shadowsEnabled_; }
    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    bool isPaused() const { return paused_; }
    bool isGameOver() const { return gameOver_; }
    bool isImageFiltering() const { return imageFiltering_; }
    const engine::Color4F& backgroundColor() const { return backgroundColor_; }
    const std::list<QVEntityCc*>& entities() const { return entities_; }
    const std::vector<QVEntityAssetCc*>& characters() const { return characters_; }
    const std::vector<QVPendingEntity>& pendingEntities() const { return pendingEntities_; }
    const std::unordered_set<int>& purgedSections() const { return purgedSections_; }

    // Drawing: the passes in queue order, the one running, the shadow pass if any.
    const std::deque<std::unique_ptr<QVBaseRenderPass>>& renderPasses() const { return renderPasses_; }
    QVBaseRenderPass* currentPass() const { return currentPass_; }
    QVShadowmapPass* shadowmapPass() const { return shadowmapPass_; }
    // Puts a shadow pass drawing through the light camera in front of the others;
    // made once per world, so a second call returns the first pass.
    QVShadowmapPass* addShadowmapPass(engine::Camera* lightCamera, int width, int height);
    // The sun's model, or a fresh one's values for a world without a sun.
    std::shared_ptr<const QVModelLightSun> sunModel() const;
    // World to shadow-map coordinates through the shadow pass's light camera; the identity without one.
    engine::Mat4 shadowMatrix() const;
    // Uniform callbacks of the generic programs.
    void bindFogColor(engine::GLProgram* program, int location) const;
    void bindEyePosition(engine::GLProgram* program, int location) const;
    void bindLightMatrix(engine::GLProgram* program, int location) const;

    void requestRestart() { restartRequested_ = true; }
    // Sounds pause and resume only on a real change.
    void setPaused(bool paused);
    void setShadowsEnabled(bool enabled);
    void setBackgroundColor(const engine::Color4F& color);
    void setGameOver(bool gameOver);
    // Shows the UI screen over the world in place of the last one.
    void showUi(QVPScreenUi* screen);
    // Activates the current UI screen's button of that name: a plain one, else a back button.
    void pushNavigation(const std::string& buttonName);
    void queueSectionPurge(int sectionId) { purgedSections_.insert(sectionId); }
    // Adds the level section of that name to the path now, or queues it.
    void addLevel(const std::string& name, bool queued);

    // Building (the kinds of entity models, their subtrees and the pending registration).
    QVEntityCc* createEntity(const std::shared_ptr<QVModel>& model, engine::Node* parent, int sectionId, bool initial);
    void buildEntities(const std::shared_ptr<QVModel>& model, engine::Node* parent, int sectionId);
    QVEntityCc* spawnEntity(const std::shared_ptr<QVModelAsset>& asset, engine::Node* parent, bool global);
    QVEntityCc* spawnEntityByName(const std::string& name, engine::Node* parent, bool global);
    QVEntityCc* cloneEntity(QVEntityCc* entity, engine::Node* parent);
    // A linker without ends in the path's current section; scripts give it its ends.
    QVEntityLinkerCc* createLinker();
    std::vector<QVEntityCc*> findEntitiesByAssetName(const std::string& name) const;
    std::vector<std::pair<QVEntityAssetCc*, engine::Vec3>> rayTest(const engine::Vec3& from, const engine::Vec3& to) const;
    void removeEntity(engine::Node* node, bool detach);
    void registerPendingEntity(QVEntityCc* entity);
    void forgetPendingEntity(QVEntityCc* entity);
    static QVEntityCc* findPendingEntity(const std::shared_ptr<QVModel>& model,
                                         const std::vector<QVPendingEntity>& records);

private:
    explicit QVScreenScene3D(std::shared_ptr<QVModelScene> model);

    using Builder = QVEntityCc* (QVScreenScene3D::*)(const std::shared_ptr<QVModel>& model, engine::Node* parent,
                                                     int& sectionId, bool initial);
    // One row per entity-model class, compared exactly.
    struct EntityKind {
        QVTypeId (*modelType)();
        Builder build;
    };
    static const EntityKind kEntityKinds[];

    // init's steps.
    void resetScores();
    void createPhysicsWorld();
    // Entities outlive the world's physics: each forgets it before it goes.
    void releasePhysicsWorld();
    void createDefaultCamera();
    void followUiPort();
    void addCameraDepthSprite();

    // update's steps.
    void hideDefaultCameras();
    void registerPendingEntities();
    void updateEntities(std::vector<QVEntityCc*>& toPurge);
    void purge(std::vector<QVEntityCc*> toPurge);
    void takeImageFiltering();
    void updatePath();
    void stepPhysics();
    void saveProgressNowAndThen();
    void dispatchContacts();
    void updateLights();

    // The kinds.
    QVEntityCc* buildCamera(const std::shared_ptr<QVModel>& model, engine::Node* parent, int& sectionId, bool initial);
    QVEntityCc* buildSun(const std::shared_ptr<QVModel>& model, engine::Node* parent, int& sectionId, bool initial);
    QVEntityCc* buildPointLight(const std::shared_ptr<QVModel>& model, engine::Node* parent, int& sectionId, bool initial);
    QVEntityCc* buildSpotLight(const std::shared_ptr<QVModel>& model, engine::Node* parent, int& sectionId, bool initial);
    void dropShadowmapPass();
    QVEntityCc* buildAsset(const std::shared_ptr<QVModel>& model, engine::Node* parent, int& sectionId, bool initial);
    QVEntityCc* buildLabel(const std::shared_ptr<QVModel>& model, engine::Node* parent, int& sectionId, bool initial);
    QVEntityCc* buildLinker(const std::shared_ptr<QVModel>& model, engine::Node* parent, int& sectionId, bool initial);
    QVEntityCc* buildLevelPath(const std::shared_ptr<QVModel>& model, engine::Node* parent, int& sectionId,
                               bool initial);
    QVEntityCc* buildGround(const std::shared_ptr<QVModel>& model, engine::Node* parent, int& sectionId, bool initial);
    // Under a level path, a placement node (tag 456) on the path becomes the parent.
    engine::Node* placeUnderPath(QVEntityCc* entity, engine::Node* parent) const;
    // A linker of the batch gets the entities of its two end models found in the batch.
    void connectLinker(QVEntityLinkerCc* linker, const std::vector<QVPendingEntity>& batch);
    // What every kind but the singletons does with a new entity: section, depth, pending record, subtree.
    void placeNewEntity(QVEntityCc* entity, engine::Node* parent, int sectionId, bool initial);
    int spawnSectionId(const engine::Node* parent) const;
    void serveRecord(const QVPendingEntity& record);
    void listEntity(QVEntityCc* entity);
    // Forgets the camera, sun or ground entity once it leaves the world.
    void forgetSingleton(const QVEntityCc* entity);
    engine::Camera* worldCamera() const;
    // The world camera's visit runs the passes; every other visit is the ordinary one.
    bool runsPasses() const;
    void runPasses(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags);

    std::shared_ptr<QVModelScene> sceneModel_;
    std::unique_ptr<QVPhysicsWorldParts> physics_;
    QVEntityCameraCc* cameraEntity_ = nullptr;
    bool imageFiltering_ = true;
    std::vector<QVEntityAssetCc*> characters_;
    std::vector<QVPendingEntity> pendingEntities_;
    std::list<QVEntityCc*> entities_;
    std::unordered_set<int> purgedSections_;
    QVEntityLightSunCc* sunEntity_ = nullptr;
    QVEntityGroundCc* groundEntity_ = nullptr;
    QVScenePath* scenePath_ = nullptr;
    engine::Color4F backgroundColor_{0.0f, 0.0f, 0.0f, 0.0f};
    bool shadowsEnabled_ = true;
    float speed_ = 0.0f;
    bool gameOver_ = false;
    bool paused_ = false;
    bool restartRequested_ = false;
    bool firstUpdatePending_ = false;
    int stepsSinceProgressSave_ = 0;
    std::set<const QVModelScreen*> playScreens_;
    std::deque<std::unique_ptr<QVBaseRenderPass>> renderPasses_;
    QVBaseRenderPass* currentPass_ = nullptr;
    QVShadowmapPass* shadowmapPass_ = nullptr;
};
