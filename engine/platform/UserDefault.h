#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// The key/value store that keeps the player's options and progress between
// runs: an XML file under $XDG_DATA_HOME/<application name>/ (default
// ~/.local/share). Setters change the store in memory; flush writes the file.
// Any key text is accepted.
class UserDefault {
public:
    static UserDefault* getInstance();

    // Writes pending changes and drops the store; the next getInstance reads
    // the file again.
    static void destroyInstance();

    // Deletes the file and drops the store without writing it, so the next
    // getInstance starts empty.
    static void resetStore();

    // Names the folder of the store. Set it before the first getInstance; a
    // store already open keeps its file until it is destroyed.
    static void setApplicationName(const std::string& name);
    static std::string getApplicationName();

    // Where the store lives for the current environment and application name.
    static std::string getXMLFilePath();
    static bool isXMLFileExist();

    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    // A value holding a NUL byte cannot be kept whole: it is refused with a
    // log line and the key keeps its old value.
    void setStringForKey(const char* key, const std::string& value);

    void deleteValueForKey(const char* key);

    // Writes the store to its file (a temporary file renamed over it). A store
    // with no changes since the last write is not written again. A store that
    // cannot be written is logged once, with its path. True when the file
    // holds the store as it stands; otherwise writeFailure() tells why not.
    // Waits for a background write first, so writes never overlap and the last
    // one holds.
    bool flush();
    std::string writeFailure();

    enum class BackgroundFlush { Queued, Unchanged, Busy, WrittenHere };
    // Serialises the store now and leaves the writing (temporary file, flush to
    // disk, rename) to the store's writer thread, so the caller never waits on
    // the disk. Unchanged when the file already holds the store; Busy, with
    // nothing serialised, while the last background write is unfinished;
    // WrittenHere when no writer thread could be started, so the store was
    // written on the caller's thread as flush writes it. `done` runs once the
    // write succeeded (true) or failed (false, with the reason; the next flush
    // writes again), on the thread that wrote. It must not call getInstance,
    // which may be waiting for the writer.
    using WriteDone = std::function<void(bool written, const std::string& failure)>;
    BackgroundFlush flushInBackground(WriteDone done = {});
    // Returns once no background write is pending or running.
    void waitForBackgroundWrite();

    // Damaged files are kept beside the store under names of their own
    // ("UserDefault.xml.damaged.<n>"), at most this many, the newest.
    static constexpr std::size_t kDamagedCopiesKept = 5;

private:
    explicit UserDefault(std::string filePath);
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    bool lookUp(const char* key, std::string& value);
    void store(const char* key, std::string value);
    void load();
    void keepDamagedCopy(const std::string& text);
    void removeStaleTemporaryFiles();
    void checkWritable();
    void reportUnwritable(const char* reason);
    bool save();
    bool holdsTheFile() const;
    bool writeNow();
    bool startWriter();
    BackgroundFlush writeHere(WriteDone done);
    std::string serialize() const;
    bool writeText(const std::string& text) const;
    void noteWriteResult(bool written);
    void runWriter();

    struct PendingWrite {
        std::string text;
        WriteDone done;
    };

    std::mutex mutex_;
    std::string filePath_;
    std::map<std::string, std::string> values_;
    bool dirty_ = false;
    bool unwritableReported_ = false;
    std::string writeFailure_;

    // The writer thread, started with the first background write.
    std::mutex writerMutex_;
    std::condition_variable writerWake_;
    std::condition_variable writerIdle_;
    std::optional<PendingWrite> pendingWrite_;
    bool writerBusy_ = false;
    bool stopWriter_ = false;
    bool writerFailureReported_ = false;
    std::thread writer_;
};

}  // namespace engine
