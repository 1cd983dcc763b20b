/*
 * Runs a 3D world built from a scene model as an engine layer that is also a compound of scene
 * components and a script object. init resets the world's share of the score counters, then builds
 * physics, the entity tree, a default camera if the model has none, the scene path and the
 * components, and schedules the update. Each update advances everything by the fixed kStep in a
 * set order: pending registration, scene components, entities, purge, path, physics and contacts,
 * lights, image filtering and a periodic save. Between stages it records laps in the shared frame
 * statistics. When the world camera visits, the world runs its render passes, and each pass visits
 * the world again by the ordinary layer path because currentPass_ is set.
 */
#include "world3d/QVScreenScene3D.h"

#include <GL/glew.h>

#include <algorithm>
#include <functional>

#include "app/QVGraphicsUtils.h"
#include "app/QVPSettingsController.h"
#include "app/QVScoreRecord.h"
#include "app/QVServices.h"
#include "app/QVSound.h"
#include "base/debugLog.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/effects/QVModelComponentGraphicsSettings.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/components/entities/QVModelLightSun.h"
#include "engine/renderer/GLProgram.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/resources/assets/QVModelAssetActor.h"
#include "model/components/QVModelEntityAsset.h"
#include "objects/QVPObjectButton.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenUi.h"
#include "screens/QVPScreenUiController.h"
#include "script/QVScriptClasses.h"
#include "world3d/QVFrameStatistics.h"
#include "world3d/QVWorldScriptContext.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/entities/QVEntityCameraCc.h"
#include "world3d/entities/QVEntityGroundCc.h"
#include "world3d/entities/QVEntityLightSunCc.h"
#include "world3d/entities/QVEntityLinkerCc.h"
#include "world3d/path/QVLevelPathShapeCc.h"
#include "world3d/path/QVScenePath.h"
#include "world3d/render/QVForwardPass.h"
#include "world3d/render/QVShadowmapPass.h"
#include "world3d/physics/QVDiscreteDynamicsWorld.h"
#include "world3d/physics/QVPhysicsWorldParts.h"

namespace {

// World nodes carry USER1, the flag QVScene treats as the world camera's, so only that camera
// draws them.
constexpr unsigned short kWorldCameraMask = static_cast<unsigned short>(engine::CameraFlag::USER1);
// Sounds of the running world are registered under this owner.
constexpr std::int32_t kWorldSoundOwner = 1;

// Back to the checkpoint values, then the world's part of the global record
// goes and the world's own record starts from zero; both become the checkpoint.
template <class Counter>
void resetCounter(Counter& global, Counter& world) {
    // A counter without a checkpoint counts as 0.
    global.current = global.checkpoint ? global.checkpoint->current : 0;
    world.current = world.checkpoint ? world.checkpoint->current : 0;
    // Worked case: global checkpoint 100 and world checkpoint 30 give global 70 and world 0, and
    // both checkpoints then take those values. The clamp keeps a world count above the global one
    // from giving a negative total.
    global.current = std::max<decltype(global.current)>(0, global.current - world.current);
    world.current = 0;
    global.checkpointCounter().current = global.current;
    world.checkpointCounter().current = world.current;
}

}  // namespace

// Unlike QVScene::create, init is not run here and there is no null result.
QVScreenScene3D* QVScreenScene3D::create(const std::shared_ptr<QVModelScene>& model) {
    auto* world = new QVScreenScene3D(model);
    world->autorelease();
    return world;
}

void QVScreenScene3D::installWorldCreator() {
    QVPScreenUiController::setWorldCreator(
        [](const std::shared_ptr<QVModelScene>& scene) -> engine::Node* { return scene ? create(scene) : nullptr; });
}

QVScreenScene3D::QVScreenScene3D(std::shared_ptr<QVModelScene> model)
    : QVCompound(model, this), QVJsObject(worldScriptContext()), sceneModel_(std::move(model)) {
    createJsObject(QVScriptClassId::Scene, this);
    // The forward pass is always queued; a shadow pass added later goes in front of it.
    renderPasses_.push_back(std::make_unique<QVForwardPass>(this));
}

