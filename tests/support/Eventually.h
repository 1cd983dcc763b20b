#pragma once

#include <chrono>
#include <thread>

// Polls until the condition holds or ten seconds have passed; for what other
// threads bring about in their own time.
template <typename Condition>
bool eventually(Condition condition) {
    for (int i = 0; i < 2000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return condition();
}
