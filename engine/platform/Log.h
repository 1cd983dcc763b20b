#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The engine's log line: printf-style, cut to 254 characters like the player's
// own log, written as one line. Goes to standard error until an application
// installs its own writer.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogWriter = std::function<void(std::string_view)>;

// Installs where engine log lines go; an empty writer restores standard error.
void setLogWriter(LogWriter writer);

// The text of one log line, as log() makes it: printf-style, cut to 254 characters.
std::string formatLogLine(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// Writes the line and its line break to standard error in one write, so lines
// from different threads never interleave.
void writeLogLine(std::string_view line);

}  // namespace engine
