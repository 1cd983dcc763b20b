/*
 * Starts threads through one function, which a process-wide atomic flag can make throw the same
 * error std::thread raises when no thread can be made.
 */
#include "engine/base/ThreadStart.h"

#include <atomic>
#include <system_error>
#include <utility>

namespace engine {
namespace {
// Atomic, because the flag may be set on one thread while another starts a thread.
std::atomic<bool>& startsFail() {
    static std::atomic<bool> fail{false};
    return fail;
}
}  // namespace

std::thread startThread(std::function<void()> work) {
    if (startsFail().load()) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    return std::thread(std::move(work));
}

void setThreadStartsFail(bool fail) { startsFail().store(fail); }

}  // namespace engine
