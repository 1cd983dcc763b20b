#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vec3.h"

namespace engine {

// Keyframe curves by node (or bone) name: translation, rotation and scale
// keys with times in seconds. Between keys values are interpolated (lerp for
// vectors, slerp for rotations); before the first and after the last key the
// end key's value holds.
class Animation3D : public Ref {
public:
    template <typename T>
    struct Key {
        float time = 0.0f;
        T value;
    };
    using Vec3Key = Key<Vec3>;
    using QuatKey = Key<Quaternion>;

    // What a file reader fills in.
    struct Animation3DData {
        std::map<std::string, std::vector<Vec3Key>> translationKeys;
        std::map<std::string, std::vector<QuatKey>> rotationKeys;
        std::map<std::string, std::vector<Vec3Key>> scaleKeys;
        float totalTime = 0.0f;
    };

    // The curves of one node; a kind without keys leaves that part alone.
    struct Curve {
        std::vector<Vec3Key> translation;
        std::vector<QuatKey> rotation;
        std::vector<Vec3Key> scale;

        Vec3 translationAt(float time) const;
        Quaternion rotationAt(float time) const;
        Vec3 scaleAt(float time) const;
    };

    static Animation3D* create();

    // False for a total time that is negative or not finite, or a key that is
    // not finite. Keys are sorted by time.
    bool init(const Animation3DData& data);
    // The total time in seconds.
    float getDuration() const { return duration_; }
    // Null when no node of that name is animated.
    const Curve* getBoneCurveByName(const std::string& name) const;
    const std::map<std::string, Curve>& getBoneCurves() const { return curves_; }

protected:
    Animation3D() = default;

private:
    std::map<std::string, Curve> curves_;
    float duration_ = 0.0f;
};

}  // namespace engine
