#include "engine/platform/Log.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine {
namespace {
std::mutex& writerMutex() {
    static std::mutex mutex;
    return mutex;
}

LogWriter& installedWriter() {
    static LogWriter writer;
    return writer;
}

void writeToStderr(std::string_view message) {
    std::string line(message);
    line.push_back('\n');
    const char* data = line.data();
    size_t left = line.size();
    while (left > 0) {
        ssize_t n = ::write(STDERR_FILENO, data, left);
        if (n <= 0) return;
        data += n;
        left -= static_cast<size_t>(n);
    }
}
}  // namespace

void log(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(buffer, 255, format, args);
    va_end(args);
    if (written < 0) buffer[0] = '\0';

    LogWriter writer;
    {
        std::lock_guard<std::mutex> lock(writerMutex());
        writer = installedWriter();
    }
    if (writer)
        writer(buffer);
    else
        writeToStderr(buffer);
}

void setLogWriter(LogWriter writer) {
    std::lock_guard<std::mutex> lock(writerMutex());
    installedWriter() = std::move(writer);
}

}  // namespace engine
