#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

// Where the two-pass load stands: the attributes pass (stage 0), the
// connections pass (stage 1) and the end (stage 2). The loading thread alone
// changes it; the main thread only reads the progress, which is atomic.
struct QVLoadingState {
    static constexpr const char* kFirstClassName = "QVModelGeneralSettings";

    QVLoadingState() { reset(); }

    void reset();

    // The record file of the current class and index for the stage:
    // "QVModelFont.0.attributes.pack"; empty once loading has ended.
    std::string fileName() const;

    // Moves to the next pass, or to the end after the second; returns the stage.
    int nextStage();

    // Stores the progress for names loaded out of a total: each pass takes half
    // of the bar and never more, however many names a pass finishes.
    void updateProgress(std::size_t total);

    // Ends the load early, with the bar at its end and the load marked as failed.
    void endAsFailed();

    // Nothing read yet since the last reset.
    bool isAtStart() const { return stage == 0 && firstOfStage && loadedNames.empty(); }

    int progressValue() const { return progress.load(); }

    std::string currentName;
    std::uint32_t index = 0;
    std::unordered_set<std::string> loadedNames;
    int stage = 0;
    bool firstOfStage = true;
    // Set when a step met an error it could not carry on from; cleared by reset.
    bool failed = false;
    std::atomic<int> progress{0};
};
