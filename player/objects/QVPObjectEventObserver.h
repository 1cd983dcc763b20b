#pragma once

#include <memory>

#include "engine/scene/Node.h"

class QVModel;
class QVModelObjectEventObserver;
class QVPScreenUi;

// An invisible object of a UI screen that waits for one game event or score
// limit and then sends the player on along its port, after the screen's close
// animation. It fires once.
class QVPObjectEventObserver : public engine::Node {
public:
    static QVPObjectEventObserver* create(const std::shared_ptr<QVModelObjectEventObserver>& model);

    virtual void setModel(const std::shared_ptr<QVModelObjectEventObserver>& model);
    void update(float dt) override;

    bool isArmed() const { return armed_; }
    float remainingTime() const { return remainingTime_; }

private:
    QVPObjectEventObserver() = default;

    // The model the port leads to, or none.
    std::shared_ptr<QVModel> target() const;
    void checkPlays(QVPScreenUi& screen, bool review);
    void checkLastScene(QVPScreenUi& screen, const std::shared_ptr<QVModel>& target);
    // One of the score limits; false when the type is none of them.
    bool checkScoreLimit(QVPScreenUi& screen, const std::shared_ptr<QVModel>& target);
    void fire(QVPScreenUi& screen, const std::shared_ptr<QVModel>& target);

    std::shared_ptr<QVModelObjectEventObserver> model_;
    bool armed_ = true;
    float remainingTime_ = 0.0f;
};
