#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "app/QVScoreCounter.h"

// The distance, points and coins of one world, or of the whole game for the
// global record (the empty name).
struct QVScoreRecord {
    QVDistanceCounter distance;
    QVCountCounter points;
    QVCountCounter coins;

    // Copies each counter's current value into its checkpoint counter, which is
    // created when missing.
    void snapshot();
    // Each counter's current value goes back to its checkpoint counter's, 0 without one.
    void restoreSnapshot();

    // Zeroes the counter's current value (its best and total too when asked) and
    // its checkpoint counter's, which is created when missing.
    template <class T>
    static void resetCounter(QVScoreCounter<T>& counter, bool alsoBestAndTotal) {
        counter.current = 0;
        if (alsoBestAndTotal) {
            counter.best = 0;
            counter.total = 0;
        }
        counter.checkpointCounter().current = 0;
    }
};

// Adds rewards: each counter's current value and total grow, and its best follows the current value.
void creditScore(QVScoreRecord& record, std::int32_t coins, std::int32_t points);

using QVScoreTable = std::unordered_map<std::string, QVScoreRecord>;

// The process-wide score table, empty at start.
QVScoreTable& scoreTable();

// Find-or-insert; "" is the global record.
QVScoreRecord& scoreRecord(const std::string& name);
// The record of the running 3D world, or the global record when none runs.
QVScoreRecord& currentScoreRecord();

// Sums of the current values of every world's record (the global one left out).
float sumWorldDistance();
std::int32_t sumWorldPoints();
std::int32_t sumWorldCoins();

// Zeroes the selected counters' current values (and best and total too when
// asked) in every record, including each one's checkpoint counter, which is
// created when missing.
void resetGlobalScores(bool distance, bool points, bool coins, bool alsoBestAndTotal);

// The "QVP_Scores" text of the table, and its reader. The reader keeps the
// current values in memory (unless zeroCurrent) and raises best and total to
// at least them. An empty version first tries the old six-number layout.
std::string serializeScores();
void parseScores(const std::string& version, const std::string& text, bool zeroCurrent);
