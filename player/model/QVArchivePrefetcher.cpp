#include "model/QVArchivePrefetcher.h"

#include <sched.h>

#include <algorithm>
#include <memory>
#include <system_error>

#include "model/QVArchiveReader.h"

namespace {

constexpr std::size_t kMaxWorkers = 8;
// Each worker may read this many entries ahead of the taker, and no more.
constexpr std::size_t kEntriesPerWorker = 2;
// Entries only opened hold no bytes: the workers go this far ahead with them,
// so that keys are derived early.
constexpr std::size_t kMaxEntriesAhead = 1024;

// The cores this process may run on: fewer than the machine has under a CPU
// affinity or a container's limit, where more workers would only queue.
unsigned usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
}

// Opened earlier in the load and not read now: nothing is left to do.
bool needsNoWork(const QVPlannedEntry& entry) { return entry.openedBefore && !entry.read; }

}  // namespace

std::size_t QVArchivePrefetcher::workersFor(unsigned cores) {
    return std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, kMaxWorkers);
}

QVArchivePrefetcher::QVArchivePrefetcher(std::string path, std::vector<QVPlannedEntry> plan,
                                         std::function<std::string()> password, std::shared_ptr<QVAesKeyCache> keys)
    : path_(std::move(path)), plan_(std::move(plan)), password_(std::move(password)), keys_(std::move(keys)) {
    const std::size_t count = std::min(workersFor(usableCores()), plan_.size());
    window_ = std::max<std::size_t>(count * kEntriesPerWorker, 1);
    try {
        for (std::size_t i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        // Fewer threads than asked for still serve; none at all leaves every
        // entry to the taker, who opens what a worker did not.
    }
}

QVArchivePrefetcher::~QVArchivePrefetcher() { stop(); }

void QVArchivePrefetcher::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workToStart_.notify_all();
    resultFinished_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
}

bool QVArchivePrefetcher::nextIs(std::uint64_t index) const {
    std::lock_guard lock(mutex_);
    return nextToTake_ < plan_.size() && plan_[nextToTake_].index == index;
}

std::size_t QVArchivePrefetcher::readyCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count(finished_.begin(), finished_.end(), true));
}

// Under the lock: whether the plan's next entry may be started now.
bool QVArchivePrefetcher::canStart() const {
    if (nextToStart_ >= plan_.size() || nextToStart_ >= nextToTake_ + kMaxEntriesAhead) return false;
    return !plan_[nextToStart_].read || readsWaiting_ < window_;
}

// Under the lock: a slot for the plan's next entry.
std::size_t QVArchivePrefetcher::claim() {
    const std::size_t position = nextToStart_++;
    results_.emplace_back();
    finished_.push_back(false);
    if (plan_[position].read) ++readsWaiting_;
    return position;
}

QVPrefetchedEntry QVArchivePrefetcher::take() {
    std::unique_lock lock(mutex_);
    QVPrefetchedEntry entry;
    entry.planned = plan_.at(nextToTake_);
    if (workers_.empty()) {
        ++nextToTake_;
        return entry;  // not done: the taker opens it
    }
    resultFinished_.wait(lock, [this] { return !finished_.empty() && finished_.front(); });
    entry = std::move(results_.front());
    results_.pop_front();
    finished_.pop_front();
    ++nextToTake_;
    if (entry.planned.read) --readsWaiting_;
    lock.unlock();
    workToStart_.notify_one();  // there is room for one more
    return entry;
}

bool QVArchivePrefetcher::takeIfNotStarted(QVPrefetchedEntry& entry) {
    std::lock_guard lock(mutex_);
    if (nextToTake_ >= plan_.size() || nextToStart_ != nextToTake_) return false;
    entry = QVPrefetchedEntry();
    entry.planned = plan_[nextToTake_];
    entry.done = needsNoWork(entry.planned);
    ++nextToStart_;
    ++nextToTake_;
    return true;
}

void QVArchivePrefetcher::work() {
    // A handle of its own: the zip library's handles serve one thread each.
    std::unique_ptr<QVArchiveReader> reader;
    try {
        reader = std::make_unique<QVArchiveReader>(path_);
        reader->useKeyCache(keys_);
    } catch (...) {
        // Its entries come back not done, and the taker opens them itself.
    }
    std::unique_lock lock(mutex_);
    while (true) {
        workToStart_.wait(lock, [this] { return stopping_ || canStart(); });
        if (stopping_) return;
        const std::size_t position = claim();
        QVPrefetchedEntry entry;
        entry.planned = plan_[position];
        if (needsNoWork(entry.planned)) {
            entry.done = true;
        } else {
            lock.unlock();
            if (reader) {
                try {
                    reader->prefetchEntry(entry, password_());
                } catch (...) {
                    entry.done = false;  // the taker tries it again and meets what went wrong
                }
            }
            lock.lock();
        }
        results_[position - nextToTake_] = std::move(entry);
        finished_[position - nextToTake_] = true;
        resultFinished_.notify_one();
    }
}