QVScreenScene3D::~QVScreenScene3D() {
    debugLog("Scene 3D dealloc");
    unscheduleUpdate();
    // Records not yet added still hold a reference, which is released here; added ones only have
    // this world as a listener.
    for (const QVPendingEntity& record : pendingEntities_) {
        if (record.alreadyAdded) record.entity->removeListeners(this);
        else record.entity->release();
    }
    pendingEntities_.clear();
    if (cameraEntity_) cameraEntity_->removeListeners(this);
    // The sun's listener was registered under the address of sunEntity_, not under this.
    if (sunEntity_) sunEntity_->removeListeners(&sunEntity_);
    // Physics goes before the children, because releasePhysicsWorld walks the child tree to detach
    // each node from it.
    releasePhysicsWorld();
    // The entities go while this world is still whole: a body losing a partner
    // signals through its compound, which asks the world whether it is paused.
    removeAllChildrenWithCleanup(false);
}

// Null before init and after releasePhysicsWorld.
QVDiscreteDynamicsWorld* QVScreenScene3D::getPhysicsWorld() const { return physics_ ? physics_->world() : nullptr; }

void QVScreenScene3D::releasePhysicsWorld() {
    if (!physics_) return;
    // A recursive lambda, calling itself through the std::function it captures by reference, walks
    // the subtree from this world depth-first. A node matching several kinds gets every matching
    // detach.
    const std::function<void(engine::Node*)> forget = [&forget](engine::Node* node) {
        if (auto* linker = dynamic_cast<QVEntityLinkerCc*>(node)) linker->releaseJoint();
        if (auto* asset = dynamic_cast<QVEntityAssetCc*>(node)) asset->setPhysicsWorld(nullptr);
        if (auto* ground = dynamic_cast<QVEntityGroundCc*>(node)) ground->leavePhysicsWorld();
        if (auto* shape = dynamic_cast<QVLevelPathShapeCc*>(node)) shape->leavePhysicsWorld();
        for (engine::Node* child : node->getChildren()) forget(child);
    };
    forget(this);
    // The physics world is destroyed only after every node has let go of it.
    physics_.reset();
}

// --- Initialisation ---

bool QVScreenScene3D::init() {
    if (!engine::Layer::init()) return false;
    // Navigation learns the world's name before anything is built.
    QVPNavigationController::getInstance()->setWorld3D(sceneModel_->name());
    resetScores();
    const engine::Color4F color = sceneModel_->backgroundColorAttribute()->value();
    // The model colour is in 0–255 and becomes 0–1 with opaque alpha, e.g. r 128 → 0.502.
    setBackgroundColor(engine::Color4F(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1.0f));
    speed_ = sceneModel_->speedAttribute()->value();
    // Cleared so that building can set them when it meets a camera or a sun, and so the
    // default-camera check below sees only this build.
    cameraEntity_ = nullptr;
    sunEntity_ = nullptr;
    createPhysicsWorld();
    // The model's whole entity subtree goes under this world in section 0.
    buildEntities(sceneModel_, this, 0);
    if (!cameraEntity_) createDefaultCamera();
    scenePath_ = QVScenePath::create(this, sceneModel_->levelSections());
    addChild(scenePath_);
    initComponents();
    // The path starts only after the scene components are initialised.
    scenePath_->start();
    scheduleUpdate();
    // Recursive, so every node built so far gets the world camera flag.
    setCameraMask(kWorldCameraMask, true);
    followUiPort();
    addCameraDepthSprite();
    startComponents();
    // The default cameras are hidden on the first update, where hideDefaultCameras looks up the
    // parent scene.
    firstUpdatePending_ = true;
    // A muted scene is built and stepped but not drawn.
    if (sceneModel_->getMuted()) setVisible(false);
    // Reports come once per second of stepped time, because advanceReportTimer is given kStep each
    // update.
    QVFrameStatistics::shared().reportInterval = 1.0f;
    return true;
}

