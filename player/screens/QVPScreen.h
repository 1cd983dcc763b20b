#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/QVSoundScreen.h"
#include "engine/2d/MenuItem.h"
#include "engine/scene/Layer.h"

class QVModel;
class QVModelAssetPowerup;
class QVModelObjectButton;
class QVModelScreen;
class QVPObjectButton;
class QVPScreenUi;
class QVSoundController;
struct QVPUiObjectBuild;

// The engine layer every 2D screen is built on, made for one screen model.
// It builds the screen's UI objects from the model's children, runs the
// screen's open, idle and close animation clock, plays the screen's music,
// decides ads when the screen is entered, wires the screen's buttons to their
// handlers and lets a button's action wait for the close animation.
class QVPScreen : public engine::Layer, public QVSoundScreen {
public:
    // Every button sits alone in a menu of this tag.
    static constexpr int kMenuTag = 100;
    static constexpr int kUiLayerZOrder = 2000;
    enum AnimationState { kOpening = 0, kIdle = 1, kClosing = 2 };
    using Continuation = std::function<void()>;

    ~QVPScreen() override;

    // Binds the plain buttons to buttonActivated, the restore-purchases and
    // game-services buttons to theirs, and the mute buttons to the sound controller.
    bool init() override;
    // Advances the animation clock and updates every UI object.
    void update(float dt) override;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    void onEnter() override;
    // Hides the UI objects first.
    void removeFromParent() override;

    const std::shared_ptr<QVModelScreen>& model() const { return model_; }
    engine::Node* uiLayer() const { return uiLayer_; }
    // The UI node made for an object model, or none.
    engine::Node* nodeFor(const std::shared_ptr<QVModel>& model) const;
    const std::map<std::shared_ptr<QVModel>, engine::Node*>& objectNodes() const { return objectNodes_; }
    const std::vector<engine::Node*>& updateList() const { return updateList_; }

    // --- UI objects and buttons ---

    // Makes the UI object of every visible child model and a menu for every
    // button; a screen without a model takes the screen model of that key.
    // Without createObjects only the UI layer is added.
    bool buildUiObjects(const std::string& screenName, bool createObjects);
    // The first button whose model's "Action" is the text, or none.
    QVPObjectButton* findButton(const std::string& action) const;
    // Every such button, in the order of the screen's menus.
    std::vector<engine::MenuItem*> findButtons(const std::string& key) override;
    void bindButtonsByAction(const std::string& action, const engine::MenuItem::Callback& handler);
    template <class T>
    void bindButtonsByAction(const std::string& action, T* target, void (T::*handler)(engine::Ref*)) {
        bindButtonsByAction(action, [target, handler](engine::Ref* button) { (target->*handler)(button); });
    }
    // Press and release handlers for every such button.
    void bindPressHandlersByAction(const std::string& action, const std::function<void(QVPObjectButton*)>& press,
                                   const std::function<void(QVPObjectButton*)>& release);
    // --- Highlight: keyboard and controller navigation between buttons ---

    // The screen remembers which button has the highlight: a mute button or a
    // switch is selected to show its state, so the selected flag cannot tell.
    enum HighlightDirection { kHighlightUp = 12, kHighlightDown = 13, kHighlightLeft = 14, kHighlightRight = 15 };
    // Activates the highlighted button; one that shows a state of its own is
    // pressed and released first, as a click does.
    virtual void pressHilightButton();
    // Moves the highlight to the nearest shown button on that side, within
    // 100 points across; the first button takes it when none has it.
    virtual void moveHighlight(int direction);
    // Highlights the shown button of the greatest "Z Depth" of at least 0.
    virtual void hilightDefaultButton();
    // Moves the highlight to the button (none takes it away). A plain button
    // shows it by its selected look, one that shows a state by growing.
    void highlightButton(engine::MenuItem* button);
    // The highlighted button while it is still on the screen, or none.
    engine::MenuItem* highlightedButton() const;

    // Takes the object's node out of the screen.
    virtual void removeObject(const std::shared_ptr<QVModel>& model);
    void hideUiObjects();
    void setUiVisible(bool visible);

    // --- Animation clock ---

