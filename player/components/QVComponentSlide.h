#pragma once

#include <memory>

#include "components/QVComponent.h"

class b2Fixture;
class b2Shape;
class QVModelComponentSlide;
class QVPAnimationObject;
class QVPInputController;
class QVSound;

// While a control is held, a 2D asset slides: its first fixture gives way to
// the slide shape and the slide animation shows. A press that arrives while
// a Move or an Iso jump drives the asset waits until that movement ends.
class QVComponentSlide : public QVComponent {
public:
    QVComponentSlide();
    ~QVComponentSlide() override;

    void init(const std::shared_ptr<QVModelComponent>& model) override;
    void setOwnerAsset(QVPObjectAsset* owner) override;
    void onOwnerStateChanged() override;
    void update(float dt) override;

    void startSlide();
    void endSlide();

    bool isSlideWanted() const { return slideWanted_; }
    b2Fixture* slideFixture() const { return slideFixture_; }
    const QVSound* soundPlayer() const { return soundPlayer_.get(); }
    QVPAnimationObject* animation() const { return animation_; }

private:
    const QVModelComponentSlide* slideModel() const;
    void beginSlide();
    // Whether the slide's fixture is still one of the body's: a Move or a jump
    // starting meanwhile replaces the body's first fixture, which is the slide's.
    bool slideFixtureAttached() const;

    QVPInputController* controller_ = nullptr;
    b2Fixture* slideFixture_ = nullptr;
    // A copy of the slide fixture's shape, to tell it from a later fixture at the same address.
    std::unique_ptr<b2Shape> slideShape_;
    QVPAnimationObject* animation_ = nullptr;
    bool slideWanted_ = false;
    std::unique_ptr<QVSound> soundPlayer_;
};