// The controller holds this world before init, so the current record is this world's.
void QVScreenScene3D::resetScores() {
    QVScoreRecord& global = scoreRecord("");
    QVScoreRecord& world = currentScoreRecord();
    // When the current record is the global one, there is nothing to split off.
    if (&global == &world) return;
    resetCounter(global.distance, world.distance);
    resetCounter(global.points, world.points);
    resetCounter(global.coins, world.coins);
}

void QVScreenScene3D::createPhysicsWorld() {
    // Clears the state of one run before the physics world is made from the model's gravity, time
    // warp and sub-step values.
    groundEntity_ = nullptr;
    scenePath_ = nullptr;
    restartRequested_ = false;
    firstUpdatePending_ = false;
    physics_ = std::make_unique<QVPhysicsWorldParts>(sceneModel_->gravityAttribute()->value(),
                                                     sceneModel_->timeWarpAttribute()->value(),
                                                     sceneModel_->subStepsAttribute()->value());
}

void QVScreenScene3D::createDefaultCamera() {
    auto camera = QVModel::makeModel<QVModelCamera>("");
    // 2D looks straight on from 10 units back on z; 3D sits 6 up and 8 back, pitched down 30
    // degrees, with a perspective projection.
    if (sceneModel_->get2DMode()) {
        camera->setPosition(engine::Vec3(0.0f, 0.0f, 10.0f));
        camera->setRotation(engine::Vec3(0.0f, 0.0f, 0.0f));
    } else {
        camera->setPosition(engine::Vec3(0.0f, 6.0f, 8.0f));
        camera->setRotation(engine::Vec3(-30.0f, 0.0f, 0.0f));
        camera->setProjection("kPerspective");
    }
    camera->setScale(engine::Vec3(1.0f, 1.0f, 1.0f));
    camera->setOrthographicScale(1.0f);
    // Built with initial set, in section 0, like the model's own top-level entities.
    createEntity(camera, this, 0, true);
}

void QVScreenScene3D::followUiPort() {
    const QVBaseAttribute* port = sceneModel_->uiPort();
    // Only an output port whose first connection exists leads anywhere; the model owning that
    // attribute is navigated to as the UI screen.
    if (!port || port->connectionType() != QVBaseAttribute::kOutputPort) return;
    if (port->connectedAttributes().empty() || !port->connectedAttributes().front()) return;
    QVModel* screen = port->connectedAttributes().front()->owner();
    if (screen) QVPScreenUiController::getInstance()->navigateTo(screen->sharedPtr());
}

// A clear sprite in front of the camera, so that the world's camera always draws something.
void QVScreenScene3D::addCameraDepthSprite() {
    if (!cameraEntity_) return;
    engine::Sprite* sprite = engine::Sprite::createWithTexture(createDummyTexture());
    if (!sprite) return;
    // A child of the camera at -2 on z, so it stays in front of the camera; opacity 0 keeps it
    // unseen.
    sprite->setPosition3D(engine::Vec3(0.0f, 0.0f, -2.0f));
    sprite->setOpacity(0);
    sprite->setCameraMask(kWorldCameraMask, true);
    cameraEntity_->camera()->addChild(sprite);
}

// --- The step ---

