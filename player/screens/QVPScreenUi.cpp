/*
 * Builds and runs one UI screen. `init` first makes the screen's own camera entity and sun and
 * lets the screen base build the navigation's current UI objects. It then binds buttons found by
 * their Action to member handlers, custom platform actions, input-controller actions and the
 * fullscreen toggles. Handlers that leave the screen return early while it is closing and defer
 * their work to `runAfterOutAnimation`; that work then goes to the controller's navigation, the
 * running 3D world or the navigation's 2D world. Each frame, `update` refreshes the game-services
 * button, drops removed asset entities and, on a loading screen, asks the application delegate to
 * finish loading. The character section picks a random affordable locked character, pays for it in
 * coins and saves the unlock and selection.
 */
#include "screens/QVPScreenUi.h"

#include <algorithm>

#include "app/QVCoinPayment.h"
#include "app/QVGraphicsUtils.h"
#include "app/QVPAppDelegate.h"
#include "app/QVPSettingsController.h"
#include "base/QVRandom.h"
#include "app/QVScoreRecord.h"
#include "app/QVServices.h"
#include "base/debugLog.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"
#include "base/QVNumericConversion.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/components/entities/QVModelLightSun.h"
#include "model/objects/screens/QVModelScreen.h"
#include "objects/QVPScriptContext.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/objects/QVModelObjectEntityProxy.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/assets/QVModelAssetUnitActor.h"
#include "model/resources/assets/QVModelAssetUnitActorUi.h"
#include "objects/QVPObjectAccelerometer.h"
#include "objects/QVPObjectButton.h"
#include "objects/QVPObjectButtonSwitch.h"
#include "objects/QVPObjectCharacterSelector.h"
#include "screens/QVPEntityProxyObject.h"
#include "screens/QVPInputController.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenScene.h"
#include "screens/QVPScreenUiController.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/QVUiCameraProjection.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/entities/QVEntityCameraCc.h"
#include "world3d/entities/QVEntityLightSunCc.h"

namespace {

// The screen and the nodes it adds get this mask, and the UI camera gets the matching USER2 flag,
// so that camera draws them.
constexpr unsigned short kUiCameraMask = static_cast<unsigned short>(engine::CameraFlag::USER2);
constexpr int8_t kUiCameraDepth = 100;
// UI screens light their 3D objects with this flag alone.
constexpr unsigned int kUiLightFlag = 2;
// A screen with this key starts no background music in `init`.
constexpr const char* kStartScreenKey = "QVPScreenStart";
// The image that `addBackdrop` puts behind a loading screen.
constexpr const char* kBackdropImage = "Default.png";

// The buttons every UI screen binds by their "Action"; a missing handler binds no operation.
struct StandardButton {
    // The Action name that `bindButtonsByAction` matches.
    const char* action;
    // The member handler that is bound to this screen; a null handler binds an empty callback.
    void (QVPScreenUi::*handler)(engine::Ref*);
};

// The first general-settings model, or none; `confirmReset` then falls back to an empty reset
// text.
std::shared_ptr<QVModelGeneralSettings> generalSettings() {
    return QVModelController::shared()->getFirstModel<QVModelGeneralSettings>();
}

QVPSettingsController* settings() { return QVPSettingsController::getInstance(); }

// The controller's current 3D node, but only when it is a `QVScreenScene3D`; the handlers read
// null as no 3D world in front.
QVScreenScene3D* runningWorld() {
    return dynamic_cast<QVScreenScene3D*>(QVPScreenUiController::getInstance()->current3D());
}

// The navigation's current screen scene when it is a `QVPScreenScene`; otherwise null, meaning no
// 2D world.
QVPScreenScene* currentWorld2D() {
    return dynamic_cast<QVPScreenScene*>(QVPNavigationController::getInstance()->currentScreenScene());
}

// The first registered asset of exactly class T bearing the name.
template <class T>
std::shared_ptr<QVModelAsset> namedAsset(const std::string& name) {
    for (const auto& asset : QVModelController::shared()->getModels<T>())
        if (asset->name() == name) return asset;
    return nullptr;
}

// The global record's coins total is the player's wallet.
bool canAfford(const QVModelAssetCharacter& character) { return canPayWithCoins(character.getPrice()); }

}  // namespace

