#include "model/QVArchivePrefetcher.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <memory>
#include <system_error>

#include "model/QVAesEntryCipher.h"
#include "model/QVArchiveDirectory.h"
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
                                         std::function<std::string()> password, std::shared_ptr<QVAesKeyCache> keys,
                                         std::shared_ptr<const QVArchiveDirectory> directory)
    : path_(std::move(path)),
      plan_(std::move(plan)),
      password_(std::move(password)),
      keys_(keys ? std::move(keys) : std::make_shared<QVAesKeyCache>()),
      directory_(std::move(directory)) {
    const std::size_t count = std::min(workersFor(usableCores()), plan_.size());
    window_ = std::max<std::size_t>(count * kEntriesPerWorker, 1);
    if (count == 0) return;
    workerCount_ = count;
    try {
        firstWorker_ = std::thread([this, count] { leadWorkers(count); });
    } catch (const std::system_error&) {
        workerCount_ = 0;  // every entry is left to the taker, who opens what a worker did not
    }
}

// Starting a thread costs a fair part of a millisecond here: the first worker
// starts the others, so that the taker pays for one, and joins them at the end.
void QVArchivePrefetcher::leadWorkers(std::size_t count) {
    std::vector<std::thread> others;
    try {
        while (others.size() + 1 < count) others.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        // Fewer threads than asked for still serve.
        std::lock_guard lock(mutex_);
        workerCount_ = others.size() + 1;
    }
    work();
    for (std::thread& worker : others) worker.join();
}

QVArchivePrefetcher::~QVArchivePrefetcher() { stop(); }

void QVArchivePrefetcher::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workToStart_.notify_all();
    resultFinished_.notify_all();
    if (firstWorker_.joinable()) firstWorker_.join();
}

std::size_t QVArchivePrefetcher::workerCount() const {
    std::lock_guard lock(mutex_);
    return workerCount_;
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

// Under the lock: the next planned entry whose keys a worker with nothing to
// start may derive ahead. The walk often opens a run of entries without
// reading them, far faster than their keys are derived; deriving them early,
// while the taker decodes what was read, keeps it from waiting there.
bool QVArchivePrefetcher::nextToDeriveAhead(std::uint64_t& index) {
    if (!directory_) return false;
    nextToDerive_ = std::max(nextToDerive_, nextToStart_);
    while (nextToDerive_ < plan_.size() && nextToDerive_ < nextToTake_ + kMaxEntriesAhead) {
        const QVPlannedEntry& planned = plan_[nextToDerive_++];
        if (planned.openedBefore) continue;
        index = planned.index;
        return true;
    }
    return false;
}

// Under the lock: whether an idle worker is needed. Waking a thread costs the
// waker a system call, so one more worker is woken only when the room to read
// ahead outgrows what the running ones fill; a running worker carries on
// without being woken.
bool QVArchivePrefetcher::shouldWakeWorker() const {
    if (idleWorkers_ == 0 || !canStart()) return false;
    if (!plan_[nextToStart_].read) return true;
    const std::size_t running = workerCount_ - idleWorkers_;
    return window_ - readsWaiting_ >= kEntriesPerWorker * (running + 1);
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
    if (workerCount_ == 0) {
        ++nextToTake_;
        return entry;  // not done: the taker opens it
    }
    resultFinished_.wait(lock, [this] { return !finished_.empty() && finished_.front(); });
    entry = std::move(results_.front());
    results_.pop_front();
    finished_.pop_front();
    ++nextToTake_;
    if (entry.planned.read) --readsWaiting_;
    const bool wake = shouldWakeWorker();
    lock.unlock();
    if (wake) workToStart_.notify_one();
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
    // Named, so that profilers and debuggers tell the workers from the loader.
    pthread_setname_np(pthread_self(), "archive-read");
    // A zip handle of its own, made only for an entry the directory declines:
    // the zip library's handles serve one thread each.
    std::unique_ptr<QVArchiveReader> reader;
    bool readerMade = false;
    const auto libraryReader = [&]() -> QVArchiveReader* {
        if (!readerMade) {
            readerMade = true;
            try {
                reader = std::make_unique<QVArchiveReader>(path_, directory_);
                reader->useKeyCache(keys_);
            } catch (...) {
                // Its entries come back not done, and the taker opens them itself.
            }
        }
        return reader.get();
    };
    std::unique_lock lock(mutex_);
    while (true) {
        std::uint64_t ahead = 0;
        if (!stopping_ && !canStart() && nextToDeriveAhead(ahead)) {
            lock.unlock();
            try {
                directory_->deriveKeysAhead(ahead, password_(), *keys_);
            } catch (...) {
                // Only time is lost: the entry's own open derives them.
            }
            lock.lock();
            continue;
        }
        if (!stopping_ && !canStart()) {
            ++idleWorkers_;
            workToStart_.wait(lock, [this] { return stopping_ || canStart(); });
            --idleWorkers_;
        }
        if (stopping_) return;
        const std::size_t position = claim();
        QVPrefetchedEntry entry;
        entry.planned = plan_[position];
        if (needsNoWork(entry.planned)) {
            entry.done = true;
        } else {
            lock.unlock();
            try {
                const std::string password = password_();
                if (!directory_ || !directory_->readAhead(entry, password, *keys_)) {
                    if (QVArchiveReader* library = libraryReader()) library->prefetchEntry(entry, password);
                }
            } catch (...) {
                entry = QVPrefetchedEntry();  // not done: the taker tries it again and meets what went wrong
                entry.planned = plan_[position];
            }
            lock.lock();
        }
        results_[position - nextToTake_] = std::move(entry);
        finished_[position - nextToTake_] = true;
        // Only the next entry to take can end the taker's wait.
        if (position == nextToTake_) resultFinished_.notify_one();
    }
}
