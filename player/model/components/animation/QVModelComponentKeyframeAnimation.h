#pragma once

#include <memory>
#include <memory>
#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttribute;
class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeKeyframeAnimation;
class QVModelKeyframeAnimation;

// Plays a keyframe-animation model with a speed and a transition time on "Play" and "Stop"; reports its end.
class QVModelComponentKeyframeAnimation : public QVModelIdentity<QVModelComponentKeyframeAnimation, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentKeyframeAnimation";
    static constexpr const char* kDefaultName = "Keyframe Animation";

    explicit QVModelComponentKeyframeAnimation(const std::string& name);
    QVModelComponentKeyframeAnimation(const QVModelComponentKeyframeAnimation& source);

    // True when "Play" is set and not linked: a linked "Play" waits for its signal.
    bool startsPlaying() const;
    bool looped() const;
    float speed() const;
    float transitionTime() const;
    std::shared_ptr<QVModelKeyframeAnimation> animation() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeKeyframeAnimation* animation_ = nullptr;
    QVAttributeBool* looped_ = nullptr;
    QVAttributeFloat* speed_ = nullptr;
    QVAttributeFloat* transitionTime_ = nullptr;
    QVAttributeBool* play_ = nullptr;
    QVAttribute* stop_ = nullptr;
    QVAttribute* end_ = nullptr;
};
