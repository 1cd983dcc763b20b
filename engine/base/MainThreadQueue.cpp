#include "engine/base/MainThreadQueue.h"

namespace engine {
namespace {
std::mutex& queueMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& pending() {
    static std::vector<std::function<void()>> work;
    return work;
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
