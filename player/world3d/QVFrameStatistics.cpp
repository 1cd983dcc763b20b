/*
 * Collects timings of render, update and visit passes into per-kind record lists while enabled,
 * and writes each list's per-field averages to the debug log once per report interval. Each start
 * opens a record against the injected clock and each finish closes it with its total and keeps it;
 * laps taken in between fill the phase fields of the open update or visit record. The report timer
 * advances on world time passed in by the caller, and every report empties its list, so each one
 * covers only the records made since the previous report.
 */
#include "world3d/QVFrameStatistics.h"

#include <chrono>
#include <sstream>
#include <string>
#include <utility>

#include "base/debugLog.h"

namespace {

std::uint64_t steadyNow() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

// The integer mean in milliseconds; 0 for a series without records.
template <class Timing>
float averageMillis(const std::vector<Timing>& records, std::uint32_t Timing::*field) {
    if (records.empty()) return 0.0f;
    std::uint64_t sum = 0;
    for (const Timing& record : records) sum += record.*field;
    // The mean is taken in whole microseconds before scaling, so a fraction of a microsecond is
    // dropped: records of 1500 and 2601 sum to 4101, the mean is 2050, and 2.05 is written.
    return static_cast<float>(sum / records.size()) / 1000.0f;
}

template <class Timing>
void writeReport(const char* title, std::vector<Timing>& records,
                 std::initializer_list<std::pair<const char*, std::uint32_t Timing::*>> fields) {
    std::ostringstream text;
    text << title << " average:\n";
    for (const auto& [name, field] : fields) text << name << ": " << averageMillis(records, field) << "\n";
    text << "-------\n";
    debugLog("%s", text.str().c_str());
    // Emptied after writing, so the next average starts from the records after this report.
    records.clear();
}

}  // namespace

QVFrameStatistics& QVFrameStatistics::shared() {
    // A function-local static, built on the first call; the language makes that first construction
    // happen once even across threads.
    static QVFrameStatistics statistics;
    return statistics;
}

QVFrameStatistics::QVFrameStatistics() : clock(steadyNow) {
    // Update and visit records get a mark at construction, so a lap taken before their first start
    // measures from then, not from a zero mark.
    const std::uint64_t now = clock();
    currentUpdate.start = currentUpdate.mark = now;
    currentVisit.start = currentVisit.mark = now;
}

void QVFrameStatistics::startRender() {
    if (!enabled) return;
    // Reset so no field from the previous frame survives; end equals start until the finish.
    currentRender = QVRenderTiming();
    currentRender.start = currentRender.end = clock();
}

void QVFrameStatistics::finishRender() {
    if (!enabled) return;
    currentRender.end = clock();
    // Microseconds between start and finish, truncated by integer division.
    currentRender.total = micros(currentRender.start, currentRender.end);
    renderRecords.push_back(currentRender);
}

void QVFrameStatistics::startUpdate() {
    if (enabled) open(currentUpdate);
}

void QVFrameStatistics::finishUpdate() {
    if (enabled) close(currentUpdate, updateRecords);
}

void QVFrameStatistics::startVisit() {
    if (enabled) open(currentVisit);
}

void QVFrameStatistics::finishVisit() {
    if (enabled) close(currentVisit, visitRecords);
}

void QVFrameStatistics::advanceReportTimer(float dt) {
    if (!enabled) return;
    reportTimer += dt;
    // With the interval at its default 0 and a non-negative dt, every call reports.
    if (reportTimer < reportInterval) return;
    // Subtracting, not zeroing, carries the overshoot: interval 1.0, timer 0.98, dt 0.05 gives
    // 1.03, a report, and 0.03 kept.
    reportTimer -= reportInterval;
    reportVisit();
    reportRender();
    reportUpdate();
}

void QVFrameStatistics::reportRender() {
    // Render records carry only a total, so their report has one line.
    writeReport<QVRenderTiming>("Scene Render", renderRecords, {{"Total", &QVRenderTiming::total}});
}

void QVFrameStatistics::reportUpdate() {
    writeReport<QVUpdateTiming>("Scene Update", updateRecords,
                                {{"Parenting", &QVUpdateTiming::parenting},
                                 {"Scene Components", &QVUpdateTiming::sceneComponents},
                                 {"Entities Update", &QVUpdateTiming::entitiesUpdate},
                                 {"Purge", &QVUpdateTiming::purge},
                                 {"Path Update", &QVUpdateTiming::pathUpdate},
                                 {"Physics", &QVUpdateTiming::physics},
                                 {"Collision", &QVUpdateTiming::collision},
                                 {"Light Update", &QVUpdateTiming::lightUpdate},
                                 {"Total", &QVUpdateTiming::total}});
}

void QVFrameStatistics::reportVisit() {
    writeReport<QVVisitTiming>("Scene Visit", visitRecords,
                               {{"Shadowmap", &QVVisitTiming::shadowmap},
                                {"Forward", &QVVisitTiming::forward},
                                {"Total", &QVVisitTiming::total}});
}
