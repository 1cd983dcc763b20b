#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "QVSampleGame.h"

// Puts the sample game into the folder. The headless runs only read it, so
// under CTest (QV_TEST_CACHE names a folder the run starts empty) it is written
// once a test run and copied from there; elsewhere it is written in place.
inline void writeSampleGame(const std::filesystem::path& folder) {
    const char* cache = std::getenv("QV_TEST_CACHE");
    if (!cache || !*cache) {
        QVSampleGame::write(folder);
        return;
    }
    namespace fs = std::filesystem;
    const fs::path written = fs::path(cache) / "sample-game";
    std::error_code error;
    if (!fs::exists(written / "data", error)) {
        // Written aside and renamed into place, so a run beside this one never
        // copies half a game; of two runs writing at once, the first rename wins.
        const fs::path aside = fs::path(cache) / ("sample-game." + std::to_string(::getpid()));
        fs::remove_all(aside, error);
        fs::create_directories(aside);
        QVSampleGame::write(aside);
        fs::rename(aside, written, error);
        fs::remove_all(aside, error);
    }
    fs::create_directories(folder);
    fs::copy(written, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}
