#include "engine/base/MainThreadQueue.h"

namespace engine {
namespace {
// Never destroyed: the audio thread may post finished sounds while the process's statics are torn down at exit.
std::mutex& queueMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::vector<std::function<void()>>& pending() {
    static auto* work = new std::vector<std::function<void()>>;
    return *work;
}
}  // namespace

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(queueMutex());
    pending().push_back(std::move(work));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex());
        batch.swap(pending());
    }
    for (auto& work : batch) work();
}

size_t MainThreadQueue::pendingCount() {
    std::lock_guard<std::mutex> lock(queueMutex());
    return pending().size();
}

}  // namespace engine
