#pragma once

#include <functional>
#include <memory>

#include "engine/2d/MenuItem.h"
#include "engine/math/Vec2.h"
#include "script/QVJsObject.h"

class QVModelObjectButton;
class QVModelSound;
class QVModelSpriteContainer;
namespace engine {
class Action;
}
class QVPScreen;

// The button of the 2D screens: a menu item with a normal, a selected and a
// disabled image that belongs to a button model. Screens bind what it does by
// the model's "Action"; it animates itself from the model's values and curves
// at its own time and the screen's animation state. Its script twin is a
// "Button", whatever the kind.
class QVPObjectButton : public engine::MenuItemSprite, public QVJsObject {
public:
    using Handler = std::function<void(QVPObjectButton*)>;
    // What the script property "onClick" stores: the script layer calls the
    // function in its context and ignores the result. Replacing or destroying
    // it releases what it holds.
    using ClickFunction = std::function<void()>;

    // The button factory: counts the model's visit and answers none when the
    // interval rule keeps the button away this time; otherwise a new
    // autoreleased button placed as the model says at time 0. The target is
    // the screen the button is made for.
    static QVPObjectButton* create(const std::shared_ptr<QVModelObjectButton>& model, QVPScreen* target);
    // A plain button of these images, without a model and without a callback.
    static QVPObjectButton* createWithSprites(engine::Node* normal, engine::Node* selected, engine::Node* disabled);

    ~QVPObjectButton() override;

    // Keeps the model, hangs it on the node, and binds the button to the
    // model's "Keyboard Key" unless that is -1.
    virtual void setModel(const std::shared_ptr<QVModelObjectButton>& model);
    const std::shared_ptr<QVModelObjectButton>& model() const { return model_; }

    // Called with the button when it is pressed (selected) and released (unselected).
    void setPressHandlers(Handler press, Handler release);
    void setClickFunction(ClickFunction function) { clickFunction_ = std::move(function); }
    // The nearest screen above the button, or none.
    QVPScreen* screen() const;

    // What a bound key does: press when enabled; release then activate when enabled.
    void pressByKey();
    void releaseByKey();

    // The keyboard highlight of a button whose selected face shows a state of
    // its own: the button grows a little beyond the model's scale and keeps its face.
    void showGrownHighlight(bool shown);

    virtual void restartAnimation() { time_ = 0.0f; }
    virtual void setAutohideTime(float seconds) { autohideTime_ = seconds; }
    virtual void setAnimationState(int state) { animationState_ = state; }
    int animationState() const { return animationState_; }
    float time() const { return time_; }
    float autohideTime() const { return autohideTime_; }

    // Only the wish: the next update shows the button when the model is not hidden too.
    void setVisible(bool visible) override;
    bool isWantedVisible() const { return wantedVisible_; }
    // Advances the button's time and applies the model's transform, opacity and visibility.
    void update(float dt) override;

    void selected() override;
    void unselected() override;
    // Plays the release sound, withholds a button with an interval, then runs its target.
    void activate() override;

    // The normal, selected and disabled looks of a picture: the selected
    // picture (or the picture tinted) and the picture tinted for disabled;
    // without a picture a clear 100 x 100 area and nothing else.
    struct Looks {
        engine::Node* normal = nullptr;
        engine::Node* selected = nullptr;
        engine::Node* disabled = nullptr;
    };
    static Looks looksOf(const std::shared_ptr<QVModelSpriteContainer>& image,
                         const std::shared_ptr<QVModelSpriteContainer>& selectedImage);

protected:
    QVPObjectButton();

    // The engine's look and the click sound, without the press handler.
    void selectedLook();
    // A sound that plays once and goes when it ends.
    static void playOnce(const std::shared_ptr<QVModelSound>& sound);

private:
    static QVPObjectButton* createForModel(const std::shared_ptr<QVModelObjectButton>& model, QVPScreen* target);
    bool initWithModelImages(const QVModelObjectButton& model);
    void placeAtStart();
    engine::Vec2 positionAt(float time, int state) const;
    void applyTransformAt(float time, int state);
    void applyOpacityAt(float time, int state);
    void autohide();
    void emulatePress();

    Handler pressHandler_;
    Handler releaseHandler_;
    float autohideTime_ = 0.0f;
    float time_ = 0.0f;
    int animationState_ = 0;
    std::shared_ptr<QVModelObjectButton> model_;
    bool wantedVisible_ = true;
    engine::Vec2 lastPosition_;
    float lastRotation_ = 0.0f;
    engine::Vec2 lastScale_;
    // The model's scale is multiplied by it: above 1 while grown for the highlight.
    float highlightGrowth_ = 1.0f;
    bool faded_ = false;
    bool emulatedPress_ = false;
    ClickFunction clickFunction_;
    // The last child's fade-out, held until it is done.
    engine::Action* fadeAction_ = nullptr;
};
