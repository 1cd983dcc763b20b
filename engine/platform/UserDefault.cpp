#include "engine/platform/UserDefault.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/base/ThreadStart.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
const char* const kStoreFileName = "UserDefault.xml";
const char* const kDefaultApplicationName = "qvplayer";
const char* const kRootElement = "userDefault";
const char* const kEntryElement = "entry";

std::mutex& instanceMutex() {
    static std::mutex mutex;
    return mutex;
}

UserDefault*& instance() {
    static UserDefault* current = nullptr;
    return current;
}

std::mutex& nameMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& applicationName() {
    static std::string name = kDefaultApplicationName;
    return name;
}

std::string dataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!home || home[0] == '\0') {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home || home[0] == '\0') return FileUtils::getInstance()->fullPathForFilename(".");
    return std::string(home) + "/.local/share";
}

// The name comes from the game's data, so it must not lead outside the data
// folder or name a hidden one.
std::string folderName(const std::string& name) {
    std::string folder;
    for (unsigned char c : name) folder.push_back(c == '/' || c == '\\' || c < 0x20 ? '_' : static_cast<char>(c));
    if (folder.empty() || folder.front() == '.') folder.insert(folder.begin(), '_');
    return folder;
}

// The number the whole text spells; the fallback for anything else, the empty text included.
template <typename Number>
Number numberOr(const std::string& text, Number fallback) {
    Number value{};
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end ? value : fallback;
}

template <typename Number>
std::string formatNumber(Number value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Whether the start tag that begins at `start` is closed before the end of the
// text. Quoted attribute values cannot hold their own quote character, so a '>'
// outside quotes ends the tag.
bool tagIsClosed(const std::string& text, size_t start) {
    char quote = 0;
    for (size_t i = start; i < text.size(); ++i) {
        char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return true;
        }
    }
    return false;
}
}  // namespace

UserDefault* UserDefault::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    if (!instance()) {
        instance() = new UserDefault(getXMLFilePath());
        instance()->load();
        instance()->removeStaleTemporaryFiles();
        instance()->checkWritable();
    }
    return instance();
}

void UserDefault::destroyInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    if (!instance()) return;
    instance()->flush();
    delete instance();
    instance() = nullptr;
}

void UserDefault::resetStore() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    std::string path = instance() ? instance()->filePath_ : getXMLFilePath();
    delete instance();
    instance() = nullptr;
    FileUtils::getInstance()->removeFile(path);
}

void UserDefault::setApplicationName(const std::string& name) {
    std::lock_guard<std::mutex> lock(nameMutex());
    applicationName() = name;
}

std::string UserDefault::getApplicationName() {
    std::lock_guard<std::mutex> lock(nameMutex());
    return applicationName();
}

std::string UserDefault::getXMLFilePath() {
    return dataHome() + "/" + folderName(getApplicationName()) + "/" + kStoreFileName;
}

bool UserDefault::isXMLFileExist() {
    return FileUtils::getInstance()->isFileExist(getXMLFilePath());
}

UserDefault::UserDefault(std::string filePath) : filePath_(std::move(filePath)) {}

// The write under way finishes before the store goes, so a reset's removal of
// the file comes after it.
UserDefault::~UserDefault() {
    {
        std::lock_guard<std::mutex> lock(writerMutex_);
        stopWriter_ = true;
    }
    writerWake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    std::string text;
    if (!lookUp(key, text)) return defaultValue;
    if (text == "true") return true;
    if (text == "false") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    return numberOr(getStringForKey(key), defaultValue);
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    return numberOr(getStringForKey(key), defaultValue);
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) {
    return numberOr(getStringForKey(key), defaultValue);
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    std::string text;
    return lookUp(key, text) ? text : defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value) { store(key, value ? "true" : "false"); }

void UserDefault::setIntegerForKey(const char* key, int value) { store(key, formatNumber(value)); }

void UserDefault::setFloatForKey(const char* key, float value) { store(key, formatNumber(value)); }

void UserDefault::setDoubleForKey(const char* key, double value) { store(key, formatNumber(value)); }

void UserDefault::setStringForKey(const char* key, const std::string& value) {
    // The file cannot hold a NUL byte, and cutting the value there would lose
    // the rest of it without a word.
    if (key && value.find('\0') != std::string::npos) {
        log("[UserDefault] the value for %s holds a NUL byte and is not stored", key);
        return;
    }
    store(key, value);
}

