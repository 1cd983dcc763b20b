#pragma once

#include <functional>
#include <string_view>

namespace engine {

// The engine's log line: printf-style, cut to 254 characters like the player's
// own log, written as one line. Goes to standard error until an application
// installs its own writer.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogWriter = std::function<void(std::string_view)>;

// Installs where engine log lines go; an empty writer restores standard error.
void setLogWriter(LogWriter writer);

}  // namespace engine
