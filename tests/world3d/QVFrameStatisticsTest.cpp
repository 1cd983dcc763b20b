/*
 * Tests the shared frame statistics singleton against a fake clock, where every read advances by a
 * known step. The fixture installs that clock and counts its reads. Each test turns recording on,
 * brackets update or render work with start, lap and finish calls, then checks either the kept
 * records or the report text gathered by the log capture. The singleton outlives every fixture, so
 * TearDown must switch it off and drop the clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/LogCapture.h"
#include "world3d/QVFrameStatistics.h"

namespace {

// Statistics on a clock that moves by a set step each time it is read.
class FrameStatistics : public ::testing::Test {
protected:
    void SetUp() override {
        // Each read advances before returning, so the first read gives tick, not zero. Tests
        // change tick between calls to give each interval its own length.
        statistics.clock = [this]() {
            ++reads;
            now += tick;
            return now;
        };
    }
    void TearDown() override {
        // The clock captures this fixture, which is destroyed after the test. Leaving the clock
        // installed in the singleton would let a later test call into a dead object.
        statistics.enabled = false;
        statistics.clock = nullptr;
    }

    std::string joined() const {
        std::string text;
        for (const std::string& line : log.lines()) text += line;
        return text;
    }

    QVFrameStatistics& statistics = QVFrameStatistics::shared();
    std::uint64_t now = 0;
    std::uint64_t tick = 1000000;  // 1 ms
    int reads = 0;
    LogCapture log;
};

// enabled is not set here, so it stays false as TearDown left it. The read count of 0 shows that
// disabled calls never touch the clock.
TEST_F(FrameStatistics, OffReadsNoClockAndKeepsNothing) {
    statistics.reportInterval = 1.0f;
    for (int i = 0; i < 120; ++i) {
        statistics.startUpdate();
        statistics.lap(statistics.currentUpdate, &QVUpdateTiming::physics);
        statistics.finishUpdate();
        statistics.startRender();
        statistics.finishRender();
        statistics.advanceReportTimer(1.0f / 60.0f);
    }
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(statistics.updateRecords.empty());
    EXPECT_TRUE(statistics.renderRecords.empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FrameStatistics, LapsMeasureFromTheLastMark) {
    statistics.enabled = true;
    // The clock reads 1,000,000 at start, 3,000,000 and 6,000,000 at the laps, and 9,000,000 at
    // finish. Records keep thousandths, so parenting is 2000, physics is 3000, and total is
    // (9,000,000 − 1,000,000) / 1000 = 8000.
    statistics.startUpdate();
    tick = 2000000;
    statistics.lap(statistics.currentUpdate, &QVUpdateTiming::parenting);
    tick = 3000000;
    statistics.lap(statistics.currentUpdate, &QVUpdateTiming::physics);
    statistics.finishUpdate();
    ASSERT_EQ(statistics.updateRecords.size(), 1u);
    const QVUpdateTiming& record = statistics.updateRecords.back();
    EXPECT_EQ(record.parenting, 2000u);
    EXPECT_EQ(record.physics, 3000u);
    EXPECT_EQ(record.total, 8000u);
    // The singleton keeps its records across tests, so they are cleared for the next one.
    statistics.updateRecords.clear();
}

TEST_F(FrameStatistics, ReportsComeInOrderOncePerIntervalAndEmptySeriesGiveZero) {
    statistics.enabled = true;
    statistics.reportInterval = 1.0f;
    statistics.reportTimer = 0.0f;
    // The only sample is one render lasting one clock step of 1,000,000, which the report shows as
    // Total: 1. The visit and update series stay empty and must print 0.
    statistics.startRender();
    statistics.finishRender();
    for (int i = 0; i < 59; ++i) statistics.advanceReportTimer(1.0f / 60.0f);
    EXPECT_TRUE(log.lines().empty());
    // Fifty-nine sixtieths fall short of the 1.0 interval. The sixtieth step carries a small extra
    // so that float rounding of the sum cannot leave the timer just under it.
    statistics.advanceReportTimer(1.0f / 60.0f + 1e-4f);
    const std::string text = joined();
    const size_t visit = text.find("Scene Visit average:\nShadowmap: 0\nForward: 0\nTotal: 0\n-------\n");
    const size_t render = text.find("Scene Render average:\nTotal: 1\n-------\n");
    const size_t update = text.find("Scene Update average:\nParenting: 0\nScene Components: 0\nEntities Update: 0\n"
                                    "Purge: 0\nPath Update: 0\nPhysics: 0\nCollision: 0\nLight Update: 0\nTotal: 0\n-------\n");
    ASSERT_NE(visit, std::string::npos) << text;
    ASSERT_NE(render, std::string::npos) << text;
    ASSERT_NE(update, std::string::npos) << text;
    // The report must print the visit, render and update sections in that order.
    EXPECT_LT(visit, render);
    EXPECT_LT(render, update);
    // Reporting consumes the render records it averaged.
    EXPECT_TRUE(statistics.renderRecords.empty());
}

}  // namespace
