#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class QVAesKeyCache;
class QVArchiveDirectory;

// One entry the archive walk will open, in the order the loader opens them,
// and whether the loader then reads it whole. An entry the load opened before
// without failing opens again the same way, so only the walk's position moves.
struct QVPlannedEntry {
    std::uint64_t index = 0;
    bool read = false;
    bool openedBefore = false;
};

// What a worker made of a planned entry: the open's failure, or the entry's
// bytes or the read's failure. Opening an encrypted entry derives its key,
// which is what makes reading an archive slow; the workers do it ahead.
// Not done when the worker had no handle on the archive: the taker does it.
struct QVPrefetchedEntry {
    QVPlannedEntry planned;
    bool done = false;
    std::exception_ptr openError;
    std::exception_ptr readError;
    std::vector<std::uint8_t> data;
};

// Opens and reads the planned entries of an archive on worker threads, ahead
// of the thread that takes them in plan order. Given the archive's directory,
// the workers share its positioned reads; without it, or for an entry it
// declines, each works on a zip handle of its own. At most a fixed number of read entries wait taken by no one. The
// workers stop, and are joined, when the prefetcher is stopped or destroyed.
class QVArchivePrefetcher {
public:
    // The password is asked for right before each entry is opened. The
    // workers keep the AES keys they derive in `keys` when given.
    QVArchivePrefetcher(std::string path, std::vector<QVPlannedEntry> plan, std::function<std::string()> password,
                        std::shared_ptr<QVAesKeyCache> keys = nullptr,
                        std::shared_ptr<const QVArchiveDirectory> directory = nullptr);
    ~QVArchivePrefetcher();

    QVArchivePrefetcher(const QVArchivePrefetcher&) = delete;
    QVArchivePrefetcher& operator=(const QVArchivePrefetcher&) = delete;

    // The plan's next entry when it is the one at that index; false (and
    // nothing taken) when the loader left the plan or it is used up.
    bool nextIs(std::uint64_t index) const;
    // Whether the entries are opened with this password.
    bool opensWith(const std::string& password) const { return password_() == password; }
    // Waits for the plan's next entry and hands it over.
    QVPrefetchedEntry take();
    // Hands over the plan's next entry when no worker has started it, done
    // only when there is nothing to do: the taker does it rather than wait.
    bool takeIfNotStarted(QVPrefetchedEntry& entry);

    std::size_t workerCount() const;
    // Entries finished by the workers and not taken yet.
    std::size_t readyCount() const;
    // How many read entries may wait at most.
    std::size_t windowSize() const { return window_; }

    // Threads for a machine of that many cores: the taking thread keeps one.
    static std::size_t workersFor(unsigned cores);

private:
    void leadWorkers(std::size_t count);
    void work();
    void stop();
    bool canStart() const;
    bool shouldWakeWorker() const;
    bool nextToDeriveAhead(std::uint64_t& index);
    std::size_t claim();

    const std::string path_;
    const std::vector<QVPlannedEntry> plan_;
    const std::function<std::string()> password_;
    const std::shared_ptr<QVAesKeyCache> keys_;
    const std::shared_ptr<const QVArchiveDirectory> directory_;
    std::size_t window_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable workToStart_;
    std::condition_variable resultFinished_;
    std::size_t nextToStart_ = 0;
    std::size_t nextToTake_ = 0;
    std::size_t readsWaiting_ = 0;
    std::size_t idleWorkers_ = 0;
    std::size_t nextToDerive_ = 0;
    // Results from nextToTake_ on, by plan position; finished marks those ready.
    std::deque<QVPrefetchedEntry> results_;
    std::deque<bool> finished_;
    bool stopping_ = false;
    std::size_t workerCount_ = 0;
    // Starts the others and joins them when the work ends.
    std::thread firstWorker_;
};
