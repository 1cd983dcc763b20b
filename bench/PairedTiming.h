#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

// Processor time of this thread: the machine's other load does not count.
inline double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The times of two sides of a comparison, measured alike one after the other
// in each iteration of one loop. The ratio reported is the median of the
// iterations' ratios: each pair met the same moment of a shared machine, and
// a moment the machine was busier elsewhere moves no median.
class PairedTiming {
public:
    void add(double first, double second) {
        firstTotal_ += first;
        secondTotal_ += second;
        if (second > 0.0) ratios_.push_back(first / second);
    }

    double medianRatio() const {
        if (ratios_.empty()) return 0.0;
        std::vector<double> sorted = ratios_;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
        return sorted[sorted.size() / 2];
    }

    // The ratio under its name, and each side's mean per unit of work in
    // `scale` units (1e6 for microseconds) under "<unit>_<side>".
    void report(benchmark::State& state, const std::string& ratioName, const std::string& unit, double scale,
                const std::string& firstName, const std::string& secondName, double workPerIteration = 1.0) const {
        const double work = static_cast<double>(ratios_.size()) * workPerIteration;
        if (work <= 0.0) return;
        state.counters[unit + "_" + firstName] = firstTotal_ / work * scale;
        state.counters[unit + "_" + secondName] = secondTotal_ / work * scale;
        state.counters[ratioName] = medianRatio();
    }

private:
    double firstTotal_ = 0.0;
    double secondTotal_ = 0.0;
    std::vector<double> ratios_;
};

// The benchmark's loop over blocks of `frames` calls of each side, the first
// side's then the second's, timed in this thread's processor time; the time
// reported is the first side's per call.
template <typename First, typename Second>
void timeAlternatingBlocks(benchmark::State& state, PairedTiming& timing, int frames, First&& first, Second&& second) {
    for (auto _ : state) {
        const double start = threadSeconds();
        for (int frame = 0; frame < frames; ++frame) first();
        const double middle = threadSeconds();
        for (int frame = 0; frame < frames; ++frame) second();
        const double end = threadSeconds();
        timing.add(middle - start, end - middle);
        state.SetIterationTime((middle - start) / frames);
    }
}
