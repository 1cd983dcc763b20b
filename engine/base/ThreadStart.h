#pragma once

#include <functional>
#include <thread>

namespace engine {

// Starts a thread running `work`. Throws std::system_error, as std::thread
// does, when the system cannot make one (out of threads or memory).
std::thread startThread(std::function<void()> work);

// While set, every startThread fails as it does on a system out of threads, so
// that what a caller does then can be tried.
void setThreadStartsFail(bool fail);

}  // namespace engine
