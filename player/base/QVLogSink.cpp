#include "base/QVLogSink.h"

#include <mutex>

#include "engine/platform/Log.h"

namespace {
std::mutex& captureMutex() {
    static std::mutex mutex;
    return mutex;
}

QVLogSink::Capture& capture() {
    static QVLogSink::Capture current;
    return current;
}

// Engine log lines share this sink, so they reach standard error and the tests' capture alike.
const bool engineLogRouted = [] {
    engine::setLogWriter(&QVLogSink::write);
    return true;
}();
}  // namespace

void QVLogSink::write(std::string_view message) {
    engine::writeLogLine(message);
    std::lock_guard<std::mutex> lock(captureMutex());
    if (capture()) capture()(message);
}

void QVLogSink::setCapture(Capture newCapture) {
    std::lock_guard<std::mutex> lock(captureMutex());
    capture() = std::move(newCapture);
}
