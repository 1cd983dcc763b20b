#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "world3d/render/effects/QVFboRenderTarget.h"

// The targets the post effects read and draw into, in a fixed order with a
// current position that starts past the last one.
class QVFboTargetRing {
public:
    void add(std::unique_ptr<QVFboRenderTarget> target) { targets_.push_back(std::move(target)); }
    size_t size() const { return targets_.size(); }
    // Null when the position is past the last target.
    QVFboRenderTarget* current() const;
    // Ends the current target, moves one place on (wrapping) and begins the new one.
    QVFboRenderTarget* next();
    void reset() { position_ = kPast; }

private:
    std::vector<std::unique_ptr<QVFboRenderTarget>> targets_;
    static constexpr size_t kPast = std::numeric_limits<size_t>::max();
    size_t position_ = kPast;
};
