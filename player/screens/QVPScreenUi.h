#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screens/QVPScreen.h"
#include "script/QVJsObject.h"

class QVEntityAssetCc;
class QVEntityLightSunCc;
class QVPObjectCharacterSelector;

namespace engine {
class Camera;
}

// The screen of a UI screen model: menus, HUDs, pause and game-over screens,
// shops and the game's loading screen. On top of the screen base it binds the
// standard buttons by their "Action", draws its objects with a camera of its
// own (flag 4) and, while it is the loading screen, asks the application
// delegate every frame to finish the loading. Its script twin is a "Ui".
class QVPScreenUi : public QVPScreen, public QVJsObject {
public:
    // A new autoreleased screen; call init next.
    static QVPScreenUi* createForModel(std::shared_ptr<QVModelScreen> model);
    // An engine scene holding a model-less UI screen (tagged 0), none when the screen cannot be made.
    static engine::Scene* create(bool loadingScreen);

    ~QVPScreenUi() override;

    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // The loading screen shows "Default.png" behind its objects, cut to cover the window.
    void setLoadingScreen(bool loadingScreen);
    bool isLoadingScreen() const { return loadingScreen_; }
    // Enables or disables the input and every button of the screen.
    void setInteractive(bool interactive);
    bool isInteractive() const { return interactive_; }
    // Linear filtering for the textures of meshes on the world camera while
    // this screen shows, nearest when clear. A running 3D world hands its own
    // image filtering on each step.
    void setTextureSmoothing(bool smooth) { textureSmoothing_ = smooth; }
    bool isTextureSmoothing() const { return textureSmoothing_; }

    // The camera entity that draws the screen; the root scene takes it in before the screen.
    engine::Node* uiCamera() const { return uiCameraHolder_; }
    engine::Camera* camera() const { return camera_; }
    QVEntityLightSunCc* uiSun() const { return uiSun_; }

    // What a switch to a plain screen does to the 3D world behind it.
    enum PauseMode { kPauseWorld = 0, kResumeWorld = 1, kKeepWorld = 2 };

    // After the close animation, goes to the model; pause mode 0 pauses a 3D world, 1 resumes it.
    void switchAfterTransition(const std::shared_ptr<QVModel>& model, int pauseMode);
    void switchTo(const std::shared_ptr<QVModel>& model, int pauseMode);
    // A 3D asset entity of the unit actor (or UI unit actor) of that name, in
    // the parent entity or the UI layer, its components started; none without such an actor.
    QVEntityAssetCc* createAssetEntity(const std::string& assetName, engine::Node* parent);
    // The UI nodes whose model is named so, in the screen's object order.
    std::vector<engine::Node*> findObjects(const std::string& name) const;

    // A plain button's action: follows the button's own port to the model it leads to.
    void followModelPort(const std::shared_ptr<QVModelObjectButton>& button) override;

    // The standard buttons' handlers.
    void backButton(engine::Ref* button);
    void pauseButton(engine::Ref* button);
    void restartWorld(engine::Ref* button);
    void restartFromCheckpoint(engine::Ref* button);
    void confirmReset(engine::Ref* button);
    void switchToFullscreen(engine::Ref* button);
    void switchToWindowed(engine::Ref* button);
    void unlockRandomCharacter(engine::Ref* button);
    void refreshUnlockCharacterButton();
    // The screen's character selector, or none.
    QVPObjectCharacterSelector* characterSelector() const;

private:
    explicit QVPScreenUi(std::shared_ptr<QVModelScreen> model);

    void createUiCamera();
    // The sun that lights the screen's 3D objects (light flag 2).
    void createUiSun();
    void addBackdrop();
    void addDepthSprite();
    // Asset entities whose removed flag is set leave the screen.
    void dropRemovedEntities();
    void bindStandardButtons();
    void bindCustomButtons();
    void bindActionButtons();
    void bindFullscreenButtons();
    void shareButtonActivated(engine::Ref* button);
    void exitButtonActivated(engine::Ref* button);
    void customButtonActivated(engine::Ref* button);
    // Unlocks and selects the character, paying its price from the coins.
    void buyCharacter(std::uint32_t index, float price);

    bool loadingScreen_ = false;
    QVPObjectButton* gameServicesButton_ = nullptr;
    QVPObjectButton* windowedButton_ = nullptr;
    QVPObjectButton* fullscreenButton_ = nullptr;
    engine::Node* uiCameraHolder_ = nullptr;
    engine::Camera* camera_ = nullptr;
    QVEntityLightSunCc* uiSun_ = nullptr;
    bool interactive_ = true;
    bool textureSmoothing_ = true;
};
