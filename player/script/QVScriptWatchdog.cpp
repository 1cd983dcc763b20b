/*
 * Runs a background thread that checks, at each tick, whether the outermost script call in
 * progress has run too long or grown resident memory past a budget, and if so records why and asks
 * the engine to interrupt. The main thread brackets each call with callStarted and callEnded, and
 * each one bumps a generation counter, so an odd value means a call is running. interruptRequested
 * answers only when the recorded generation equals the current one, so a request made for a call
 * that has already ended is ignored. Limits are atomics that the thread rereads at every tick. The
 * destructor stops the thread under the mutex and joins it.
 */
#include "script/QVScriptWatchdog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include <js/Interrupt.h>

namespace {

using Clock = std::chrono::steady_clock;

// A count since the steady clock's epoch, so only the difference between two such values has
// meaning.
std::int64_t nanoseconds(Clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

}  // namespace

// A negative time limit becomes 0, which turns the time check off. thread_ is declared last, so
// every other member is initialised before run() starts.
QVScriptWatchdog::QVScriptWatchdog(JSContext* cx, int timeLimitMs, std::size_t memoryBudgetBytes)
    : cx_(cx), timeLimitMs_(std::max(timeLimitMs, 0)), memoryBudget_(memoryBudgetBytes), thread_([this] { run(); }) {}

// Relaxed stores: watch() reads both limits on each tick, so a change also applies to a call that
// is already running, from the next tick on.
void QVScriptWatchdog::setLimits(int timeLimitMs, std::size_t memoryBudgetBytes) {
    timeLimitMs_.store(std::max(timeLimitMs, 0), std::memory_order_relaxed);
    memoryBudget_.store(memoryBudgetBytes, std::memory_order_relaxed);
}

// Often enough to stop a call close to its limit, rarely enough to cost nothing.
std::chrono::milliseconds QVScriptWatchdog::tick() const {
    const int limit = timeLimitMs_.load(std::memory_order_relaxed);
    // A tenth of the limit, kept between 1 and 20 ms. For example, 150 ms gives 15 ms, 5 ms gives
    // 0 and then 1 ms, 1000 ms gives 20 ms, and no limit gives 20 ms.
    return std::chrono::milliseconds(std::clamp(limit > 0 ? limit / 10 : 20, 1, 20));
}

QVScriptWatchdog::~QVScriptWatchdog() {
    {
        // stopping_ is set under the mutex so that the wait_for predicate in run() cannot check it
        // just before it changes and then sleep through the notify.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void QVScriptWatchdog::callStarted(Clock::time_point start) {
    // The start time is stored before the release increment, so a watcher that acquires the new
    // odd generation also sees this call's start.
    startNs_.store(nanoseconds(start), std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
}

// Turns the generation back to even, which also makes any interrupt recorded for the call just
// ended stale.
void QVScriptWatchdog::callEnded() { generation_.fetch_add(1, std::memory_order_release); }

QVScriptWatchdog::Reason QVScriptWatchdog::interruptRequested() const {
    const std::uint64_t current = generation_.load(std::memory_order_acquire);
    // For example, a call at generation 5 is interrupted, so interruptedGeneration_ is 5. After
    // callEnded the generation is 6 and the result is None; the next call is 7, which does not
    // match, so the result is also None.
    if ((current & 1) == 0 || interruptedGeneration_.load(std::memory_order_acquire) != current) return Reason::None;
    return reason_.load(std::memory_order_relaxed);
}

std::size_t QVScriptWatchdog::residentBytes() {
    // The second field of statm is the resident set in pages.
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    // Every failure to open, read or parse returns 0.
    if (fd < 0) return 0;
    // The zeroed buffer, with one byte kept back from the read, keeps the text terminated for
    // sscanf.
    char text[128] = {};
    const ssize_t read = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (read <= 0) return 0;
    unsigned long size = 0, resident = 0;
    if (std::sscanf(text, "%lu %lu", &size, &resident) != 2) return 0;
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

void QVScriptWatchdog::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    // wait_for returns true only once stopping_ is set. Each timeout runs watch() with the mutex
    // released, and the tick is recomputed so that new limits also change the interval.
    while (!wake_.wait_for(lock, tick(), [this] { return stopping_; })) {
        lock.unlock();
        watch();
        lock.lock();
    }
}

void QVScriptWatchdog::watch() {
    const std::uint64_t generation = generation_.load(std::memory_order_acquire);
    const std::int64_t start = startNs_.load(std::memory_order_relaxed);
    // Reading the generation again after startNs_ skips this tick if a call began or ended between
    // the two reads, since startNs_ might then belong to a different call.
    if ((generation & 1) == 0 || generation_.load(std::memory_order_acquire) != generation) return;
    // Only one interrupt is requested per call.
    if (interruptedGeneration_.load(std::memory_order_relaxed) == generation) return;

    // The memory a call starts from is read on the first tick that sees it, so
    // calls shorter than a tick never read it.
    const std::size_t budget = memoryBudget_.load(std::memory_order_relaxed);
    // This is the first tick for a new call, so it takes the memory baseline, or 0 when there is
    // no budget.
    if (generation != watchedGeneration_) {
        watchedGeneration_ = generation;
        residentAtStart_ = budget > 0 ? residentBytes() : 0;
    }
    const std::chrono::nanoseconds limit = std::chrono::milliseconds(timeLimitMs_.load(std::memory_order_relaxed));
    // For example, with a limit of 100 ms and 103 ms elapsed, 103e6 >= 100e6, so the reason is
    // Time. Time is checked first, so when both limits are exceeded the reason is Time.
    if (limit.count() > 0 && nanoseconds(Clock::now()) - start >= limit.count()) {
        requestInterrupt(Reason::Time, generation);
        return;
    }
    if (budget == 0) return;
    const std::size_t resident = residentBytes();
    // The first test prevents unsigned wrap when memory has shrunk. For example, with a start of
    // 200 MB, 330 MB now and a budget of 100 MB, growth is 130 MB, which is more than 100 MB, so
    // the reason is Memory.
    if (resident > residentAtStart_ && resident - residentAtStart_ > budget) {
        growth_.store(resident - residentAtStart_, std::memory_order_relaxed);
        requestInterrupt(Reason::Memory, generation);
    }
}

void QVScriptWatchdog::requestInterrupt(Reason reason, std::uint64_t generation) {
    reason_.store(reason, std::memory_order_relaxed);
    // reason_ is stored before this release store, so interruptRequested's acquire load that sees
    // this generation also sees the reason.
    interruptedGeneration_.store(generation, std::memory_order_release);
    JS_RequestInterruptCallback(cx_);
}