void QVScreenScene3D::update(float) {
    // Runs once, on the first step after init.
    if (firstUpdatePending_) {
        firstUpdatePending_ = false;
        hideDefaultCameras();
    }
    if (restartRequested_) {
        // The new world replaces this one; nothing here steps again.
        unscheduleUpdate();
        QVPScreenUiController::getInstance()->navigateTo(sceneModel_);
        return;
    }
    // While paused nothing steps, not even the statistics; a restart still happens because its
    // check comes first.
    if (paused_) return;
    QVFrameStatistics& statistics = QVFrameStatistics::shared();
    statistics.startUpdate();
    // Registration comes first, so entities built since the last step take part in this one.
    registerPendingEntities();
    statistics.lap(statistics.currentUpdate, &QVUpdateTiming::parenting);
    // Scene components get kStep too, not the frame's dt.
    QVCompound::update(kStep);
    statistics.lap(statistics.currentUpdate, &QVUpdateTiming::sceneComponents);
    std::vector<QVEntityCc*> toPurge;
    // Removal waits until every entity has updated.
    updateEntities(toPurge);
    statistics.lap(statistics.currentUpdate, &QVUpdateTiming::entitiesUpdate);
    purge(std::move(toPurge));
    statistics.lap(statistics.currentUpdate, &QVUpdateTiming::purge);
    updatePath();
    statistics.lap(statistics.currentUpdate, &QVUpdateTiming::pathUpdate);
    stepPhysics();
    updateLights();
    takeImageFiltering();
    saveProgressNowAndThen();
    statistics.finishUpdate();
    // Advanced by kStep, not dt, matching the stepped time.
    statistics.advanceReportTimer(kStep);
}

// A player may stay in a world for a long time and then be killed: pausing,
// leaving and the game's end save, staying does not. The frame only brings the
// store up to date; the disk is written on the store's writer.
void QVScreenScene3D::saveProgressNowAndThen() {
    // Only steps that get this far count, so paused steps add nothing: 1800 counted steps of 1/60
    // s is 30 s of play.
    if (++stepsSinceProgressSave_ < kProgressSaveSteps) return;
    stepsSinceProgressSave_ = 0;
    QVPSettingsController::getInstance()->saveInBackground();
}

void QVScreenScene3D::hideDefaultCameras() {
    // A parent that is not a Scene is left alone; otherwise its DEFAULT cameras stop drawing,
    // leaving the world and UI cameras.
    engine::Scene* root = dynamic_cast<engine::Scene*>(getParent());
    if (!root) return;
    for (engine::Camera* camera : root->getCameras())
        if (camera->getCameraFlag() == engine::CameraFlag::DEFAULT) camera->setVisible(false);
}

void QVScreenScene3D::updateEntities(std::vector<QVEntityCc*>& toPurge) {
    // Rebuilt each step: a queued section stays queued only while it still has a visible entity.
    std::unordered_set<int> stillVisible;
    const engine::Camera* camera = worldCamera();
    // A copy, so changes to entities_ during an entity's update do not disturb the walk.
    const std::vector<QVEntityCc*> walk(entities_.begin(), entities_.end());
    for (QVEntityCc* entity : walk) {
        entity->update(kStep);
        // Outside the queued sections, only entities marked removed are collected.
        if (!purgedSections_.count(entity->sectionId())) {
            if (entity->isRemoved()) toPurge.push_back(entity);
            continue;
        }
        // Children placed on a level path, and parts of an asset, go with their owner.
        const engine::Node* parent = entity->getParent();
        if (parent && (parent->getTag() == kPlacementTag || dynamic_cast<const QVEntityAssetCc*>(parent))) continue;
        // In a queued section, a live entity in the camera's frustum keeps its section queued;
        // hidden or removed ones are collected. Example: section 3 queued with one entity on
        // screen and two off gives two collected, and section 3 stays queued.
        if (!entity->isRemoved() && entity->isInCameraFrustum(camera)) stillVisible.insert(entity->sectionId());
        else toPurge.push_back(entity);
    }
    // Sections left with nothing visible drop out of the queue.
    purgedSections_ = std::move(stillVisible);
}