// Does not call `init`; the controller retains the screen, then calls `init` and attaches it.
QVPScreenUi* QVPScreenUi::createForModel(std::shared_ptr<QVModelScreen> model) {
    auto* screen = new QVPScreenUi(std::move(model));
    screen->autorelease();
    return screen;
}

// With no scene, the short-circuit skips `init` and the screen is deleted. A failed `init` deletes
// the screen before it is ever autoreleased.
engine::Scene* QVPScreenUi::create(bool loadingScreen) {
    engine::Scene* scene = engine::Scene::create();
    auto* screen = new QVPScreenUi(nullptr);
    if (!scene || !screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    // Set after `init`, and only a true value adds the backdrop.
    screen->setLoadingScreen(loadingScreen);
    screen->setTag(0);
    scene->addChild(screen);
    return scene;
}

QVPScreenUi::QVPScreenUi(std::shared_ptr<QVModelScreen> model)
    : QVPScreen(std::move(model)), QVJsObject(applicationScriptContext()) {
    createJsObject(QVScriptClassId::Ui, this);
}

QVPScreenUi::~QVPScreenUi() {
    unscheduleUpdate();
    // Balances the retain done in `createUiCamera`; the holder is not a child of the screen.
    if (uiCameraHolder_) uiCameraHolder_->release();
}

// The camera and sun come first. Buttons are looked up only after `buildUiObjects` and the base
// `init` have built the objects.
bool QVPScreenUi::init() {
    // Tilt steers only while the current screen has an accelerometer model.
    QVPObjectAccelerometer::getInstance()->setModel(nullptr);
    createUiCamera();
    createUiSun();
    // A screen made without a model shows the navigation's current UI screen.
    buildUiObjects(QVPNavigationController::getInstance()->currentUiKey(), true);
    // A failed base `init` returns with the camera and sun already made; the destructor still
    // releases the camera holder.
    if (!QVPScreen::init()) return false;
    addDepthSprite();
    scheduleUpdate();
    bindStandardButtons();
    bindCustomButtons();
    bindActionButtons();
    bindFullscreenButtons();
    // Kept so that `update` can show it only while game services are available.
    gameServicesButton_ = findButton("kGameServices");
    const std::string key = model() ? model()->getKey() : std::string();
    // A model-less screen has an empty key and stays silent, as does the start screen.
    if (!key.empty() && key != kStartScreenKey) playBackgroundMusic();
    // The unlock button is bound and then refreshed, so from the start it shows only when some
    // locked character is affordable.
    if (QVPObjectButton* unlock = findButton("kUnlockCharacter")) {
        unlock->setTarget(this, &QVPScreenUi::unlockRandomCharacter);
        refreshUnlockCharacterButton();
    }
    if (QVServices::getInstance()->wantsInitialHighlight()) hilightDefaultButton();
    // Every successful `init` re-enables input, undoing an earlier `setInteractive(false)`.
    QVPInputController::getInstance()->setEnabled(true);
    return true;
}

// A camera entity whose orthographic camera of flag 4 keeps the design area
// centred in the window; the root scene takes it in before the screen.
void QVPScreenUi::createUiCamera() {
    // An unnamed camera model at the origin and unrotated; the projection, not the entity's
    // transform, places the design area.
    auto model = QVModel::makeModel<QVModelCamera>("");
    model->setPosition(engine::Vec3(0.0f, 0.0f, 0.0f));
    model->setRotation(engine::Vec3(0.0f, 0.0f, 0.0f));
    QVEntityCameraCc* entity = QVEntityCameraCc::create(model, nullptr);
    // Retained because `runUiInNewScene` adds it to the root scene rather than to this screen.
    entity->retain();
    uiCameraHolder_ = entity;
    camera_ = entity->camera();
    // Fits the game design size into the window size read at this moment.
    QVUiCameraProjection::apply(*camera_, engine::Director::getInstance()->getWinSize(),
                                QVUiCameraProjection::gameDesignSize());
    camera_->setCameraFlag(engine::CameraFlag::USER2);
    camera_->setDepth(kUiCameraDepth);
    // Recursive, so every child already present takes the UI mask; nodes added later copy
    // `getCameraMask()` themselves.
    setCameraMask(kUiCameraMask, true);
}

void QVPScreenUi::createUiSun() {
    auto model = QVModel::makeModel<QVModelLightSun>("Sun");
    model->setPosition(engine::Vec3(0.0f, 10.0f, 0.0f));
    // Sits above the origin and is tilted down by 62 degrees about x.
    model->setRotation(engine::Vec3(-62.0f, 0.0f, 0.0f));
    uiSun_ = QVEntityLightSunCc::create(model, nullptr);
    uiSun_->setLightFlags(kUiLightFlag);
    // No world registers it: its light would keep pointing along z.
    uiSun_->initComponents();
    addChild(uiSun_);
}

// An invisible sprite behind everything, so that the screen's pass always draws at some depth.
void QVPScreenUi::addDepthSprite() {
    // Without a texture, no sprite is added.
    engine::Sprite* sprite = engine::Sprite::createWithTexture(createDummyTexture());
    if (!sprite) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Centred in the window at z = -10, behind objects placed at z 0.
    sprite->setPosition3D(engine::Vec3(window.width / 2.0f, window.height / 2.0f, -10.0f));
    // Opacity 0 keeps it unseen while it still goes through the UI camera's pass.
    sprite->setOpacity(0);
    sprite->setCameraMask(kUiCameraMask, true);
    addChild(sprite);
}

void QVPScreenUi::bindStandardButtons() {
    // Static, so the table is built once; the member pointers let one loop bind each action to
    // this screen.
    static const StandardButton kButtons[] = {
        {"kPauseButton", &QVPScreenUi::pauseButton},
        {"kRestartButton", &QVPScreenUi::restartWorld},
        {"kRestartCheckpointButton", &QVPScreenUi::restartFromCheckpoint},
        {"kBackButton", &QVPScreenUi::backButton},
        {"kBackToButton", nullptr},
        {"kResetButton", &QVPScreenUi::confirmReset},
        {"kReviewButton", &QVPScreenUi::showGameServices},
        {"kShareButton", &QVPScreenUi::shareButtonActivated},
        {"kExitButton", &QVPScreenUi::exitButtonActivated},
    };
    for (const StandardButton& button : kButtons) {
        // `kBackToButton` has no handler, so its buttons get an empty callback.
        if (button.handler) bindButtonsByAction(button.action, this, button.handler);
        else bindButtonsByAction(button.action, engine::MenuItem::Callback());
    }
}

// The platform says which custom actions it has; a button of another is hidden.
void QVPScreenUi::bindCustomButtons() {
    for (engine::MenuItem* item : findButtons("kCustom")) {
        auto* button = static_cast<QVPObjectButton*>(item);
        // Availability is asked for by the button model's name, so that name is the custom
        // action's identifier.
        if (QVServices::getInstance()->isCustomButtonAvailable(button->model()->name()))
            button->setTarget(this, &QVPScreenUi::customButtonActivated);
        else
            button->setVisible(false);
    }
}

void QVPScreenUi::bindActionButtons() {
    for (engine::MenuItem* item : findButtons("kInputControllerActionButton")) {
        auto* button = static_cast<QVPObjectButton*>(item);
        debugLog("---------- register button with ID: %d", static_cast<int>(button->model()->id()));
        // Press and release go to the input controller as action events, carrying the button that
        // raised them.
        button->setPressHandlers(
            [](QVPObjectButton* pressed) {
                QVPInputController::getInstance()->pressAction(QVPInputController::kActionButtonPress, pressed);
            },
            [](QVPObjectButton* released) {
                QVPInputController::getInstance()->releaseAction(QVPInputController::kActionButtonRelease, released);
            });
    }
}

// Only the button that leads to the other mode shows.
void QVPScreenUi::bindFullscreenButtons() {
    const bool fullscreen = settings()->isFullscreen();
    fullscreenButton_ = findButton("kFullscreen");
    if (fullscreenButton_) {
        fullscreenButton_->setTarget(this, &QVPScreenUi::switchToFullscreen);
        fullscreenButton_->setVisible(!fullscreen);
    }
    windowedButton_ = findButton("kWindowed");
    if (windowedButton_) {
        windowedButton_->setTarget(this, &QVPScreenUi::switchToWindowed);
        windowedButton_->setVisible(fullscreen);
    }
}

// --- Frame ---

void QVPScreenUi::update(float dt) {
    QVPScreen::update(dt);
    // Availability is polled every frame, so the button follows changes while the screen shows.
    if (gameServicesButton_) gameServicesButton_->setVisible(QVServices::getInstance()->isGameServicesAvailable());
    // Asset entities flagged as removed during the frame leave the object map here.
    dropRemovedEntities();
    // The end of the background loading reaches the main thread here, and only here.
    if (!loadingScreen_) return;
    // Nothing here clears `loadingScreen_`, so the call repeats on every frame of a loading
    // screen.
    if (QVPAppDelegate* delegate = QVPAppDelegate::getInstance()) delegate->finishLoading();
}

void QVPScreenUi::onEnter() {
    QVPScreen::onEnter();
    // A model-less screen reports an empty name.
    QVServices::getInstance()->onScreenEnter(model() ? model()->name() : std::string());
}

void QVPScreenUi::onExit() {
    engine::Layer::onExit();
    QVServices::getInstance()->onScreenExit(model() ? model()->name() : std::string());
}

void QVPScreenUi::setLoadingScreen(bool loadingScreen) {
    // An unchanged value returns early, so repeated true calls add no second backdrop.
    if (loadingScreen == loadingScreen_) return;
    loadingScreen_ = loadingScreen;
    if (loadingScreen_) addBackdrop();
}

// "Default.png" centred in the window, scaled so that it covers the whole frame.
void QVPScreenUi::addBackdrop() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // With no view, or an image that fails to load, there is no backdrop.
    engine::Sprite* backdrop = view ? engine::Sprite::create(kBackdropImage) : nullptr;
    if (!backdrop) return;
    const engine::Size frame = view->getFrameSize();
    const engine::Size image = backdrop->getContentSize();
    // A zero-sized image would divide by zero in the ratio below.
    if (image.width <= 0.0f || image.height <= 0.0f) return;
    // Cover scaling: a frame wider than the image scales by width, otherwise by height. For
    // example, a 1920x1080 frame (ratio 1.78) and a 1024x768 image (ratio 1.33) give 1920/1024 =
    // 1.875. The scaled height of 1440 then overfills 1080 and is cropped.
    const float scale = frame.width / frame.height > image.width / image.height ? frame.width / image.width
                                                                                  : frame.height / image.height;
    // Divided by the view's X scale to turn the frame-based factor into the sprite's own scale.
    backdrop->setScale(scale / view->getScaleX());
    debugLog("scale X: %f Y: %f", view->getScaleX(), view->getScaleY());
    // The UI camera shows the window's centre at the middle of the design area.
    const engine::Size design = QVUiCameraProjection::gameDesignSize();
    backdrop->setPosition(design.width / 2.0f, design.height / 2.0f);
    // Takes the screen's mask so the UI camera draws it.
    backdrop->setCameraMask(getCameraMask(), true);
    addChild(backdrop);
}

