#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Times in nanoseconds of the steady clock; durations in microseconds.
struct QVRenderTiming {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::uint32_t total = 0;
};

struct QVUpdateTiming {
    std::uint64_t start = 0;
    std::uint64_t mark = 0;
    std::uint32_t total = 0;
    std::uint32_t parenting = 0;
    std::uint32_t sceneComponents = 0;
    std::uint32_t entitiesUpdate = 0;
    std::uint32_t purge = 0;
    std::uint32_t pathUpdate = 0;
    std::uint32_t physics = 0;
    std::uint32_t collision = 0;
    std::uint32_t lightUpdate = 0;
};

struct QVVisitTiming {
    std::uint64_t start = 0;
    std::uint64_t mark = 0;
    std::uint32_t total = 0;
    std::uint32_t shadowmap = 0;
    std::uint32_t forward = 0;
};

// A developer's timing of the root scene's render, the 3D world's step and its
// pass loop: averages written to the log once per report interval of world
// time. Off unless a developer turns it on; while off nothing reads the clock.
class QVFrameStatistics {
public:
    static QVFrameStatistics& shared();

    bool enabled = false;
    float reportInterval = 0.0f;
    float reportTimer = 0.0f;
    QVRenderTiming currentRender;
    std::vector<QVRenderTiming> renderRecords;
    QVUpdateTiming currentUpdate;
    std::vector<QVUpdateTiming> updateRecords;
    QVVisitTiming currentVisit;
    std::vector<QVVisitTiming> visitRecords;
    // Now in nanoseconds; the steady clock unless a test gives another.
    std::function<std::uint64_t()> clock;

    void startRender();
    void finishRender();
    void startUpdate();
    void finishUpdate();
    void startVisit();
    void finishVisit();
    // The lap's field becomes the time since the last mark, and the mark moves to now.
    template <class Timing>
    void lap(Timing& record, std::uint32_t Timing::*field) {
        if (!enabled) return;
        const std::uint64_t now = clock();
        record.*field = micros(record.mark, now);
        record.mark = now;
    }
    // Writes the visit, render and update reports whenever the timer reaches the interval.
    void advanceReportTimer(float dt);
    void reportRender();
    void reportUpdate();
    void reportVisit();

private:
    QVFrameStatistics();

    // A record with laps starts with every field 0 and its start and mark now.
    template <class Timing>
    void open(Timing& record) {
        record = Timing();
        record.start = record.mark = clock();
    }
    // Marks now, totals the record and keeps it.
    template <class Timing>
    void close(Timing& record, std::vector<Timing>& records) {
        record.mark = clock();
        record.total = micros(record.start, record.mark);
        records.push_back(record);
    }
    static std::uint32_t micros(std::uint64_t from, std::uint64_t to) { return static_cast<std::uint32_t>((to - from) / 1000); }
};
