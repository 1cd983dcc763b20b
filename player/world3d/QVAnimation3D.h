#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/3d/Animation3D.h"

class QVBaseModelKeyframeAnimation;

// The engine animation of a keyframe-animation model, read from its
// ".pack_animation" file. For a skinned target keys are taken as read; for a
// plain one positions are scaled to engine units (× 50) and, in legacy files
// (no "version"), every node's keys are made relative to its first ones.
class QVAnimation3D : public engine::Animation3D {
public:
    // From the animation cache, else read and cached; null when the file
    // cannot be loaded (nothing is logged: the caller plays nothing).
    static engine::Animation3D* create(const std::shared_ptr<QVBaseModelKeyframeAnimation>& model, bool skinned);
    // The cache key: the file's full path, "#", the model's name, and which
    // kind of target the values were made for.
    static std::string cacheKey(const QVBaseModelKeyframeAnimation& model, bool skinned);

    bool initWithModel(const QVBaseModelKeyframeAnimation& model, bool skinned);
    // The key lists of a file's bytes; false on any fault of the file.
    static bool readAnimationData(const std::vector<std::uint8_t>& bytes, bool skinned, Animation3DData* data);

private:
    QVAnimation3D() = default;
};
