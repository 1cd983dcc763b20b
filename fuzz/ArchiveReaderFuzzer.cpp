// Feeds arbitrary bytes to the archive reader as "data/data.pkg": walks it,
// reads every entry twice and checks both reads agree, and that no name is
// walked twice. Every failure must be one of the reader's exceptions. Every
// entry the workers' positioned reads accept must read the same through the
// zip library.
#include <sys/mman.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/QVAesEntryCipher.h"
#include "model/QVArchiveDirectory.h"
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

// What the directory reads, the library reads alike; what it declines is the library's to judge.
void compareWithDirectory(QVArchiveReader& reader, const std::string& password) {
    int error = 0;
    zip_t* archive = zip_open(inputPath().c_str(), ZIP_RDONLY, &error);
    if (!archive) return;
    const std::unique_ptr<QVArchiveDirectory> directory = QVArchiveDirectory::read(inputPath(), archive);
    const std::uint64_t count = directory ? std::min<std::uint64_t>(directory->entryCount(), kMaxSteps) : 0;
    QVAesKeyCache keys;
    for (std::uint64_t index = 0; index < count; ++index) {
        QVPrefetchedEntry entry;
        entry.planned = {index, true};
        if (!directory->readAhead(entry, password, keys)) continue;
        const char* name = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
        if (!name) std::abort();
        if (*name == '\0' || name[std::strlen(name) - 1] == '/') continue;  // never read by name
        // The reader reads a name held twice at its first entry.
        bool first = true;
        for (std::uint64_t earlier = 0; earlier < index && first; ++earlier) {
            const char* other = zip_get_name(archive, earlier, ZIP_FL_ENC_RAW);
            first = !other || std::string(other) != name;
        }
        if (!first) continue;
        std::vector<std::uint8_t> data;
        try {
            if (!reader.readEntry(name, data, password) || data != entry.data) std::abort();
        } catch (const std::runtime_error&) {
            std::abort();  // accepted by one and refused by the other
        }
    }
    zip_discard(archive);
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
        compareWithDirectory(reader, password);
    } catch (const std::runtime_error&) {
        // An archive that cannot be opened.
    }
    return 0;
}
