#pragma once

#include <cstdint>
#include <memory>

// One score counter: the value of the play in progress, the best and the
// accumulated value, and optionally its own state at the last checkpoint.
// Copies copy the checkpoint counter too.
template <class T>
struct QVScoreCounter {
    T current{};
    T best{};
    T total{};
    std::unique_ptr<QVScoreCounter> checkpoint;

    QVScoreCounter() = default;
    QVScoreCounter(T current, T best, T total) : current(current), best(best), total(total) {}
    QVScoreCounter(const QVScoreCounter& source)
        : current(source.current), best(source.best), total(source.total),
          checkpoint(source.checkpoint ? std::make_unique<QVScoreCounter>(*source.checkpoint) : nullptr) {}
    QVScoreCounter(QVScoreCounter&&) noexcept = default;
    QVScoreCounter& operator=(const QVScoreCounter& source) {
        if (this != &source) *this = QVScoreCounter(source);
        return *this;
    }
    QVScoreCounter& operator=(QVScoreCounter&&) noexcept = default;

    // The checkpoint counter, created all zero when missing.
    QVScoreCounter& checkpointCounter() {
        if (!checkpoint) checkpoint = std::make_unique<QVScoreCounter>();
        return *checkpoint;
    }
};

using QVDistanceCounter = QVScoreCounter<float>;
using QVCountCounter = QVScoreCounter<std::int32_t>;
