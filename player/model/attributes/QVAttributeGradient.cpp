/*
 * Reads and writes a gradient's colour stops as MessagePack records and keeps them in a map whose
 * hash and equality treat every NaN as one position and -0 as +0. pack writes one record per stop
 * with its position and four components; unpack merges the records into the stops already held.
 * The setters tell the owner unless silent, and colourAt only finds a stop at an exact position.
 */
#include "model/attributes/QVAttributeGradient.h"

#include <cmath>
#include <functional>

#include <msgpack.hpp>

#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/QVRecordNumbers.h"

namespace {

std::array<float, 4> componentsOf(const engine::Color4F& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

std::size_t QVAttributeGradient::PositionHash::operator()(float position) const {
    // Every NaN gets the same hash, which matches PositionEqual counting any two NaNs as equal.
    if (std::isnan(position)) return 0x7fc00000u;
    // -0 compares equal to +0, so it is turned into +0 before hashing to give both the same hash.
    return std::hash<float>()(position == 0.0f ? 0.0f : position);
}

bool QVAttributeGradient::PositionEqual::operator()(float a, float b) const {
    return a == b || (std::isnan(a) && std::isnan(b));
}

void QVAttributeGradient::registerKeys() const {
    QVAttribute::registerKeys();
    for (const char* key : {"pos", "color", "gradients"}) registerKeyName(key);
}

void QVAttributeGradient::pack(QVMessagePackMap& map) const {
    QVAttribute::pack(map);
    if (stops_.empty()) return;
    msgpack::zone& zone = map.zone();
    std::vector<msgpack::object> list;
    list.reserve(stops_.size());
    // The records follow the unordered map's iteration order, so stops are not written sorted by
    // position.
    for (const auto& [position, colour] : stops_) {
        QVMessagePackMap stop(map.zone());
        stop.setFloat("pos", position);
        stop.setObject("color", floatArrayObject<4>(componentsOf(colour), zone));
        list.push_back(stop.toObject(zone));
    }
    map.setObject("gradients", msgpack::object(list, zone));
}

void QVAttributeGradient::unpack(const QVMessagePackMap& map) {
    QVAttribute::unpack(map);
    const msgpack::object* gradients = map.find("gradients");
    if (!gradients) return;
    if (gradients->type != msgpack::type::ARRAY) throw msgpack::type_error();
    for (std::uint32_t i = 0; i < gradients->via.array.size; ++i) {
        QVMessagePackMap stop;
        stop.addEntries(gradients->via.array.ptr[i]);
        float position = 0.0f;
        if (const msgpack::object* pos = stop.find("pos")) position = QVMessagePackMap::toFloat(*pos);
        // A stop without "pos" lands at position 0. An existing stop at that position keeps its
        // colour unless "color" is present, and a new stop starts from the default-constructed
        // colour.
        engine::Color4F& colour = stops_.try_emplace(position, engine::Color4F()).first->second;
        if (const msgpack::object* components = stop.find("color")) {
            const std::array<float, 4> c = floatArray<4>(*components);
            colour = engine::Color4F(c[0], c[1], c[2], c[3]);
        }
    }
}

void QVAttributeGradient::setStop(float position, const engine::Color4F& colour, bool silent) {
    stops_[position] = colour;
    if (!silent) notifyOwner(kValueChanged);
}

void QVAttributeGradient::setStops(const QVAttributeGradient& other, bool silent) {
    // Copying from itself is skipped, but the owner is still told unless silent.
    if (&other != this) stops_ = other.stops_;
    if (!silent) notifyOwner(kValueChanged);
}

engine::Color4F QVAttributeGradient::colourAt(float position) const {
    auto found = stops_.find(position);
    return found == stops_.end() ? kMissingStopColour : found->second;
}
