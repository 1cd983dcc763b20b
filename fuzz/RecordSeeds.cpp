// Writes the record files of the record fuzzer's game into the folder given.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "RecordFuzzGame.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        // Creates any missing folders; a failure throws and is reported below.
        std::filesystem::create_directories(folder);
        // recordFuzzGame builds the same game that the record fuzzer installs, so the ids in these
        // files match its key table. Keys.pack is skipped because the fuzzer decodes only
        // attributes and connections records.
        for (const QVDataEntry& entry : recordFuzzGame().entries()) {
            if (entry.name == "Keys.pack") continue;
            std::ofstream file(folder / entry.name, std::ios::binary);
            file.write(reinterpret_cast<const char*>(entry.bytes.data()), std::streamsize(entry.bytes.size()));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
