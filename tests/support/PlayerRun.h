#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/Sanitized.h"
#include "support/TempDirectory.h"

// A PNG the player wrote, read back for checks of a few pixels or regions.
class Screenshot {
public:
    // An empty screenshot when the file cannot be read.
    explicit Screenshot(const std::filesystem::path& path);

    bool empty() const { return width_ <= 0 || height_ <= 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    // (x, y) from the top-left corner; black outside the image.
    std::array<int, 3> pixel(int x, int y) const;
    // Every pixel of the rectangle is within the tolerance of the colour.
    bool regionIs(int x, int y, int w, int h, std::array<int, 3> rgb, int tolerance = 12) const;

    // A length or a pixel count measured in a 640 x 360 window, for this shot's
    // size: checks keep their meaning in the smaller windows headless runs use.
    double scaledLength(double pixelsAt640) const { return pixelsAt640 * width_ / 640.0; }
    int scaledCount(int pixelsAt640x360) const {
        return static_cast<int>(static_cast<long long>(pixelsAt640x360) * width_ * height_ / (640 * 360));
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> rgba_;
};

// The input script's lines of a click at a design point (y up) with a mouse
// button: pressed at the frame, released at the next.
inline std::string scriptedClick(int frame, float x, float y, int button = 0) {
    const std::string at = " " + std::to_string(button) + " " + std::to_string(static_cast<int>(x)) + " " +
                           std::to_string(static_cast<int>(y));
    return std::to_string(frame) + " mouse down" + at + "\n" + std::to_string(frame + 1) + " mouse up" + at;
}

// Runs the built player on a game in a temporary folder, as a player of the
// game would start it there, with a data home of its own and the test hooks
// for headless runs; collects what it logged and the screenshots it wrote.
class PlayerRun {
public:
    struct Options {
        // The lines of QV_INPUT_SCRIPT; none set no script.
        std::vector<std::string> inputScript;
        unsigned exitAfterFrames = 0;
        // Every frame's delta time; with one, the loaded game is handed over
        // at the loading screen's first update. 0 runs on the real clock.
        float fixedFrameTime = 1.0f / 60.0f;
        // The random generator's launch seed: with one, every random draw and
        // the noise built from them repeat from run to run, so two frames of a
        // run differ alike every time. None seeds with the time, as a launch does.
        std::optional<std::uint32_t> randomSeed = 1u;
        // A virtual display of its own of this size ("1280x1024"); empty runs on the tests' display.
        std::string display;
        // Runs the player as it ships, without the sanitizers (kPlainPlayerPath).
        bool plainPlayer = false;
        // A safety net only: a busy machine draws software frames slowly, and
        // a sanitized player several times more slowly still.
        int timeoutSeconds = kPlayerSanitized ? 900 : 300;
        // When set, the log is not read until this file appears in the game
        // folder: once the pipe is full, every thread of the player that logs
        // waits there, which holds a loading thread back for as long as needed.
        std::string holdLogUntil;
        // When set, the player is killed (SIGKILL) as soon as this file appears
        // in the game folder, as a crash or a power cut would end it there.
        std::string killWhenWritten;
    };

    struct Result {
        int exitCode = -1;
        bool timedOut = false;
        bool killed = false;  // by killWhenWritten
        std::vector<std::string> log;  // standard error, a line each
        bool logged(const std::string& line) const;
        // The position of the first line from `from` on that starts with the text; -1 when none.
        int find(const std::string& prefix, int from = 0) const;
        std::string logText() const;
    };

    PlayerRun();

    // Where to write the game: the player runs in this folder.
    const std::filesystem::path& gameFolder() const { return gameFolder_; }
    const std::filesystem::path& dataHome() const { return dataHome_; }

    Result run(const Options& options);
    Screenshot screenshot(const std::string& name) const { return Screenshot(gameFolder_ / name); }
    // The player's saved store of the game of that application name, as text ("" when none).
    std::string storeText(const std::string& applicationName) const;

private:
    TempDirectory folder_;
    std::filesystem::path gameFolder_;
    std::filesystem::path dataHome_;
};
