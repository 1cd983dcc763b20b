#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread from any thread (audio finish callbacks, the
// loading thread). The director drains it once per frame, before the scheduler.
class MainThreadQueue {
public:
    static void post(std::function<void()> work);

    // Runs everything posted so far, in posting order; work posted while
    // draining waits for the next drain.
    static void drain();

    static size_t pendingCount();
};

}  // namespace engine
