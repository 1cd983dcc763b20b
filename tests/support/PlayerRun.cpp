/*
 * Starts the player as a child process with an adjusted environment, sends its standard error back
 * through a pipe and its standard output to a file, and polls the child until it exits, a marker
 * file appears or the deadline passes. Screenshot decodes a PNG into RGBA bytes and answers pixel
 * and region checks through pixelRegionIs. Result holds the captured standard error as lines and
 * searches them.
 */
#include "support/PlayerRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "engine/renderer/Image.h"
#include "support/PixelRegion.h"

extern char** environ;

namespace {

// Appends what the pipe holds now.
void drain(int pipe, std::string& text) {
    char buffer[64 * 1024];
    // The read end is set non-blocking before this is called, so read returns -1 once the pipe is
    // empty and the loop stops; 0 means every write end is closed.
    for (ssize_t n; (n = read(pipe, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tests' environment with the run's own settings over it.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& settings) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        std::string text(*entry);
        // The name is the text before the first '='; an inherited entry with a run setting of the
        // same name is dropped, so each name appears once.
        std::string name = text.substr(0, text.find('='));
        if (!settings.count(name)) entries.push_back(text);
    }
    for (const auto& [name, value] : settings) entries.push_back(name + "=" + value);
    return entries;
}

// Each pointer aims into its string's own buffer, so the texts must outlive the result; the
// trailing null ends the array as execvpe requires.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

}  // namespace

// --- Screenshot ---

Screenshot::Screenshot(const std::filesystem::path& path) {
    engine::Image image;
    // A missing or unreadable file leaves width and height at 0, so empty() is true and regionIs
    // answers false.
    if (!std::filesystem::exists(path) || !image.initWithImageFile(path.string())) return;
    width_ = image.getWidth();
    height_ = image.getHeight();
    rgba_.assign(image.getData(), image.getData() + image.getDataLen());
}

std::array<int, 3> Screenshot::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0};
    // Four bytes a pixel, rows top to bottom: for example (2, 1) in a 320-wide image starts at
    // (320 + 2) * 4 = 1288.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {rgba_[at], rgba_[at + 1], rgba_[at + 2]};
}

bool Screenshot::regionIs(int x, int y, int w, int h, std::array<int, 3> rgb, int tolerance) const {
    if (empty()) return false;
    return pixelRegionIs([this](int column, int row) { return pixel(column, row); }, x, y, w, h, rgb, tolerance);
}

// --- Running the player ---

bool PlayerRun::Result::logged(const std::string& line) const {
    for (const auto& l : log)
        if (l == line) return true;
    return false;
}

int PlayerRun::Result::find(const std::string& prefix, int from) const {
    // A negative from starts at 0; rfind(prefix, 0) == 0 tests whether the line starts with the
    // prefix.
    for (int i = std::max(from, 0); i < static_cast<int>(log.size()); ++i)
        if (log[static_cast<std::size_t>(i)].rfind(prefix, 0) == 0) return i;
    return -1;
}

std::string PlayerRun::Result::logText() const {
    std::string text;
    for (const auto& line : log) text += line + "\n";
    return text;
}

PlayerRun::PlayerRun() : gameFolder_(std::filesystem::path(folder_.path()) / "game"),
                         dataHome_(std::filesystem::path(folder_.path()) / "home") {
    std::filesystem::create_directories(gameFolder_);
    std::filesystem::create_directories(dataHome_);
}

