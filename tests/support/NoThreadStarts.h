#pragma once

#include "engine/base/ThreadStart.h"

// A system out of threads for as long as it lives: every thread the code
// under test starts through engine::startThread fails to start.
class NoThreadStarts {
public:
    NoThreadStarts() { engine::setThreadStartsFail(true); }
    ~NoThreadStarts() { engine::setThreadStartsFail(false); }
    NoThreadStarts(const NoThreadStarts&) = delete;
    NoThreadStarts& operator=(const NoThreadStarts&) = delete;
};
