/*
 * Installs a callback on QVLogSink that appends each line to a mutex-guarded vector, and removes
 * it on destruction; readers take a copy under the same lock the callback appends under.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "base/QVLogSink.h"

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        QVLogSink::setCapture([this](std::string_view line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    ~LogCapture() { QVLogSink::setCapture(nullptr); }

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

    bool contains(const std::string& line) const {
        for (const auto& l : lines())
            if (l == line) return true;
        return false;
    }

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};
