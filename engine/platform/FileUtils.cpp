#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {
// The rest of an open regular file of that size, read straight into the
// caller's container (bytes or text), with no copy; closes the file.
template <class Container>
bool readOpenFile(int fd, const struct stat& info, Container& out) {
    // Read in place, sized by the file's size now; a file that grew meanwhile
    // is read on through a small buffer.
    out.resize(static_cast<size_t>(info.st_size));
    size_t filled = 0;
    for (;;) {
        char spare[4096];
        const bool full = filled == out.size();
        char* into = full ? spare : reinterpret_cast<char*>(out.data()) + filled;
        ssize_t n = ::read(fd, into, full ? sizeof spare : out.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            out.clear();
            return false;
        }
        if (n == 0) break;
        if (full) out.insert(out.end(), spare, spare + n);
        filled += static_cast<size_t>(n);
    }
    ::close(fd);
    // A file that shrank meanwhile ends where its bytes did.
    out.resize(filled);
    return true;
}

template <class Container>
bool readWholeFile(const std::string& path, Container& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    return readOpenFile(fd, info, out);
}

FileUtils::ReadResult readResultOf(const struct stat& info, FileUtils::ReadResult ifRegular) {
    if (S_ISDIR(info.st_mode)) return FileUtils::ReadResult::Folder;
    return S_ISREG(info.st_mode) ? ifRegular : FileUtils::ReadResult::Missing;
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The temporary files of a path are named after it, the writing process and a
// count: "<path>.tmp.<pid>.<n>".
std::string temporaryPrefix(const std::string& path) { return path + ".tmp."; }

// The writing process of a temporary file of the path; 0 for any other name.
pid_t writerOfTemporary(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const char* begin = name.data() + prefix.size();
    const char* end = name.data() + name.size();
    pid_t pid = 0;
    const auto [afterPid, error] = std::from_chars(begin, end, pid);
    if (error != std::errc() || pid <= 0 || afterPid == end || *afterPid != '.') return 0;
    unsigned count = 0;
    const auto [afterCount, countError] = std::from_chars(afterPid + 1, end, count);
    return countError == std::errc() && afterCount == end ? pid : 0;
}

bool processIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// A crash or a full disk leaves either the old file or the new one, never a
// half-written mix: the bytes go to a temporary file beside the target, which is
// renamed over it only once it is complete on disk.
bool writeAtomically(const std::string& path, const char* data, size_t size) {
    static std::atomic<unsigned> counter{0};
    std::string temp = temporaryPrefix(path) + std::to_string(::getpid()) + "." + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        // The caller reports why the write failed, not why the clean-up did.
        const int reason = errno;
        ::unlink(temp.c_str());
        errno = reason;
    }
    return ok;
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    std::filesystem::path path(filename);
    if (path.is_absolute()) return filename;
    std::error_code error;
    std::filesystem::path cwd = std::filesystem::current_path(error);
    if (error) return filename;
    return (cwd / path).lexically_normal().string();
}

bool FileUtils::isFileExist(const std::string& filename) const {
    if (filename.empty()) return false;
    struct stat info {};
    return ::stat(fullPathForFilename(filename).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
    if (dirPath.empty()) return false;
    struct stat info {};
    return ::stat(fullPathForFilename(dirPath).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::vector<uint8_t> contents;
    if (filename.empty() || !readWholeFile(fullPathForFilename(filename), contents)) return {};
    return contents;
}

FileUtils::ReadResult FileUtils::readFile(const std::string& filename, std::vector<uint8_t>& out) const {
    out.clear();
    if (filename.empty()) return ReadResult::Missing;
    // The kernel resolves a relative name against the working directory, as
    // fullPathForFilename does. Not blocking, so a pipe's name is passed over.
    int fd = ::open(filename.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info {};
    if (fd < 0) {
        // Any other refusal may still be a folder or a file we may not read.
        if (errno == ENOENT || errno == ENOTDIR || ::stat(filename.c_str(), &info) != 0) return ReadResult::Missing;
        return readResultOf(info, ReadResult::Unreadable);
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return readResultOf(info, ReadResult::Missing);
    }
    return readOpenFile(fd, info, out) ? ReadResult::Read : ReadResult::Unreadable;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string contents;
    if (filename.empty() || !readWholeFile(fullPathForFilename(filename), contents)) return "";
    return contents;
}

long long FileUtils::getFileSize(const std::string& filename) const {
    if (filename.empty()) return -1;
    struct stat info {};
    if (::stat(fullPathForFilename(filename).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<long long>(info.st_size);
}

bool FileUtils::writeStringToFile(const std::string& contents, const std::string& filename) const {
    if (filename.empty()) return false;
    return writeAtomically(fullPathForFilename(filename), contents.data(), contents.size());
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& filename) const {
    if (filename.empty()) return false;
    return writeAtomically(fullPathForFilename(filename), reinterpret_cast<const char*>(data.data()), data.size());
}

// Another process may be writing the same file at this moment: only the
// temporary files of processes that are gone are removed.
int FileUtils::removeStaleTemporaryFiles(const std::string& filename) const {
    if (filename.empty()) return 0;
    const std::filesystem::path path(fullPathForFilename(filename));
    const std::string prefix = temporaryPrefix(path.filename().string());
    std::error_code error;
    std::filesystem::directory_iterator entries(path.parent_path(), error);
    if (error) return 0;
    int removed = 0;
    for (const std::filesystem::directory_entry& entry : entries) {
        const pid_t writer = writerOfTemporary(entry.path().filename().string(), prefix);
        if (writer == 0 || !processIsGone(writer)) continue;
        if (std::filesystem::remove(entry.path(), error)) ++removed;
    }
    return removed;
}

bool FileUtils::removeFile(const std::string& filename) const {
    if (filename.empty()) return false;
    return ::unlink(fullPathForFilename(filename).c_str()) == 0;
}

bool FileUtils::createDirectory(const std::string& dirPath) const {
    if (dirPath.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(fullPathForFilename(dirPath), error);
    return !error && isDirectoryExist(dirPath);
}

}  // namespace engine
