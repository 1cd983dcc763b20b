/*
 * Formats each log line in a fixed buffer and sends it to the writer installed through
 * setLogWriter, or otherwise to standard error.
 */
#include "engine/platform/Log.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine {
namespace {
// Function-local statics are built on first use, so logging works even during other files' static
// initialisation.
std::mutex& writerMutex() {
    static std::mutex mutex;
    return mutex;
}

LogWriter& installedWriter() {
    static LogWriter writer;
    return writer;
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatLogLine(format, args);
    va_end(args);

    // The writer is copied under the lock and called after it is released, so a writer that logs
    // or replaces the writer does not deadlock.
    LogWriter writer;
    {
        std::lock_guard<std::mutex> lock(writerMutex());
        writer = installedWriter();
    }
    if (writer)
        writer(line);
    else
        writeLogLine(line);
}

void setLogWriter(LogWriter writer) {
    std::lock_guard<std::mutex> lock(writerMutex());
    installedWriter() = std::move(writer);
}

std::string formatLogLine(const char* format, va_list args) {
    // 256 bytes with a count of 255: at most 254 characters survive, always terminated.
    char buffer[256];
    int written = std::vsnprintf(buffer, 255, format, args);
    // A negative count means an encoding error; the line becomes empty rather than holding unset
    // bytes.
    if (written < 0) buffer[0] = '\0';
    return buffer;
}

void writeLogLine(std::string_view line) {
    std::string text(line);
    text.push_back('\n');
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(STDERR_FILENO, data, left);
        // An error or a zero-byte write gives up, and the rest of the line is dropped.
        if (n <= 0) return;
        data += n;
        left -= static_cast<size_t>(n);
    }
}

}  // namespace engine
