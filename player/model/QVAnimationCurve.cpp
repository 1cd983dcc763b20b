/*
 * Keeps keyframes sorted by time when added, optionally smoothing the inner keys' controls.
 * Evaluation blends the two keys around a time with a cubic Bézier. Pack and unpack use a "points"
 * array of [time, value], [in, out] pairs. Free functions copy, write, read and look up per-state
 * curve maps, and every empty QVAnimationCurveSlot hands out one shared empty map.
 */
#include "model/QVAnimationCurve.h"

#include <array>

#include <msgpack.hpp>

#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/QVRecordNumbers.h"

namespace {

constexpr int32_t kSkippedState = -1;

}  // namespace

std::unique_ptr<QVAnimationCurve> QVAnimationCurve::newDefault() {
    return std::make_unique<QVAnimationCurve>();
}

std::unique_ptr<QVAnimationCurve> QVAnimationCurve::copy(const QVAnimationCurve& source) {
    auto curve = newDefault();
    // Adding key by key sorts the copy by time, merges keys that share a time into one flat key
    // and recomputes the inner controls. The source's own controls and preset are not carried
    // over.
    for (const Keyframe& key : source.keyframes_) curve->addKey(key.value, key.time, true);
    return curve;
}

void QVAnimationCurve::addKey(float value, float time, bool smooth) {
    auto position = keyframes_.begin();
    for (; position != keyframes_.end(); ++position) {
        // Times are compared exactly. An overwritten key gets flat controls, and no smoothing
        // runs.
        if (position->time == time) {
            position->value = position->inControl = position->outControl = value;
            return;
        }
        if (position->time > time) break;
    }
    // A new key starts flat, with both controls equal to its value.
    keyframes_.insert(position, Keyframe{value, time, value, value});
    if (smooth) smoothInnerKeys();
}

// Control values symmetric around each inner key, following its neighbours' values; the
// end keys keep theirs.
void QVAnimationCurve::smoothInnerKeys() {
    for (std::size_t j = 1; j + 1 < keyframes_.size(); ++j) {
        const float previous = keyframes_[j - 1].value;
        const float next = keyframes_[j + 1].value;
        Keyframe& key = keyframes_[j];
        float in = (previous + key.value) * 0.5f;
        float out = (next + key.value) * 0.5f;
        // The shift makes the two controls average to the key's value. With values 0, 10, 40, in
        // is 5 and out is 25, the shift is -5, so in becomes 0 and out becomes 20.
        const float shift = ((key.value - out) + (key.value - in)) * 0.5f;
        key.inControl = in + shift;
        key.outControl = out + shift;
    }
}

float QVAnimationCurve::evaluate(float x) const {
    if (keyframes_.empty()) return 0.0f;
    if (keyframes_.size() == 1) return keyframes_[0].value;

    // The last key not later than x; the key after it is later than x, so the segment's
    // length below is positive even where keys share a time.
    std::ptrdiff_t last = -1;
    for (std::size_t i = 0; i < keyframes_.size(); ++i) {
        if (keyframes_[i].time > x) break;
        last = static_cast<std::ptrdiff_t>(i);
    }
    if (last < 0) return keyframes_.front().value;
    if (static_cast<std::size_t>(last) + 1 == keyframes_.size()) return keyframes_.back().value;

    const Keyframe& a = keyframes_[last];
    const Keyframe& b = keyframes_[last + 1];
    // For keys at time 0, value 0 (out 0) and time 2, value 8 (in 8), x = 1 gives t = 0.5 and a
    // result of 0 + 0 + 3 + 1 = 4.
    const float t = (x - a.time) / (b.time - a.time);
    const float s = 1.0f - t;
    return s * s * s * a.value + 3.0f * t * s * s * a.outControl + 3.0f * t * t * s * b.inControl +
           t * t * t * b.value;
}

msgpack::object QVAnimationCurve::pointsObject(msgpack::zone& zone) const {
    const std::size_t count = keyframes_.size() * 2;
    msgpack::object points;
    points.type = msgpack::type::ARRAY;
    points.via.array.size = static_cast<uint32_t>(count);
    // With no keys the array is null with size zero and nothing is allocated. Otherwise the
    // elements live in the caller's zone.
    points.via.array.ptr =
        count ? static_cast<msgpack::object*>(zone.allocate_align(sizeof(msgpack::object) * count)) : nullptr;
    for (std::size_t k = 0; k < keyframes_.size(); ++k) {
        const Keyframe& key = keyframes_[k];
        points.via.array.ptr[2 * k] = floatArrayObject<2>({key.time, key.value}, zone);
        points.via.array.ptr[2 * k + 1] = floatArrayObject<2>({key.inControl, key.outControl}, zone);
    }
    return points;
}

