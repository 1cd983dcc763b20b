#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

struct JSContext;

// A thread that watches the outermost script call in progress and asks the
// engine to interrupt it once it has run past the time limit, or once the
// process's resident memory has grown past the budget since the call began.
// Starting and ending a call touch only atomics, so guarded calls stay cheap.
class QVScriptWatchdog {
public:
    enum class Reason { None, Time, Memory };

    QVScriptWatchdog(JSContext* cx, int timeLimitMs, std::size_t memoryBudgetBytes);
    // Any thread: the limits for calls from the next tick on (0 switches one off).
    void setLimits(int timeLimitMs, std::size_t memoryBudgetBytes);
    // Stops and joins the thread.
    ~QVScriptWatchdog();

    QVScriptWatchdog(const QVScriptWatchdog&) = delete;
    QVScriptWatchdog& operator=(const QVScriptWatchdog&) = delete;

    // Main thread: the outermost call begins / ends.
    void callStarted(std::chrono::steady_clock::time_point start);
    void callEnded();

    // Main thread, from the engine's interrupt callback: why the watchdog asked
    // to stop the call in progress (None when it did not, or asked for an
    // earlier call).
    Reason interruptRequested() const;
    // The resident memory the call had grown by when the watchdog stopped it.
    std::size_t memoryGrowthBytes() const { return growth_.load(std::memory_order_relaxed); }

    // The process's resident memory in bytes, 0 when it cannot be read.
    static std::size_t residentBytes();

private:
    void run();
    void watch();
    void requestInterrupt(Reason reason, std::uint64_t generation);

    std::chrono::milliseconds tick() const;

    JSContext* cx_;
    std::atomic<int> timeLimitMs_;
    std::atomic<std::size_t> memoryBudget_;

    std::atomic<std::uint64_t> generation_{0};  // odd while a call runs
    std::atomic<std::int64_t> startNs_{0};
    std::atomic<std::uint64_t> interruptedGeneration_{0};
    std::atomic<Reason> reason_{Reason::None};
    std::atomic<std::size_t> growth_{0};

    // Watchdog thread only.
    std::uint64_t watchedGeneration_ = 0;
    std::size_t residentAtStart_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};