    void setAnimationState(int state);
    int animationState() const { return animationState_; }
    float animationTime() const { return animationTime_; }
    virtual void restartObjectAnimations();
    // Runs the continuation after the close animation, or at once when the screen has none.
    void runAfterOutAnimation(Continuation continuation);
    void runPendingAfterAnimation();

    // --- Buttons' actions ---

    // The target of plain buttons: follows the button's port after the close animation.
    virtual void buttonActivated(engine::Ref* button);
    // What a plain button does once the screen has closed; nothing here.
    virtual void followModelPort(const std::shared_ptr<QVModelObjectButton>& button);
    virtual void showGameServices(engine::Ref* button);
    void restorePurchasesActivated(engine::Ref* button);
    // Targets of the shop's buttons: a power-up button uses its power-up in a
    // running world, a purchase button buys by its purchase method.
    void powerupButtonActivated(engine::Ref* button);
    void purchaseButtonActivated(engine::Ref* button);
    // Credits a coin power-up's rewards to the global record (and the current
    // world's); a world gives the power-up to its character instead.
    virtual void applyPowerupAsset(const std::shared_ptr<QVModelAssetPowerup>& powerup, bool aboveCharacter);
    // The registered plain screen model of that "Key", made when there is none.
    virtual std::shared_ptr<QVModelScreen> screenModelForName(const std::string& name);

    // --- Music ---

    void stopBackgroundMusic() override;
    virtual void playBackgroundMusic();
    void playStartMusic() override { playBackgroundMusic(); }
    virtual void stopMusicAndHideBanner();

    // --- Ads ---

    // The banner and interstitial decision on entering the screen.
    virtual void updateAds();
    virtual bool shouldShowBanner();
    void hideBanner();
    virtual void hideRemoveAdsButtons();
    // The next updateAds leaves the interstitial out.
    void skipNextInterstitial() { skipInterstitial_ = true; }

    // --- Screens over screens ---

    // Shows the other screen over this one, whose UI it hides.
    void showOverlay(QVPScreen* screen);
    // Run on a screen shown over another: shows the one below again.
    virtual void closeOverlay();
    // Leaves this screen for another scene.
    void replaceScene(engine::Scene* scene);
    // The running scene's child with tag 0 (a world scene's world screen), or none.
    static engine::Node* runningScreenScene();
    // A 2D world answers true and shows its UI screens itself, over it.
    virtual bool isWorld() const { return false; }
    // The UI screen shown over this screen by the screen itself, or none.
    virtual QVPScreenUi* uiScreen() const { return nullptr; }
    // A world whose play is paused answers true; a plain screen has no play to pause.
    virtual bool isPaused() const { return false; }

    QVSoundController* soundController() const { return soundController_; }

protected:
    explicit QVPScreen(std::shared_ptr<QVModelScreen> model);

    // Records a UI node made for a model and puts it in the parent (the UI layer
    // when none is given) and the update list.
    void addObjectNode(const std::shared_ptr<QVModel>& model, engine::Node* node, int zOrder,
                       engine::Node* parent = nullptr);

private:
    friend struct QVPUiObjectBuild;

    void buildButtons(std::vector<std::shared_ptr<QVModelObjectButton>> buttons);
    // The button as one whose selected face shows a state (muted, switched
    // off) rather than a press, so that the highlight must leave it alone; or none.
    QVPObjectButton* stateButton(engine::MenuItem* button) const;
    void showHighlight(engine::MenuItem& button, bool shown);
    // Visits every button with its model, menu by menu in the UI layer's child order.
    void forEachButton(const std::function<void(QVPObjectButton*, const QVModelObjectButton&)>& visit) const;
    int closeAnimationFrames() const;

    std::shared_ptr<QVModelScreen> model_;
    std::map<std::shared_ptr<QVModel>, engine::Node*> objectNodes_;
    // Retained while it has the highlight, so that a button dropped from the screen never dangles here.
    engine::MenuItem* highlighted_ = nullptr;
    engine::Node* uiLayer_ = nullptr;
    bool skipInterstitial_ = false;
    QVSoundController* soundController_ = nullptr;
    std::vector<engine::Node*> updateList_;
    int animationState_ = kOpening;
    float animationTime_ = 0.0f;
    Continuation afterAnimation_;
};
