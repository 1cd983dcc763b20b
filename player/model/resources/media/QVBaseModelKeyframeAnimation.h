#pragma once

#include <string>

#include "model/QVModel.h"

class QVAttributeFloat;
class QVAttributeString;

// Generated half of the keyframe-animation model: the animation file's hash and
// duration; the model id names the file, which the 3D world reads.
class QVBaseModelKeyframeAnimation : public QVModel {
public:
    explicit QVBaseModelKeyframeAnimation(const std::string& name);
    QVBaseModelKeyframeAnimation(const QVBaseModelKeyframeAnimation& source);

    // "data/animations/QVModelKeyframeAnimation_ID" + id + ".pack_animation"
    virtual std::string animationPath() const;

    std::string getHash() const;
    float getDuration() const;

private:
    QVAttributeString* hash_ = nullptr;
    QVAttributeFloat* duration_ = nullptr;
};
