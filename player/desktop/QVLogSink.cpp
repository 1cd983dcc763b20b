/*
 * Writes each log line to standard error and then passes it to an optional capture callback. The
 * engine's logger is pointed here during static initialisation.
 */
#include "desktop/QVLogSink.h"

#include <unistd.h>

#include <mutex>
#include <string>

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
    std::string line(message);
    line.push_back('\n');
    const char* data = line.data();
    size_t left = line.size();
    // ::write may take only part of the line, so the rest follows until it is all written. An
    // error or a zero-byte write drops whatever remains.
    while (left > 0) {
        ssize_t n = ::write(STDERR_FILENO, data, left);
        if (n <= 0) break;
        data += n;
        left -= static_cast<size_t>(n);
    }
    // The callback runs under the same lock that setCapture takes, and it gets the message without
    // the added newline.
    std::lock_guard<std::mutex> lock(captureMutex());
    if (capture()) capture()(message);
}

void QVLogSink::setCapture(Capture newCapture) {
    std::lock_guard<std::mutex> lock(captureMutex());
    capture() = std::move(newCapture);
}
