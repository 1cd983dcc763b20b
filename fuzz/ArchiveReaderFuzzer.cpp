// Feeds arbitrary bytes to the archive reader as "data/data.pkg": walks it,
// reads every entry twice and checks both reads agree, and that no name is
// walked twice. Every failure must be one of the reader's exceptions.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/QVArchivePassword.h"
#include "model/QVArchiveReader.h"

namespace {

constexpr int kMaxSteps = 64;
const char* const kWalkFailed = "\x01";

// The input lives in a memory file that the reader opens by path like any other.
const std::string& inputPath() {
    static const std::string path = [] {
        int fd = memfd_create("qvfuzz-archive", 0);
        if (fd < 0) std::abort();
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return path;
}

void storeInput(const std::uint8_t* data, std::size_t size) {
    int fd = std::stoi(inputPath().substr(std::string("/proc/self/fd/").size()));
    if (ftruncate(fd, 0) != 0) std::abort();
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
}

template <typename Step>
std::string walkStep(Step step) {
    try {
        return step();
    } catch (const std::runtime_error&) {
        return kWalkFailed;
    }
}

void readTwice(QVArchiveReader& reader, const std::string& name, const std::string& password) {
    std::vector<std::uint8_t> first, second;
    bool found = false;
    try {
        found = reader.readEntry(name, first, password);
    } catch (const std::runtime_error&) {
        if (!first.empty()) std::abort();  // a failed read hands out no data
        return;
    }
    if (!found && !first.empty()) std::abort();
    try {
        if (reader.readEntry(name, second, password) != found || second != first) std::abort();
    } catch (const std::runtime_error&) {
        std::abort();  // what read once must read again
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string password = QVArchivePassword::unscramble(QVArchivePassword::scrambled());
    storeInput(data, size);
    try {
        QVArchiveReader reader(inputPath());
        std::set<std::string> walked;
        std::string name = walkStep([&] { return reader.firstEntry(password); });
        for (int step = 0; step < kMaxSteps && !name.empty(); ++step) {
            if (name != kWalkFailed) {
                // A name held twice is walked once, at its first entry.
                if (!walked.insert(name).second) std::abort();
                readTwice(reader, name, password);
            }
            name = walkStep([&] { return reader.nextEntry(password); });
        }
        readTwice(reader, "Keys.pack", "");
        readTwice(reader, "Keys.pack", password);
    } catch (const std::runtime_error&) {
        // An archive that cannot be opened.
    }
    return 0;
}