void QVPScreenUi::setInteractive(bool interactive) {
    interactive_ = interactive;
    QVPInputController::getInstance()->setEnabled(interactive);
    for (engine::Node* child : uiLayer()->getChildren()) {
        // Only children tagged `kMenuTag` count as menus; their `MenuItem` children are switched,
        // and other nodes are left alone.
        if (child->getTag() != kMenuTag) continue;
        for (engine::Node* item : child->getChildren())
            if (auto* button = dynamic_cast<engine::MenuItem*>(item)) button->setEnabled(interactive);
    }
}

// --- Navigation ---

void QVPScreenUi::followModelPort(const std::shared_ptr<QVModelObjectButton>& button) {
    // Follows only the first connection of the button's port. A null button, no port, no
    // connection or a null first entry does nothing.
    const QVBaseAttribute* port = button ? button->getPort() : nullptr;
    if (!port || port->connectedAttributes().empty() || !port->connectedAttributes().front()) return;
    QVModel* target = port->connectedAttributes().front()->owner();
    // A connected attribute without an owner also does nothing.
    if (target) QVPScreenUiController::getInstance()->navigateTo(target->sharedPtr());
}

void QVPScreenUi::switchAfterTransition(const std::shared_ptr<QVModel>& model, int pauseMode) {
    // A second request while closing is dropped, so one close animation leads to one switch.
    if (animationState() == kClosing) return;
    runAfterOutAnimation([this, model, pauseMode] { switchTo(model, pauseMode); });
}

