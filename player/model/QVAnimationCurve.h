#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "model/QVMessagePackInterface.h"
#include "model/QVMessagePackMap.h"

// Keyframe curve that animates an attribute value over time: a piecewise cubic Bézier in
// value space between neighbouring keys, constant before the first and after the last.
class QVAnimationCurve : public QVMessagePackInterface {
public:
    struct Keyframe {
        float inControl;   // shapes the segment that ends at this key (value units)
        float time;
        float value;
        float outControl;  // shapes the segment that starts at this key
    };

    static constexpr int32_t kDefaultPreset = 4;

    QVAnimationCurve() = default;

    // "points" and "preset"; a curve has no links.
    void registerKeys() const override;
    void pack(QVMessagePackMap& map) const override;
    void unpack(const QVMessagePackMap& map) override;
    void packConnections(QVMessagePackMap&) const override {}
    void unpackConnections(const QVMessagePackMap&) override {}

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

// The curve map of one animatable value, made when it is first changed. Few
// values of a game are animated, and an empty map in every attribute would
// cost each its size, in memory and in the time to make and free it.
class QVAnimationCurveSlot {
public:
    QVAnimationCurveSlot() = default;
    explicit QVAnimationCurveSlot(QVAnimationCurveMap curves) {
        if (!curves.empty()) curves_ = std::make_unique<QVAnimationCurveMap>(std::move(curves));
    }

    const QVAnimationCurveMap& map() const { return curves_ ? *curves_ : noCurves(); }
    QVAnimationCurveMap& edit() {
        if (!curves_) curves_ = std::make_unique<QVAnimationCurveMap>();
        return *curves_;
    }

private:
    static const QVAnimationCurveMap& noCurves();

    std::unique_ptr<QVAnimationCurveMap> curves_;
};

// The "animations" form of a curve map: one {"state", "animation"} map per entry, in
// ascending state order, built in the zone of the map it is written into.
msgpack::object writeCurveMap(const QVAnimationCurveMap& curves, const QVMessagePackMap& enclosing);
// Merges an "animations" object into the map: each state named replaces its curve, the
// others stay. Elements without a state (or with state -1) are skipped.
void readCurveMap(const msgpack::object& animations, QVAnimationCurveMap& curves);
QVAnimationCurveMap copyCurveMap(const QVAnimationCurveMap& curves);
// The curves of one state as a list for setAnimationCurves and the like.
QVAnimationCurve* curveForState(const QVAnimationCurveMap& curves, int32_t state);
