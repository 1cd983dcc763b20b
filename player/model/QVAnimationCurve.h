#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <msgpack.hpp>

// Keyframe curve that animates an attribute value over time: a piecewise cubic Bézier in
// value space between neighbouring keys, constant before the first and after the last.
class QVAnimationCurve {
public:
    struct Keyframe {
        float inControl;   // shapes the segment that ends at this key (value units)
        float time;
        float value;
        float outControl;  // shapes the segment that starts at this key
    };

    static constexpr int32_t kDefaultPreset = 4;

    QVAnimationCurve() = default;
    virtual ~QVAnimationCurve() = default;

    static std::unique_ptr<QVAnimationCurve> newDefault();
    // Rebuilt key by key with smoothing, so the copy is sorted and carries the default preset.
    static std::unique_ptr<QVAnimationCurve> copy(const QVAnimationCurve& source);

    // Inserts a key in time order; a key at exactly that time is overwritten flat instead.
    void addKey(float value, float time, bool smooth);
    float evaluate(float time) const;

    const std::vector<Keyframe>& keyframes() const { return keyframes_; }
    int32_t preset() const { return preset_; }
    void setPreset(int32_t preset) { preset_ = preset; }

    // The "points" form: [time, value], [in, out] per key.
    msgpack::object pointsObject(msgpack::zone& zone) const;
    // Appends the keys of a "points" object in stored order; the object is checked in full
    // first, so a malformed one leaves the curve unchanged.
    void appendPoints(const msgpack::object& points);

private:
    void smoothInnerKeys();

    std::vector<Keyframe> keyframes_;
    int32_t preset_ = kDefaultPreset;
};

// One curve per animation state, ascending by state, never holding a null curve.
using QVAnimationCurveMap = std::map<int32_t, std::unique_ptr<QVAnimationCurve>>;

QVAnimationCurveMap copyCurveMap(const QVAnimationCurveMap& curves);