// Over a 3D world a plain screen shown pauses it (mode 0) or resumes it
// (mode 1); mode 2 leaves it as it is.
void QVPScreenUi::switchTo(const std::shared_ptr<QVModel>& model, int pauseMode) {
    // The world is looked up after `navigateTo`, and only a plain-screen result changes its pause
    // state. A scene, a 2D world, a null result or `kKeepWorld` leave it as it is.
    const std::shared_ptr<QVModel> shown = QVPScreenUiController::getInstance()->navigateTo(model);
    QVScreenScene3D* world = runningWorld();
    if (!world || !modelCast<QVModelScreen>(shown)) return;
    if (pauseMode == kPauseWorld) world->setPaused(true);
    else if (pauseMode == kResumeWorld) world->setPaused(false);
}

QVEntityAssetCc* QVPScreenUi::createAssetEntity(const std::string& assetName, engine::Node* parent) {
    // Unit actors take precedence over UI unit actors of the same name.
    std::shared_ptr<QVModelAsset> asset = namedAsset<QVModelAssetUnitActor>(assetName);
    if (!asset) asset = namedAsset<QVModelAssetUnitActorUi>(assetName);
    if (!asset) return nullptr;
    // The proxy holds the asset and, as its child, an entity model with the same asset; the entity
    // is then built from the proxy.
    auto proxy = QVModel::makeModel<QVModelObjectEntityProxy>(assetName);
    proxy->setAsset(asset);
    auto entityModel = std::static_pointer_cast<QVModelEntityAsset>(QVModelEntityAsset::create());
    entityModel->setAsset(asset);
    proxy->appendChild(entityModel);
    QVEntityAssetCc* entity = QVEntityAssetCc::createForObject(proxy, nullptr);
    // Takes the UI mask before it joins the screen.
    entity->setCameraMask(getCameraMask(), true);
    startEntityProxyObject(entity);
    // A proxy without a z-depth attribute goes in at z 0.
    addObjectNode(proxy, entity, proxy->zDepthAttribute() ? proxy->zDepthAttribute()->value() : 0, parent);
    return entity;
}