void UserDefault::deleteValueForKey(const char* key) {
    if (!key) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (values_.erase(key) > 0) dirty_ = true;
}

bool UserDefault::flush() {
    waitForBackgroundWrite();
    std::lock_guard<std::mutex> lock(mutex_);
    return holdsTheFile() || writeNow();
}

// Called with mutex_ held: the file already holds the store as it stands.
bool UserDefault::holdsTheFile() const { return !dirty_ && FileUtils::getInstance()->isFileExist(filePath_); }

// Called with mutex_ held.
bool UserDefault::writeNow() {
    const bool written = save();
    if (written) dirty_ = false;
    noteWriteResult(written);
    return written;
}

// Called with mutex_ held; errno still tells why a write failed.
void UserDefault::noteWriteResult(bool written) {
    if (written) {
        unwritableReported_ = false;
        writeFailure_.clear();
        return;
    }
    writeFailure_ = errno != 0 ? std::strerror(errno) : "the file could not be written";
    reportUnwritable(writeFailure_.c_str());
}

// Nothing is queued, nor the store marked clean, until a writer exists to
// take it: a write queued for no writer would be lost and every later flush
// would wait for it.
UserDefault::BackgroundFlush UserDefault::flushInBackground(WriteDone done) {
    std::unique_lock<std::mutex> writerLock(writerMutex_);
    if (writerBusy_ || pendingWrite_) return BackgroundFlush::Busy;
    if (!startWriter()) {
        writerLock.unlock();
        return writeHere(std::move(done));
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (holdsTheFile()) return BackgroundFlush::Unchanged;
        pendingWrite_ = PendingWrite{serialize(), std::move(done)};
        // A failed write marks the store changed again.
        dirty_ = false;
    }
    writerLock.unlock();
    writerWake_.notify_one();
    return BackgroundFlush::Queued;
}

// The background write without a writer: the caller waits on the disk this once.
UserDefault::BackgroundFlush UserDefault::writeHere(WriteDone done) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (holdsTheFile()) return BackgroundFlush::Unchanged;
    const bool written = writeNow();
    const std::string failure = writeFailure_;
    lock.unlock();
    if (done) done(written, failure);
    return BackgroundFlush::WrittenHere;
}

// Called with writerMutex_ held. Tried again at each background write until
// one starts; said once.
bool UserDefault::startWriter() {
    if (writer_.joinable()) return true;
    try {
        writer_ = startThread([this] { runWriter(); });
        return true;
    } catch (const std::system_error& error) {
        if (!writerFailureReported_)
            log("[UserDefault] no writer thread could be started (%s); the store is written on the saving thread",
                error.what());
        writerFailureReported_ = true;
        return false;
    }
}

void UserDefault::waitForBackgroundWrite() {
    std::unique_lock<std::mutex> lock(writerMutex_);
    writerIdle_.wait(lock, [this] { return !writerBusy_ && !pendingWrite_; });
}

void UserDefault::runWriter() {
    std::unique_lock<std::mutex> writerLock(writerMutex_);
    for (;;) {
        writerWake_.wait(writerLock, [this] { return stopWriter_ || pendingWrite_; });
        if (!pendingWrite_) return;
        PendingWrite write = std::move(*pendingWrite_);
        pendingWrite_.reset();
        writerBusy_ = true;
        writerLock.unlock();

        errno = 0;
        const bool written = writeText(write.text);
        const int error = errno;
        std::string failure;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!written) dirty_ = true;
            errno = error;
            noteWriteResult(written);
            failure = writeFailure_;
        }
        if (write.done) write.done(written, failure);

        writerLock.lock();
        writerBusy_ = false;
        writerIdle_.notify_all();
    }
}

std::string UserDefault::writeFailure() {
    std::lock_guard<std::mutex> lock(mutex_);
    return writeFailure_;
}

// A save killed before its rename leaves its temporary file: nothing else
// would ever remove it.
void UserDefault::removeStaleTemporaryFiles() {
    const int removed = FileUtils::getInstance()->removeStaleTemporaryFiles(filePath_);
    if (removed > 0) log("[UserDefault] removed %d temporary files of interrupted saves of %s", removed, filePath_.c_str());
}

