#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/math/Color4F.h"
#include "model/QVAttribute.h"

// Colour stops (components 0 to 1) by position. Positions match exactly, except that -0
// and +0 are one position and every NaN is one position too, so a NaN read from a record
// cannot add a stop that is never found again.
class QVAttributeGradient : public QVAttribute {
public:
    struct PositionHash {
        std::size_t operator()(float position) const;
    };
    struct PositionEqual {
        bool operator()(float a, float b) const;
    };
    using Stops = std::unordered_map<float, engine::Color4F, PositionHash, PositionEqual>;

    static constexpr engine::Color4F kMissingStopColour{0.0f, 0.0f, 0.0f, 1.0f};

    QVAttributeGradient(const std::string& name, QVModel* owner) : QVAttribute(name, owner) {}
    QVAttributeGradient(const std::string& name, QVModel* owner, const QVAttributeGradient& source)
        : QVAttribute(name, owner, source), stops_(source.stops_), flag_(source.flag_) {}

    void registerKeys() const override;
    // "gradients" only when there is a stop.
    void pack(QVMessagePackMap& map) const override;
    // The base keys, then "gradients": each stop named is set, the others stay.
    void unpack(const QVMessagePackMap& map) override;
    const char* className() const override { return "QVAttributeGradient"; }
    QVTypeId typeId() const override { return staticTypeId(); }
    QVBaseAttribute* cloneAs(const std::string& name, QVModel* owner) const override {
        return new QVAttributeGradient(name, owner, *this);
    }

    static QVTypeId staticTypeId() { return qvTypeIdOf<QVAttributeGradient>(); }

    const Stops& stops() const { return stops_; }
    // Finds or adds the stop and stores the colour; told unless silent, changed or not.
    void setStop(float position, const engine::Color4F& colour, bool silent = false);
    void setStops(const QVAttributeGradient& other, bool silent = false);
    // The colour of the stop at exactly that position, opaque black without one: stops are
    // not interpolated.
    engine::Color4F colourAt(float position) const;

    // Set by the model that made the default stops; carried by copies, never stored.
    bool flag() const { return flag_; }
    void setFlag(bool flag) { flag_ = flag; }

private:
    Stops stops_;
    bool flag_ = false;
};