void QVAnimationCurve::appendPoints(const msgpack::object& points) {
    if (points.type != msgpack::type::ARRAY) throw msgpack::type_error();
    std::vector<std::array<float, 2>> pairs;
    pairs.reserve(points.via.array.size);
    // Every element is converted before any key is appended, so a failing conversion leaves the
    // keys as they were.
    for (uint32_t i = 0; i < points.via.array.size; ++i) pairs.push_back(floatArray<2>(points.via.array.ptr[i]));

    // Elements come in pairs; a trailing odd one is ignored.
    for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
        const auto& timeValue = pairs[k];
        const auto& controls = pairs[k + 1];
        // Keys are appended as stored, after any existing ones, without sorting or smoothing.
        keyframes_.push_back(Keyframe{controls[0], timeValue[0], timeValue[1], controls[1]});
    }
}

QVAnimationCurveMap copyCurveMap(const QVAnimationCurveMap& curves) {
    QVAnimationCurveMap copies;
    for (const auto& [state, curve] : curves)
        if (curve) copies.emplace(state, QVAnimationCurve::copy(*curve));
    return copies;
}

void QVAnimationCurve::registerKeys() const {
    // Besides its own keys, the curve registers the keys of the per-state entries that
    // writeCurveMap builds.
    for (const char* name : {"points", "preset", "state", "animation"}) registerKeyName(name);
}

void QVAnimationCurve::pack(QVMessagePackMap& map) const {
    map.setObject("points", pointsObject(map.zone()));
    map.setInt("preset", preset_);
}

void QVAnimationCurve::unpack(const QVMessagePackMap& map) {
    if (const msgpack::object* points = map.find("points")) appendPoints(*points);
    map.getInt("preset", preset_);
}

msgpack::object writeCurveMap(const QVAnimationCurveMap& curves, const QVMessagePackMap& enclosing) {
    msgpack::zone& zone = enclosing.zone();
    msgpack::object list;
    list.type = msgpack::type::ARRAY;
    list.via.array.size = static_cast<uint32_t>(curves.size());
    list.via.array.ptr = curves.empty() ? nullptr
                                        : static_cast<msgpack::object*>(
                                              zone.allocate_align(sizeof(msgpack::object) * curves.size()));
    std::size_t index = 0;
    for (const auto& [state, curve] : curves) {
        // Both nested maps use the enclosing zone, where the list's elements were also allocated.
        QVMessagePackMap curveMap(zone);
        curve->pack(curveMap);
        QVMessagePackMap entry(zone);
        entry.setInt("state", state);
        entry.setMap("animation", curveMap);
        list.via.array.ptr[index++] = entry.toObject(zone);
    }
    return list;
}

void readCurveMap(const msgpack::object& animations, QVAnimationCurveMap& curves) {
    if (animations.type != msgpack::type::ARRAY) throw msgpack::type_error();
    for (uint32_t i = 0; i < animations.via.array.size; ++i) {
        QVMessagePackMap entry;
        entry.addEntries(animations.via.array.ptr[i]);
        int32_t state = kSkippedState;
        // A missing state or a state of -1 skips the element. Any other state replaces the curve
        // held for it.
        if (!entry.getInt("state", state) || state == kSkippedState) continue;
        auto curve = QVAnimationCurve::newDefault();
        QVMessagePackMap curveMap;
        // Without an "animation" map the state still gets an empty curve with the default preset.
        if (entry.getMap("animation", curveMap)) curve->unpack(curveMap);
        curves[state] = std::move(curve);
    }
}

QVAnimationCurve* curveForState(const QVAnimationCurveMap& curves, int32_t state) {
    auto found = curves.find(state);
    return found == curves.end() ? nullptr : found->second.get();
}

const QVAnimationCurveMap& QVAnimationCurveSlot::noCurves() {
    // Never destroyed: attributes of static objects may be read after the
    // process's other statics are gone.
    static const QVAnimationCurveMap* const none = new QVAnimationCurveMap;
    return *none;
}