// An entity with a purged ancestor goes with that ancestor.
void QVScreenScene3D::purge(std::vector<QVEntityCc*> toPurge) {
    // Example: with A and its child B both listed, B is dropped because its ancestor A is listed,
    // and only A is removed.
    const std::unordered_set<const engine::Node*> purged(toPurge.begin(), toPurge.end());
    std::erase_if(toPurge, [&purged](const QVEntityCc* entity) {
        for (const engine::Node* ancestor = entity->getParent(); ancestor; ancestor = ancestor->getParent())
            if (purged.count(ancestor)) return true;
        return false;
    });
    for (QVEntityCc* entity : toPurge) removeEntity(entity, true);
}

// The path follows the first character when it is a player's actor.
void QVScreenScene3D::updatePath() {
    if (!scenePath_) return;
    // Applies only while the path positions itself, and only when the first character's asset
    // model has the actor type.
    if (!characters_.empty() && scenePath_->isAutoPositionUpdate()) {
        auto model = modelCast<QVModelEntityAsset>(characters_.front()->getModel());
        const auto asset = model ? model->asset() : nullptr;
        if (asset && asset->typeId() == QVModelAssetActor::staticTypeId())
            scenePath_->setPathPosition(scenePath_->getDistanceOnPath(characters_.front(), true));
    }
    // The path updates every step, with or without characters.
    scenePath_->update(kStep);
}

void QVScreenScene3D::addLevel(const std::string& name, bool queued) {
    // Without a path the request is dropped.
    if (scenePath_) scenePath_->requestSection(name, queued);
}

void QVScreenScene3D::takeImageFiltering() {
    // Without a graphics settings component, the last value stays (true at start).
    if (auto settings = sceneModel_->firstChildOfClass<QVModelComponentGraphicsSettings>())
        imageFiltering_ = settings->imageFiltering();
    // The UI screen in front filters the world's meshes; it has no setting of its own.
    if (QVPScreenUi* ui = QVPScreenUiController::getInstance()->currentUi()) ui->setTextureSmoothing(imageFiltering_);
}

// Physics and collision are timed only in a world that has physics.
void QVScreenScene3D::stepPhysics() {
    if (!physics_) return;
    QVFrameStatistics& statistics = QVFrameStatistics::shared();
    // Always the fixed step, so physics advances 1/60 s per update however long the frame took.
    physics_->world()->step(kStep);
    statistics.lap(statistics.currentUpdate, &QVUpdateTiming::physics);
    // Contacts are dispatched after the step that produced them.
    dispatchContacts();
    statistics.lap(statistics.currentUpdate, &QVUpdateTiming::collision);
}

void QVScreenScene3D::dispatchContacts() {
    if (physics_) physics_->world()->dispatchContacts();
}

void QVScreenScene3D::updateLights() {
    // The sun's shadow camera is fitted to the world camera only when both exist and shadows are
    // on; the light lap is recorded only then.
    if (!sunEntity_ || !cameraEntity_ || !shadowsEnabled_) return;
    sunEntity_->updateShadowCamera(cameraEntity_);
    QVFrameStatistics& statistics = QVFrameStatistics::shared();
    statistics.lap(statistics.currentUpdate, &QVUpdateTiming::lightUpdate);
}

engine::Camera* QVScreenScene3D::worldCamera() const { return cameraEntity_ ? cameraEntity_->camera() : nullptr; }

bool QVScreenScene3D::runsPasses() const {
    // A world camera exists, no pass is running (otherwise this is a pass's own visit), and the
    // engine is visiting with the world camera.
    return cameraEntity_ && !currentPass_ && engine::Camera::getVisitingCamera() == worldCamera();
}

void QVScreenScene3D::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    if (runsPasses()) {
        runPasses(renderer, parentTransform, parentFlags);
        return;
    }
    // 2D-only rendering holds just for this visit, only in essential 2D mode, and is reset after
    // it so other nodes render normally.
    renderer->set2DOnly(sceneModel_->getEssentialMode() && sceneModel_->get2DMode());
    engine::Layer::visit(renderer, parentTransform, parentFlags);
    renderer->set2DOnly(false);
}

