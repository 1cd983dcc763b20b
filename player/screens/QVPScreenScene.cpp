#include "screens/QVPScreenScene.h"

#include <box2d/box2d.h>

#include <cfloat>

#include "app/QVGraphicsUtils.h"
#include "app/QVPSettingsController.h"
#include "base/debugLog.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Scene.h"
#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/objects/QVModelObjectBackground.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "model/resources/QVModelComponentHealth.h"
#include "model/resources/assets/QVBaseModelAssetCharacter.h"
#include "objects/QVPObjectAccelerometer.h"
#include "objects/QVPObjectAsset.h"
#include "objects/QVPObjectAssetMirror.h"
#include "objects/QVPObjectBackgroundLayer.h"
#include "objects/QVPWorldServices.h"
#include "screens/QVPContactListener.h"
#include "screens/QVPGameFieldCamera.h"
#include "screens/QVPGameplaySettings.h"
#include "screens/QVPInputController.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenUi.h"

namespace {

constexpr float kMinimumScale = 0.1f;

// The world that last reset the input controller: only it may empty the
// controller when it goes, since a world switch builds the next world first.
const QVPScreenScene*& worldThatLastReset() {
    static const QVPScreenScene* world = nullptr;
    return world;
}

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

}  // namespace

QVPScreenScene* QVPScreenScene::create() {
    auto* world = new QVPScreenScene();
    if (!world->init()) {
        delete world;
        return nullptr;
    }
    world->autorelease();
    return world;
}

engine::Scene* QVPScreenScene::createInScene() {
    engine::Scene* scene = engine::Scene::create();
    QVPScreenScene* world = create();
    if (!scene || !world) return nullptr;
    // The UI screen's camera joins the scene before the world, as over every screen.
    if (world->uiScreen_ && world->uiScreen_->uiCamera()) scene->addChild(world->uiScreen_->uiCamera());
    scene->addChild(world, 0, kScreenTag);
    return scene;
}

void QVPScreenScene::installWorldSceneCreator() {
    QVPNavigationController::setWorldSceneCreator([](bool resetScoresFromComponent) {
        engine::Scene* scene = createInScene();
        if (auto* world = scene ? dynamic_cast<QVPScreenScene*>(scene->getChildByTag(kScreenTag)) : nullptr;
            world && resetScoresFromComponent)
            world->resetScoresFromComponent();
        return scene;
    });
}

QVPScreenScene::QVPScreenScene() : QVPScreen(nullptr), lastDistance_(-FLT_MAX) {}

QVPScreenScene::~QVPScreenScene() {
    debugLog("QVPScreenScene - deallocated");
    unscheduleUpdate();
    if (QVPWorldServices::current().gameFieldCamera == camera_) QVPWorldServices::setCurrent({});
    if (worldThatLastReset() == this) {
        input_->reset();
        input_->clearLinkers();
        input_->clearUnits();
        worldThatLastReset() = nullptr;
    }
    tearDownObjects();
    delete physicsWorld_;
}

// The objects hold bodies and joints of the Box2D world: they go first,
// while it is whole. Left to the node tree they would go after it; one that
// something else still holds gives its body back now.
void QVPScreenScene::tearDownObjects() {
    clearCreationQueue();
    for (PendingObject& request : pendingObjects_) {
        request.object->release();
        if (request.exit) request.exit->release();
    }
    pendingObjects_.clear();
    mirrors_.clear();
    backgroundLayers_.clear();
    if (!camera_) return;
    // Each node with whether it outlives its removal (held elsewhere, or under one that is).
    std::vector<std::pair<engine::Node*, bool>> pending;
    for (engine::Node* child : camera_->getChildren()) pending.emplace_back(child, false);
    while (!pending.empty()) {
        auto [node, underSurvivor] = pending.back();
        pending.pop_back();
        const bool survives = underSurvivor || node->getReferenceCount() > 1;
        if (auto* asset = dynamic_cast<QVPObjectAsset*>(node); asset && survives) asset->leavePhysicsWorld();
        for (engine::Node* child : node->getChildren()) pending.emplace_back(child, survives);
    }
    camera_->removeAllChildrenWithCleanup(true);
}

QVPScreenScene* QVPScreenScene::running() {
    if (!QVPNavigationController::runningWorldName()) return nullptr;
    return dynamic_cast<QVPScreenScene*>(QVPNavigationController::getInstance()->currentScreenScene());
}

std::shared_ptr<QVModelScreenScene> QVPScreenScene::model() const {
    return modelCast<QVModelScreenScene>(QVPScreen::model());
}

