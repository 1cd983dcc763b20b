#include "app/debugLog.h"

#include <cstdarg>
#include <cstdio>

#include "desktop/QVLogSink.h"

void debugLog(const char* format, ...) {
    // 256 bytes with a count of 255: at most 254 characters survive, always terminated.
    char buffer[256];
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(buffer, 255, format, args);
    va_end(args);
    if (written < 0) buffer[0] = '\0';
    QVLogSink::write(buffer);
}