void QVPScreenUi::dropRemovedEntities() {
    // Collected first and removed after the loop, because `removeObject` changes `objectNodes`
    // while it is being iterated.
    std::vector<std::shared_ptr<QVModel>> removed;
    for (const auto& [model, node] : objectNodes()) {
        auto* entity = dynamic_cast<QVEntityAssetCc*>(node);
        // Only entity proxies are dropped; other models whose node is a removed asset entity stay.
        if (entity && entity->isRemoved() && modelCast<QVModelObjectEntityProxy>(model)) removed.push_back(model);
    }
    for (const auto& model : removed) removeObject(model);
}

std::vector<engine::Node*> QVPScreenUi::findObjects(const std::string& name) const {
    std::vector<engine::Node*> found;
    // Scans every object, so each node whose model has that name comes back.
    for (const auto& [model, node] : objectNodes())
        if (model->name() == name) found.push_back(node);
    return found;
}

void QVPScreenUi::backButton(engine::Ref*) {
    if (animationState() == kClosing) return;
    // The controller's `back` runs only once the close animation ends.
    runAfterOutAnimation([] { QVPScreenUiController::getInstance()->back(); });
}

// Pausing is for the world in front: a 3D world pauses here and follows the
// button's port; a 2D world pauses as its own pause buttons and the back key
// pause it. Without a world the press only closes the screen.
void QVPScreenUi::pauseButton(engine::Ref* sender) {
    if (animationState() == kClosing) return;
    auto* button = dynamic_cast<QVPObjectButton*>(sender);
    // The model, not the button: a script may remove the button while the screen closes.
    std::shared_ptr<QVModelObjectButton> model = button ? button->model() : nullptr;
    runAfterOutAnimation([this, model] {
        // A 3D world takes precedence; the 2D branch runs only when no 3D world is running.
        if (QVScreenScene3D* world = runningWorld()) {
            world->setPaused(true);
            // A null model makes `followModelPort` do nothing.
            followModelPort(model);
            return;
        }
        // Over a 2D world the HUD's pause button is that world's, as it is for the back key.
        if (QVPScreenScene* world = currentWorld2D()) world->pauseThrough(model);
    });
}

// Restarting is for the 3D or 2D world in front; without one the press only closes the screen.
void QVPScreenUi::restartWorld(engine::Ref*) {
    if (animationState() == kClosing) return;
    runAfterOutAnimation([this] {
        // A 3D restart does not return, so any 2D world found next is reset too.
        if (QVScreenScene3D* world = runningWorld()) world->requestRestart();
        QVPScreenScene* world = currentWorld2D();
        if (!world) return;
        if (!world->shouldShowBanner()) hideBanner();
        world->resetScoresFromComponent();
        // The flags are combined: reset the scores and show the world's first UI.
        world->handleRequest(QVPScreenScene::kRequestResetScores | QVPScreenScene::kRequestFirstUi);
    });
}