// --- Construction ---

bool QVPScreenScene::init() {
    buildUiObjects(QVPNavigationController::getInstance()->worldName(), true);
    if (!QVPScreen::init()) return false;
    generalSettings_ = QVModelController::shared()->getFirstModel<QVModelGeneralSettings>();
    gameplay_ = QVPGameplaySettings::getInstance();
    if (QVPScreen::model()) gameplay_->applyWorldSettings(*QVPScreen::model());
    createPhysicsWorld();
    createCamera();
    createFlashOverlay();
    setKeypadEnabled(true);
    // The process-wide controller: the next world takes it over, so no world destroys it.
    input_ = QVPInputController::getInstance();
    input_->setEnabled(true);
    gameOverCountdown_ = QVBaseModelAssetCharacter::selectedCharacterGameOverDelay(
        QVPSettingsController::getInstance()->getSelectedCharacter());
    scheduleUpdate();
    setTouchEnabled(true);
    setTouchMode(engine::Touch::DispatchMode::ALL_AT_ONCE);
    bindButtonsByAction("kPauseButton", this, &QVPScreenScene::onPauseButton);
    bindButtonsByAction("kRestartButton", this, &QVPScreenScene::onRestartButton);
    if (auto world = model()) levelSections_ = world->levelSections();
    createBackgroundLayers();
    createUiScreen();
    installWorldServices();
    return true;
}

void QVPScreenScene::createPhysicsWorld() {
    const engine::Vec2 gravity = gameplay_->getGravity();
    physicsWorld_ = new b2World(b2Vec2(gravity.x, gravity.y));
    contactListener_ = std::make_unique<QVPContactListener>();
    physicsWorld_->SetContactListener(contactListener_.get());
}

void QVPScreenScene::createCamera() {
    const engine::Size window = windowSize();
    worldNode_ = engine::Node::create();
    camera_ = QVPGameFieldCamera::create();
    camera_->setScreenScene(this);
    camera_->setFrameFromModel(model());
    addChild(worldNode_);
    worldNode_->setPosition(window.width * 0.5f, window.height * 0.5f);
    engine::Node* holder = engine::Node::create();
    holder->setPosition(-window.width * 0.5f, -window.height * 0.5f);
    holder->addChild(camera_);
    worldNode_->addChild(holder);
}

void QVPScreenScene::createFlashOverlay() {
    const engine::Size window = windowSize();
    flashOverlay_ = createSolidColorSprite(engine::Size(window.width * 1.2f, window.height * 1.2f),
                                           engine::Color4B(255, 255, 255, 255));
    if (!flashOverlay_) return;
    flashOverlay_->setPosition(window.width * 0.5f, window.height * 0.5f);
    flashOverlay_->setOpacity(0);
    addChild(flashOverlay_);
}

// The navigation's current UI screen over the world. A world without one is
// steered by tilt alone: the accelerometer runs with no screen's model, and
// the world counts as having a character.
void QVPScreenScene::createUiScreen() {
    uiScreen_ = addUiScreen();
    if (uiScreen_) {
        shownUiNames_.insert(QVPNavigationController::getInstance()->currentUiKey());
        return;
    }
    QVPObjectAccelerometer::getInstance()->setModel(nullptr);
    QVPInputController::getInstance()->setNoCharacterYet(true);
}

// Its camera joins the world's scene, if any, as the first UI screen's does in createInScene.
QVPScreenUi* QVPScreenScene::addUiScreen() {
    if (QVPNavigationController::getInstance()->currentUiKey().empty()) return nullptr;
    QVPScreenUi* screen = QVPScreenUi::createForModel(nullptr);
    if (!screen->init()) return nullptr;
    screen->setLocalZOrder(kUiZOrder);
    screen->setGlobalZOrder(1.0f);
    if (engine::Node* scene = getParent(); scene && screen->uiCamera()) scene->addChild(screen->uiCamera());
    addChild(screen, kUiZOrder);
    return screen;
}

void QVPScreenScene::createBackgroundLayers() {
    auto world = model();
    if (!world) return;
    for (const auto& background : world->childrenOfKind<QVModelObjectBackground>()) {
        if (background->getHidden()) continue;
        if (QVAttributePoint* scale = background->scaleAttribute()) {
            engine::Vec2 value = scale->value();
            if (value.x <= 0.0f) value.x = kMinimumScale;
            if (value.y <= 0.0f) value.y = kMinimumScale;
            if (value != scale->value()) background->setScale(value);
        }
        QVPObjectBackgroundLayer* layer = QVPObjectBackgroundLayer::create(background);
        if (!layer) continue;
        const int depth = background->zDepthAttribute() ? background->zDepthAttribute()->value() : 0;
        camera_->addChild(layer, depth);
        backgroundLayers_.push_back(layer);
    }
}