// Every pass begins, then every pass renders, then every pass ends; a pass's
// own visit of the world takes the ordinary way because currentPass_ is set.
void QVScreenScene3D::runPasses(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    // each skips the shadow pass while shadows are off, and sets currentPass_ before every step,
    // so a pass's visit of the world takes the ordinary path.
    const auto each = [this](const std::function<void(QVBaseRenderPass&)>& step) {
        for (const std::unique_ptr<QVBaseRenderPass>& pass : renderPasses_) {
            if (!shadowsEnabled_ && pass->getTypeId() == QVShadowmapPass::staticTypeId()) continue;
            currentPass_ = pass.get();
            step(*pass);
        }
    };
    QVFrameStatistics& statistics = QVFrameStatistics::shared();
    statistics.startVisit();
    // Every queued pass begins before any renders.
    each([renderer](QVBaseRenderPass& pass) { pass.begin(renderer); });
    each([&](QVBaseRenderPass& pass) {
        pass.render(renderer, transform, flags);
        // The lap after each pass is recorded under that pass's kind.
        if (pass.getTypeId() == QVShadowmapPass::staticTypeId()) statistics.lap(statistics.currentVisit, &QVVisitTiming::shadowmap);
        if (pass.getTypeId() == QVForwardPass::staticTypeId()) statistics.lap(statistics.currentVisit, &QVVisitTiming::forward);
    });
    each([renderer](QVBaseRenderPass& pass) { pass.end(renderer); });
    // Cleared after the last end, so the next world camera visit runs the passes again.
    currentPass_ = nullptr;
    statistics.finishVisit();
}

// The pass draws through the sun's light camera, which goes with the sun.
void QVScreenScene3D::dropShadowmapPass() {
    if (!shadowmapPass_) return;
    // Erasing the owning pointer destroys the pass; clearing shadowmapPass_ lets addShadowmapPass
    // make a new one.
    std::erase_if(renderPasses_, [this](const std::unique_ptr<QVBaseRenderPass>& pass) { return pass.get() == shadowmapPass_; });
    shadowmapPass_ = nullptr;
}

QVShadowmapPass* QVScreenScene3D::addShadowmapPass(engine::Camera* lightCamera, int width, int height) {
    if (shadowmapPass_) return shadowmapPass_;
    auto pass = std::make_unique<QVShadowmapPass>(lightCamera, width, height, this);
    shadowmapPass_ = pass.get();
    // At the front of the deque, its begin, render and end run before the forward pass's.
    renderPasses_.push_front(std::move(pass));
    return shadowmapPass_;
}

std::shared_ptr<const QVModelLightSun> QVScreenScene3D::sunModel() const {
    if (sunEntity_)
        if (auto model = std::dynamic_pointer_cast<const QVModelLightSun>(sunEntity_->getModel())) return model;
    // One default sun model, shared by every world and made on first use.
    static const std::shared_ptr<const QVModelLightSun> fresh = QVModel::makeModel<QVModelLightSun>("");
    return fresh;
}

// The bias takes the light camera's clip space (-1 to 1) to texture coordinates and depth (0 to 1).
engine::Mat4 QVScreenScene3D::shadowMatrix() const {
    // A sun entity gives its own matrix; the bias below serves only a shadow pass without a sun.
    if (sunEntity_) return sunEntity_->getShadowMatrix();
    const engine::Camera* light = shadowmapPass_ ? shadowmapPass_->getLightCamera() : nullptr;
    if (!light) return engine::Mat4::IDENTITY;
    engine::Mat4 bias;
    // A diagonal of 0.5 and 0.5 in the translation elements give 0.5·x + 0.5, so clip -1 → 0 and 1
    // → 1.
    bias.m[0] = bias.m[5] = bias.m[10] = 0.5f;
    bias.m[12] = bias.m[13] = bias.m[14] = 0.5f;
    return bias * light->getViewProjectionMatrix();
}

