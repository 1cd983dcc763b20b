/*
 * Steps the ring's current position. From the past-the-end start, next begins the first target and
 * ends nothing. Otherwise it ends the current target, wraps on by one and begins that one, so with
 * two targets the draws alternate between them.
 */
#include "world3d/render/effects/QVFboTargetRing.h"

QVFboRenderTarget* QVFboTargetRing::current() const {
    return position_ < targets_.size() ? targets_[position_].get() : nullptr;
}

QVFboRenderTarget* QVFboTargetRing::next() {
    if (targets_.empty()) return nullptr;
    if (position_ >= targets_.size()) {
        position_ = 0;
    } else {
        targets_[position_]->end();
        position_ = (position_ + 1) % targets_.size();
    }
    targets_[position_]->begin();
    return targets_[position_].get();
}
