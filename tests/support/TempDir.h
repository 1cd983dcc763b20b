#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "support/TempDirectory.h"

// A TempDirectory seen as a filesystem path, for tests that build paths with `/`
// and read or write whole files; it throws when no folder could be made.
class TempDir {
public:
    TempDir() {
        if (dir_.path().empty()) throw std::runtime_error("mkdtemp failed");
    }

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    static std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
        return engine::FileUtils::getInstance()->getDataFromFile(path.string());
    }
    static void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
        engine::FileUtils::getInstance()->writeDataToFile(bytes, path.string());
    }

private:
    TempDirectory dir_;
    std::filesystem::path path_{dir_.path()};
};