// Said once, at start-up, rather than at every save: the player learns where
// the store should be and why its progress will not be kept. The folder is
// made by the first write, not here, so a run that saves nothing (a game that
// fails to load) leaves nothing behind; the nearest folder that exists is the
// one that write would make it in.
void UserDefault::checkWritable() {
    std::filesystem::path folder = std::filesystem::path(filePath_).parent_path();
    std::error_code error;
    while (folder.has_relative_path() && !std::filesystem::exists(folder, error) && !error)
        folder = folder.parent_path();
    if (!error && !std::filesystem::is_directory(folder, error))
        error = std::make_error_code(std::errc::not_a_directory);
    if (!error && ::access(folder.c_str(), W_OK) != 0) error = std::error_code(errno, std::generic_category());
    if (error) reportUnwritable(error.message().c_str());
}

void UserDefault::reportUnwritable(const char* reason) {
    if (unwritableReported_) return;
    unwritableReported_ = true;
    log("[UserDefault] the store cannot be written at %s (%s); progress will not be kept", filePath_.c_str(), reason);
}

bool UserDefault::lookUp(const char* key, std::string& value) {
    if (!key) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = values_.find(key);
    if (found == values_.end()) return false;
    value = found->second;
    return true;
}

void UserDefault::store(const char* key, std::string value) {
    if (!key) return;
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = values_.find(key);
    if (found != values_.end() && found->second == value) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

// A damaged file (cut short, overwritten with garbage) keeps every entry that
// was read whole before the damage; the damage is logged and the original
// bytes kept in a numbered ".damaged" copy.
void UserDefault::load() {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(filePath_)) return;
    std::string text = files->getStringFromFile(filePath_);
    pugi::xml_document document;
    pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_cdata | pugi::parse_escapes, pugi::encoding_utf8);

    for (pugi::xml_node entry : document.child(kRootElement).children(kEntryElement)) {
        pugi::xml_attribute key = entry.attribute("key");
        pugi::xml_attribute value = entry.attribute("value");
        if (!key || !value) continue;
        if (!result && !tagIsClosed(text, static_cast<size_t>(entry.offset_debug()))) continue;
        values_.emplace(key.value(), value.value());
    }

    if (!result) {
        log("[UserDefault] %s is damaged (%s at byte %lld); kept %d entries", filePath_.c_str(), result.description(),
            static_cast<long long>(result.offset), static_cast<int>(values_.size()));
        keepDamagedCopy(text);
    } else if (!document.child(kRootElement)) {
        log("[UserDefault] %s holds no store; starting empty", filePath_.c_str());
        keepDamagedCopy(text);
    }
}

// The next flush replaces the file, so a file that is not a whole store of
// ours is kept beside it, under the next number; the oldest copies go.
void UserDefault::keepDamagedCopy(const std::string& text) {
    const std::filesystem::path path(filePath_);
    const std::string prefix = path.filename().string() + ".damaged.";
    std::vector<std::pair<unsigned, std::filesystem::path>> copies;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const unsigned number = numberOr(name.substr(prefix.size()), 0u);
        if (number > 0) copies.emplace_back(number, entry.path());
    }
    std::sort(copies.begin(), copies.end());
    const unsigned next = copies.empty() ? 1 : copies.back().first + 1;
    const std::string copy = filePath_ + ".damaged." + std::to_string(next);
    if (!FileUtils::getInstance()->writeStringToFile(text, copy)) {
        log("[UserDefault] the damaged file could not be kept as %s (%s)", copy.c_str(), std::strerror(errno));
        return;
    }
    log("[UserDefault] the damaged file is kept as %s", copy.c_str());
    const std::size_t excess = copies.size() + 1 > kDamagedCopiesKept ? copies.size() + 1 - kDamagedCopiesKept : 0;
    for (std::size_t i = 0; i < excess; ++i) std::filesystem::remove(copies[i].second, error);
}

bool UserDefault::save() {
    errno = 0;
    return writeText(serialize());
}

std::string UserDefault::serialize() const {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(kRootElement);
    for (const auto& [key, value] : values_) {
        pugi::xml_node entry = root.append_child(kEntryElement);
        entry.append_attribute("key").set_value(key.c_str());
        entry.append_attribute("value").set_value(value.c_str());
    }
    std::ostringstream text;
    document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return std::move(text).str();
}

bool UserDefault::writeText(const std::string& text) const {
    FileUtils* files = FileUtils::getInstance();
    std::string folder = std::filesystem::path(filePath_).parent_path().string();
    return files->createDirectory(folder) && files->writeStringToFile(text, filePath_);
}

}  // namespace engine