PlayerRun::Result PlayerRun::run(const Options& options) {
    const std::filesystem::path scriptPath = gameFolder_ / "input-script.txt";
    const std::filesystem::path outputPath = std::filesystem::path(folder_.path()) / "stdout.txt";
    // XDG_DATA_HOME points the player's saved store at this run's own home, and the dummy SDL
    // audio driver needs no sound device.
    std::map<std::string, std::string> settings{{"XDG_DATA_HOME", dataHome_.string()}, {"SDL_AUDIODRIVER", "dummy"}};
    if (options.fixedFrameTime > 0.0f) settings["QV_FIXED_FRAME_TIME"] = std::to_string(options.fixedFrameTime);
    if (options.randomSeed) settings["QV_RANDOM_SEED"] = std::to_string(*options.randomSeed);
    if (!options.inputScript.empty()) {
        std::ofstream script(scriptPath);
        for (const auto& line : options.inputScript) script << line << "\n";
        settings["QV_INPUT_SCRIPT"] = scriptPath.string();
    }
    if (options.exitAfterFrames > 0) settings["QV_EXIT_AFTER_FRAMES"] = std::to_string(options.exitAfterFrames);

    std::vector<std::string> environment = environmentWith(settings);
    std::vector<std::string> command;
    // With a display, xvfb-run wraps the player: -a picks a free server number, and "320x180"
    // becomes a 24-bit screen "320x180x24".
    if (!options.display.empty()) command = {"xvfb-run", "-a", "-s", "-screen 0 " + options.display + "x24"};
    command.push_back(options.plainPlayer ? kPlainPlayerPath : QV_PLAYER_PATH);
    std::vector<char*> arguments = pointers(command);
    std::vector<char*> environmentPointers = pointers(environment);
    const std::string folder = gameFolder_.string();

    int errorPipe[2];
    // Close-on-exec keeps both ends from leaking through exec; the child's dup2 copy on standard
    // error survives, because dup2 clears the flag.
    if (pipe2(errorPipe, O_CLOEXEC) != 0) return Result{};
    const pid_t child = fork();
    if (child == 0) {
        // A group of its own, so that a run that hangs can be ended with everything it started.
        setpgid(0, 0);
        int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Exit codes 126 and 127 let exitCode tell a failed set-up from a failed exec.
        if (output < 0 || chdir(folder.c_str()) != 0) _exit(126);
        dup2(errorPipe[1], STDERR_FILENO);
        close(errorPipe[0]);
        close(errorPipe[1]);
        dup2(output, STDOUT_FILENO);
        execvpe(arguments[0], arguments.data(), environmentPointers.data());
        _exit(127);
    }

    // The parent closes its write end so that the pipe can reach end of file once the child and
    // everything it started close theirs.
    close(errorPipe[1]);
    fcntl(errorPipe[0], F_SETFL, O_NONBLOCK);
    // A roomy pipe keeps a run that is not held from waiting on the reader's pace.
    if (options.holdLogUntil.empty()) fcntl(errorPipe[0], F_SETPIPE_SZ, 1 << 20);
    const std::filesystem::path holdMark = gameFolder_ / options.holdLogUntil;
    const std::filesystem::path killMark = gameFolder_ / options.killWhenWritten;
    std::string errorText;
    Result result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
    int status = 0;
    // Polls every 20 ms; while the log is held back, the pipe fills and the player's logging
    // threads wait on it.
    while (child > 0 && waitpid(child, &status, WNOHANG) == 0) {
        if (options.holdLogUntil.empty() || std::filesystem::exists(holdMark)) drain(errorPipe[0], errorText);
        if (!options.killWhenWritten.empty() && std::filesystem::exists(killMark)) {
            result.killed = true;
            // A negative pid sends the signal to the whole process group the child created.
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            result.timedOut = true;
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A run that was killed, timed out or ended by a signal keeps exitCode at -1.
    if (!result.timedOut && !result.killed && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    // Collects whatever was written after the last poll, including a log that was still held back.
    drain(errorPipe[0], errorText);
    close(errorPipe[0]);
    std::istringstream lines(errorText);
    for (std::string line; std::getline(lines, line);) result.log.push_back(line);
    return result;
}

std::string PlayerRun::storeText(const std::string& applicationName) const {
    // A file that cannot be opened gives empty text.
    return readText(dataHome_ / applicationName / "UserDefault.xml");
}