void QVPScreenUi::restartFromCheckpoint(engine::Ref*) {
    if (animationState() == kClosing) return;
    runAfterOutAnimation([this] {
        QVPScreenScene* world = currentWorld2D();
        if (!world) return;
        // Cleared before the world resumes from its checkpoint.
        switchStates().clear();
        if (!world->shouldShowBanner()) hideBanner();
        world->restartObjectAnimations();
        world->setEnding(false);
        world->onUiBack();
    });
}

// --- Options ---

void QVPScreenUi::confirmReset(engine::Ref*) {
    auto general = generalSettings();
    // Without a general-settings model, the confirmation text is empty.
    settings()->askToResetProgress(general ? general->resetText() : std::string());
}

void QVPScreenUi::switchToFullscreen(engine::Ref*) {
    // Swaps which button shows, then stores the mode in the settings and asks the platform to
    // apply it.
    if (fullscreenButton_) fullscreenButton_->setVisible(false);
    if (windowedButton_) windowedButton_->setVisible(true);
    settings()->setFullscreen(true);
    QVServices::getInstance()->setFullscreen(true);
}

void QVPScreenUi::switchToWindowed(engine::Ref*) {
    if (windowedButton_) windowedButton_->setVisible(false);
    if (fullscreenButton_) fullscreenButton_->setVisible(true);
    settings()->setFullscreen(false);
    QVServices::getInstance()->setFullscreen(false);
}

void QVPScreenUi::shareButtonActivated(engine::Ref*) { debugLog("Share Button Action"); }

void QVPScreenUi::exitButtonActivated(engine::Ref*) { QVServices::getInstance()->exitGame(); }

void QVPScreenUi::customButtonActivated(engine::Ref* sender) {
    auto* button = dynamic_cast<QVPObjectButton*>(sender);
    // The button model's name identifies the custom action, as in `bindCustomButtons`.
    if (button && button->model()) QVServices::getInstance()->onCustomButton(button->model()->name());
}

// --- Characters ---

void QVPScreenUi::unlockRandomCharacter(engine::Ref*) {
    // The positions in this list are the character indices that the settings use for unlocking and
    // selection.
    const auto characters = QVModelController::shared()->getModels<QVModelAssetCharacter>();
    std::vector<std::uint32_t> candidates;
    for (std::uint32_t index = 0; index < characters.size(); ++index)
        if (!settings()->isCharacterUnlocked(index) && canAfford(*characters[index])) candidates.push_back(index);
    if (candidates.empty()) {
        // With no candidate, whether every character is unlocked or none is affordable, the player
        // is told there is not enough currency.
        tellNotEnoughCurrency();
        return;
    }
    // For example, candidates {1, 4, 7} and a random 10 give 10 % 3 = 1, so character 4.
    const std::uint32_t chosen = candidates[static_cast<std::size_t>(QVRandom::next()) % candidates.size()];
    buyCharacter(chosen, characters[chosen]->getPrice());
    // Refreshed so the button hides once nothing affordable remains.
    refreshUnlockCharacterButton();
}

void QVPScreenUi::buyCharacter(std::uint32_t index, float price) {
    // A failed payment leaves the character locked, with the selection and saved settings
    // untouched.
    if (!payWithCoins(price)) return;
    settings()->unlockCharacter(index);
    settings()->setSelectedCharacter(static_cast<std::int32_t>(index));
    // Saved at once so the unlock and selection persist.
    settings()->save();
}

void QVPScreenUi::refreshUnlockCharacterButton() {
    QVPObjectButton* button = findButton("kUnlockCharacter");
    if (!button) return;
    const auto characters = QVModelController::shared()->getModels<QVModelAssetCharacter>();
    bool affordable = false;
    // Stops at the first locked character the coins cover.
    for (std::uint32_t index = 0; index < characters.size() && !affordable; ++index)
        affordable = !settings()->isCharacterUnlocked(index) && canAfford(*characters[index]);
    button->setVisible(affordable);
}

QVPObjectCharacterSelector* QVPScreenUi::characterSelector() const {
    // Returns the first node of that type in object-map order.
    for (const auto& [model, node] : objectNodes())
        if (auto* selector = dynamic_cast<QVPObjectCharacterSelector*>(node)) return selector;
    return nullptr;
}
