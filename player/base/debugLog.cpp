/*
 * Formats the arguments with the engine's line formatter and hands the resulting line to the log
 * sink.
 */
#include "base/debugLog.h"

#include <cstdarg>
#include <string>

#include "base/QVLogSink.h"
#include "engine/platform/Log.h"

void debugLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = engine::formatLogLine(format, args);
    va_end(args);
    QVLogSink::write(line);
}