void QVScreenScene3D::bindFogColor(engine::GLProgram*, int location) const {
    // A negative location means the program lacks the uniform; fog takes the background colour,
    // already 0–1.
    if (location >= 0) glUniform4f(location, backgroundColor_.r, backgroundColor_.g, backgroundColor_.b, backgroundColor_.a);
}

void QVScreenScene3D::bindEyePosition(engine::GLProgram*, int location) const {
    if (location < 0) return;
    engine::Vec3 eye;
    // The eye is the translation of the inverse view matrix, or the origin without a camera
    // entity.
    if (cameraEntity_) eye = cameraEntity_->getViewMatrix().getInversed().getTranslation();
    glUniform3f(location, eye.x, eye.y, eye.z);
}

void QVScreenScene3D::bindLightMatrix(engine::GLProgram* program, int location) const {
    if (program && location >= 0) program->setUniformLocationWithMatrix4fv(location, shadowMatrix().m, 1);
}

// --- Operations ---

void QVScreenScene3D::setPaused(bool paused) {
    // Repeated calls with the same value do not pause or resume sounds again.
    if (paused == paused_) return;
    paused_ = paused;
    if (paused_) QVSound::pauseSounds(kWorldSoundOwner);
    else QVSound::resumeSounds(kWorldSoundOwner);
}

void QVScreenScene3D::setShadowsEnabled(bool enabled) {
    // Each listed asset entity gets the setting; runPasses and updateLights read the flag every
    // frame.
    for (QVEntityCc* entity : entities_)
        if (auto* asset = dynamic_cast<QVEntityAssetCc*>(entity)) asset->setShadowsEnabled(enabled);
    shadowsEnabled_ = enabled;
}

void QVScreenScene3D::setBackgroundColor(const engine::Color4F& color) {
    backgroundColor_ = color;
    // The engine's clear colour follows the world background, which is also the fog colour.
    engine::Director::getInstance()->setClearColor(color);
}

// The world's end is saved, as a 2D world's game over is.
void QVScreenScene3D::setGameOver(bool gameOver) {
    debugLog("GAME OVER from World3d");
    gameOver_ = gameOver;
    // The score is submitted on every call; settings are saved right away only for a game over.
    QVServices::getInstance()->submitScore();
    if (gameOver) QVPSettingsController::getInstance()->save();
}

void QVScreenScene3D::showUi(QVPScreenUi* screen) {
    engine::Node* root = getParent();
    if (!root || !screen) return;
    // An earlier UI under kUiTag goes with its camera first, so the root holds one such screen at
    // a time.
    if (auto* previous = dynamic_cast<QVPScreenUi*>(root->getChildByTag(kUiTag))) {
        if (previous->uiCamera()) root->removeChild(previous->uiCamera(), true);
        root->removeChild(previous, true);
    }
    screen->setGlobalZOrder(1.0f);
    if (screen->uiCamera()) root->addChild(screen->uiCamera());
    root->addChild(screen, screen->getLocalZOrder(), kUiTag);
    const QVModelScreen* model = screen->model().get();
    // While running, each shown screen's model is remembered. While paused, showing one of those
    // screens again unpauses and resumes the world's sounds directly, without setPaused.
    if (!paused_) {
        playScreens_.insert(model);
    } else if (playScreens_.count(model)) {
        paused_ = false;
        QVSound::resumeSounds(kWorldSoundOwner);
    }
}

void QVScreenScene3D::pushNavigation(const std::string& buttonName) {
    QVPScreenUi* screen = QVPScreenUiController::getInstance()->currentUi();
    if (!screen) return;
    // Plain buttons are searched before back buttons; the first match by model name is activated,
    // and the search ends there.
    for (const char* action : {"kNoAction", "kBackButton"}) {
        for (engine::MenuItem* item : screen->findButtons(action)) {
            auto* button = dynamic_cast<QVPObjectButton*>(item);
            if (!button || !button->model() || button->model()->name() != buttonName) continue;
            button->activate();
            return;
        }
    }
}