void QVPScreenScene::installWorldServices() {
    QVPWorldServices services;
    services.gameFieldCamera = camera_;
    services.physicsWorld = physicsWorld_;
    services.nodeTransformInSpace = [this](QVPObject* object, engine::Node* space) {
        nodeTransformInSpace(object, space);
    };
    QVPWorldServices::setCurrent(std::move(services));
}

void QVPScreenScene::onEnter() {
    QVPScreen::onEnter();
    installWorldServices();
    worldThatLastReset() = this;
    resetWorld();
    if (const auto health = input_->getCharacterHealthModel()) health->setRemainingLives(health->getLives());
}

// --- Drawing ---

void QVPScreenScene::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    // Nodes keep the transform of their last pass, and a mirror's pass places
    // the world elsewhere: with mirrors every pass computes the transforms anew.
    const uint32_t flags = mirrors_.empty() ? parentFlags : parentFlags | engine::Node::FLAGS_TRANSFORM_DIRTY;
    QVPScreen::visit(renderer, parentTransform, flags);
    ++treeDrawCount_;
    // Mirrors capture the world drawn once more each, without the UI screen.
    for (std::size_t i = 0; i < mirrors_.size(); ++i) {
        auto* mirror = dynamic_cast<QVPObjectAssetMirror*>(mirrors_[i]);
        // A camera that does not show the mirror (the UI screen's) would only
        // capture an empty picture over the one the mirror shows.
        if (!mirror || !mirror->isVisitableByVisitingCamera()) continue;
        // Every pass queues the same nodes' commands again, and a command keeps
        // only its last transform: the pass before is drawn before this one queues.
        if (renderer && !renderer->hasOpenGroup()) renderer->render();
        const bool uiVisible = uiScreen_ && uiScreen_->isVisible();
        if (uiScreen_) uiScreen_->setVisible(false);
        // A mirror without a texture is skipped: drawn again, the world would only land on the screen twice.
        if (mirror->beginCapture()) {
            // Under the model-view matrix the mirror placed for its capture.
            const engine::Director* director = engine::Director::getInstance();
            QVPScreen::visit(renderer, director->getMatrix(engine::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), flags);
            ++treeDrawCount_;
            mirror->endCapture();
        }
        if (uiScreen_) uiScreen_->setVisible(uiVisible);
    }
}

// --- Forwarded to the UI screen ---

void QVPScreenScene::pressHilightButton() {
    if (uiScreen_) uiScreen_->pressHilightButton();
}

void QVPScreenScene::moveHighlight(int direction) {
    if (uiScreen_) uiScreen_->moveHighlight(direction);
}

bool QVPScreenScene::shouldShowBanner() { return uiScreen_ ? uiScreen_->shouldShowBanner() : QVPScreen::shouldShowBanner(); }

std::shared_ptr<QVModelScreen> QVPScreenScene::screenModelForName(const std::string& name) {
    return QVModelScreenScene::screenSceneForKey(name);
}

// --- Keys and touches ---

void QVPScreenScene::onKeyPressed(engine::KeyCode key, engine::Event*) { onKeyDown(static_cast<int>(key)); }

void QVPScreenScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    onKeyUp(static_cast<int>(key));
    if (key == engine::KeyCode::Escape || key == engine::KeyCode::ControllerBack) onKeyBack();
}

void QVPScreenScene::setTouchEnabled(bool enabled) {
    engine::Layer::setTouchEnabled(enabled);
    if (auto* layer = dynamic_cast<engine::Layer*>(getChildByTag(kTouchChildTag))) layer->setTouchEnabled(enabled);
}

// --- Services ---

void QVPScreenScene::flash(float seconds) {
    debugLog("[QVPScreenScene] - flash: %f", static_cast<double>(seconds));
    flashRemaining_ = flashDuration_ = seconds;
    if (seconds == 0.0f && flashOverlay_) flashOverlay_->setOpacity(0);
}

void QVPScreenScene::shake(float seconds) {
    debugLog("[QVPScreenScene] - shake: %f", static_cast<double>(seconds));
    shakeRemaining_ = seconds;
    if (seconds == 0.0f) setPosition(engine::Vec2::ZERO);
}

void QVPScreenScene::removeMirror(QVPObject* object) {
    if (object && object->typeFlags() == QVPObject::kMirror) std::erase(mirrors_, object);
}
