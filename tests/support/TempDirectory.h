#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

// A fresh directory under the system's temporary folder, removed with
// everything in it when the object dies. Optionally becomes the working
// directory and the XDG data home for its lifetime, so tests never touch the
// real home.
class TempDirectory {
public:
    struct Options {
        bool enter = false;        // chdir into it
        bool asDataHome = false;   // point XDG_DATA_HOME at it
    };

    TempDirectory() : TempDirectory(Options{}) {}

    explicit TempDirectory(Options options) {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvtest-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
        if (options.enter) {
            previousCwd_ = std::filesystem::current_path();
            std::filesystem::current_path(path_);
        }
        if (options.asDataHome) {
            if (const char* old = std::getenv("XDG_DATA_HOME")) previousDataHome_ = old;
            ::setenv("XDG_DATA_HOME", path_.c_str(), 1);
            changedDataHome_ = true;
        }
    }

    ~TempDirectory() {
        if (previousCwd_) std::filesystem::current_path(*previousCwd_);
        if (changedDataHome_) {
            if (previousDataHome_)
                ::setenv("XDG_DATA_HOME", previousDataHome_->c_str(), 1);
            else
                ::unsetenv("XDG_DATA_HOME");
        }
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }

    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
    std::optional<std::filesystem::path> previousCwd_;
    std::optional<std::string> previousDataHome_;
    bool changedDataHome_ = false;
};
