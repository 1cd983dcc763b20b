/*
 * Keyframe-animation hash and duration, with a path built from the model id; every getter
 * tolerates a missing attribute.
 */
#include "model/resources/media/QVBaseModelKeyframeAnimation.h"

#include "model/QVAttributeNames.h"
#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/resources/media/QVMediaPath.h"

QVBaseModelKeyframeAnimation::QVBaseModelKeyframeAnimation(const std::string& name)
    : QVModel(name), hash_(new QVAttributeString("Hash"_name, this)), duration_(new QVAttributeFloat("Duration"_name, this)) {}

QVBaseModelKeyframeAnimation::QVBaseModelKeyframeAnimation(const QVBaseModelKeyframeAnimation& source)
    : QVModel(source),
      hash_(attributeAs<QVAttributeString>("Hash")),
      duration_(attributeAs<QVAttributeFloat>("Duration")) {}

std::string QVBaseModelKeyframeAnimation::animationPath() const {
    // Uses the literal folder "data", not QVMediaPath::dataFolder() as the atlas, font and sound
    // paths do.
    return QVMediaPath::fileName("data", "/animations/QVModelKeyframeAnimation_ID", id(), "pack_animation");
}

// Empty hash and 0.0 duration stand for missing attributes.
std::string QVBaseModelKeyframeAnimation::getHash() const { return hash_ ? hash_->value() : std::string(); }
float QVBaseModelKeyframeAnimation::getDuration() const { return duration_ ? duration_->value() : 0.0f; }
