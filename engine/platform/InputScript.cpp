/*
 * Reads a script of input steps, each tagged with a frame number, and replays those steps while
 * the game runs. The script comes from the file that QV_INPUT_SCRIPT names or from text passed in
 * directly. parse turns each line into a Step and stores it under its frame. Each frame the caller
 * passes the frame number to injectInput, which queues synthetic SDL key and mouse events, sends
 * engine key events straight to the dispatcher, or logs memory use. Screenshot steps are left for
 * the caller to fetch through screenshotsOf. Scripted mouse events carry a marker id, which lets
 * isDesktopMouseEvent tell real pointer events apart from scripted ones.
 */
#include "engine/platform/InputScript.h"

#include <SDL.h>
#include <malloc.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Indexed by a mouse step's button number: 0 is left, 1 is right and 2 is middle.
constexpr Uint8 kSdlButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};

// Blank and whitespace-only lines also count as comments, so they are skipped and no error is
// logged.
bool isComment(const std::string& line) {
    std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

// A whole word as a number of the type; none for anything else.
template <class T>
std::optional<T> readNumber(std::istringstream& words) {
    // The whole word must parse as the number. For int, "12x" and "1e3" fail because the stream
    // stops before the end, and for float, inf and nan are refused.
    std::string word;
    if (!(words >> word)) return std::nullopt;
    std::istringstream number(word);
    T value{};
    if (!(number >> value) || !number.eof()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// Takes a word if one is left, so any trailing word makes the line invalid.
bool atEnd(std::istringstream& words) {
    std::string extra;
    return !(words >> extra);
}

std::optional<InputScript::Kind> upOrDown(const std::string& word, InputScript::Kind down, InputScript::Kind up) {
    if (word == "down") return down;
    if (word == "up") return up;
    return std::nullopt;
}

// Both coordinates are always read, even when the first one fails.
std::optional<Vec2> readPoint(std::istringstream& words) {
    auto x = readNumber<float>(words);
    auto y = readNumber<float>(words);
    if (!x || !y) return std::nullopt;
    return Vec2(*x, *y);
}

// The rest of a key line: "down|up <code>".
bool readKey(std::istringstream& words, InputScript::Step& step, std::string* error) {
    std::string direction;
    // A missing word leaves direction empty, and upOrDown then refuses it.
    words >> direction;
    auto kind = upOrDown(direction, InputScript::Kind::KeyDown, InputScript::Kind::KeyUp);
    // This is the engine's KeyCode value, not an SDL key. Zero and negative values are refused.
    auto code = readNumber<int>(words);
    if (!kind || !code || *code <= 0 || !atEnd(words)) {
        *error = "expected \"key down|up <engine key code>\"";
        return false;
    }
    step.kind = *kind;
    step.code = *code;
    return true;
}

// The rest of a mouse line: "down|up <button> <x> <y>" or "move <x> <y>".
bool readMouse(std::istringstream& words, InputScript::Step& step, std::string* error) {
    std::string action;
    words >> action;
    if (action == "move") {
        auto point = readPoint(words);
        if (!point || !atEnd(words)) {
            *error = "expected \"mouse move <x> <y>\"";
            return false;
        }
        step.kind = InputScript::Kind::MouseMove;
        step.point = *point;
        return true;
    }
    // Example: "mouse down 0 120 80" gives MouseDown with code 0 at point (120, 80) in design
    // points.
    auto kind = upOrDown(action, InputScript::Kind::MouseDown, InputScript::Kind::MouseUp);
    auto button = readNumber<int>(words);
    auto point = readPoint(words);
    if (!kind || !button || *button < 0 || *button > 2 || !point || !atEnd(words)) {
        *error = "expected \"mouse down|up <button 0-2> <x> <y>\"";
        return false;
    }
    step.kind = *kind;
    step.code = *button;
    step.point = *point;
    return true;
}

bool readScreenshot(std::istringstream& words, InputScript::Step& step, std::string* error) {
    std::string path;
    // The path is the rest of the line, so it may contain spaces. Leading whitespace is skipped,
    // and trailing spaces, tabs and carriage returns are trimmed.
    std::getline(words >> std::ws, path);
    while (!path.empty() && (path.back() == ' ' || path.back() == '\t' || path.back() == '\r')) path.pop_back();
    if (path.empty()) {
        *error = "expected \"screenshot <png path>\"";
        return false;
    }
    step.kind = InputScript::Kind::Screenshot;
    step.path = path;
    return true;
}

// The "VmRSS" line of /proc/self/status in kB; -1 when it cannot be read.
long residentKilobytes() {
    // strtol skips the spaces after "VmRSS:" and stops before " kB". If the file cannot be read,
    // the text is empty and -1 results.
    std::istringstream status(FileUtils::getInstance()->getStringFromFile("/proc/self/status"));
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

SDL_Event keyEvent(const InputScript::Step& step, SDL_Keycode key, Uint32 windowId) {
    SDL_Event event{};
    bool down = step.kind == InputScript::Kind::KeyDown;
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = windowId;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    // The scancode is derived from the key for listeners that read scancodes rather than key
    // symbols.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return event;
}

// Marks the script's pointer events apart from the desktop's.
constexpr Uint32 kScriptedMouseId = 0x5C121;

SDL_Event mouseEvent(const InputScript::Step& step, const Vec2& pixel, Uint32 windowId) {
    SDL_Event event{};
    // Positions are rounded to the nearest pixel, so 10.5 becomes 11.
    const int x = static_cast<int>(std::lround(pixel.x));
    const int y = static_cast<int>(std::lround(pixel.y));
    if (step.kind == InputScript::Kind::MouseMove) {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = windowId;
        event.motion.which = kScriptedMouseId;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
    bool down = step.kind == InputScript::Kind::MouseDown;
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = windowId;
    event.button.which = kScriptedMouseId;
    // step.code was limited to 0 through 2 when the line was parsed.
    event.button.button = kSdlButtons[step.code];
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return event;
}

void push(SDL_Event event) {
    // On failure the step is only logged and is lost, not retried.
    if (SDL_PushEvent(&event) < 0) log("QV_INPUT_SCRIPT - event not queued: %s", SDL_GetError());
}

}  // namespace

std::optional<InputScript> InputScript::fromEnvironment() {
    const char* path = std::getenv("QV_INPUT_SCRIPT");
    // An unset or empty variable means no script at all. A path that cannot be read still yields a
    // script, but one with no steps.
    if (!path || !*path) return std::nullopt;
    return fromFile(path);
}

InputScript InputScript::fromFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        log("QV_INPUT_SCRIPT - cannot read %s", path.c_str());
        return InputScript();
    }
    return parse(files->getStringFromFile(path));
}

InputScript InputScript::parse(const std::string& text) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    // number counts lines from 1 for the skip messages.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::string error;
        std::optional<Step> step = parseLine(line, &error);
        // Several steps may share a frame, and all of them are kept.
        if (step) script.steps_.emplace(step->frame, *step);
        else if (!error.empty()) log("QV_INPUT_SCRIPT - line %d skipped (%s): %s", number, error.c_str(), line.c_str());
    }
    return script;
}

std::optional<InputScript::Step> InputScript::parseLine(const std::string& line, std::string* error) {
    std::string ignored;
    // error is optional; pointing it at a local string lets the code below write to it without
    // null checks.
    if (!error) error = &ignored;
    error->clear();
    if (isComment(line)) return std::nullopt;
    std::istringstream words(line);
    Step step;
    auto frame = readNumber<long long>(words);
    // The frame is read as long long so that negatives and values above the 32-bit unsigned range
    // are caught before narrowing. Frames count from 1.
    if (!frame || *frame < 1 || *frame > 0xFFFFFFFFLL) {
        *error = "a frame number from 1 comes first";
        return std::nullopt;
    }
    step.frame = static_cast<unsigned>(*frame);
    std::string device;
    words >> device;
    bool read = false;
    if (device == "key") read = readKey(words, step, error);
    else if (device == "mouse") read = readMouse(words, step, error);
    else if (device == "screenshot") read = readScreenshot(words, step, error);
    else if (device == "memory") step.kind = Kind::Memory, read = true;
    else *error = "expected key, mouse, screenshot or memory";
    if (!read) return std::nullopt;
    return step;
}

std::vector<InputScript::Step> InputScript::steps() const {
    std::vector<Step> all;
    // Steps come out in the order steps_ iterates them.
    for (const auto& [frame, step] : steps_) all.push_back(step);
    return all;
}

bool InputScript::isDesktopMouseEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            return event.motion.which != kScriptedMouseId;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.which != kScriptedMouseId;
        case SDL_MOUSEWHEEL:
            return true;
        default:
            return false;
    }
}

void InputScript::injectInput(unsigned frame, GLView& view, EventDispatcher& dispatcher) {
    // Each frame number injects at most once, and only going forward, so a repeated or earlier
    // frame adds no input.
    if (frame <= lastInjectedFrame_) return;
    lastInjectedFrame_ = frame;
    auto [first, last] = steps_.equal_range(frame);
    for (auto it = first; it != last; ++it) inject(it->second, view, dispatcher);
}

void InputScript::inject(const Step& step, GLView& view, EventDispatcher& dispatcher) const {
    // The window id is zero when the view has no window.
    const Uint32 windowId = view.getWindow() ? SDL_GetWindowID(view.getWindow()) : 0;
    switch (step.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp: {
            // Engine codes that map to an SDL key go through SDL's queue like real presses. Codes
            // with no SDL key cannot be sent as SDL events.
            SDL_Keycode key = sdlKeyForKeyCode(static_cast<KeyCode>(step.code));
            if (key != SDLK_UNKNOWN) return push(keyEvent(step, key, windowId));
            // Earlier steps of the frame reach the dispatcher first.
            view.pollEvents();
            // This event goes straight to the dispatcher and never passes the view's event
            // callback.
            EventKeyboard event(static_cast<KeyCode>(step.code), step.kind == Kind::KeyDown);
            dispatcher.dispatchEvent(&event);
            return;
        }
        case Kind::MouseDown:
        case Kind::MouseUp:
        case Kind::MouseMove:
            // The design point becomes a window position in pixels with y pointing down, as a real
            // pointer event would report it.
            return push(mouseEvent(step, view.convertToWindow(step.point), windowId));
        case Kind::Screenshot:
            // The caller takes screenshots through screenshotsOf, so this step injects nothing.
            return;
        case Kind::Memory:
            // Heap in use is malloc's bytes in ordinary blocks plus its bytes in mmapped blocks,
            // divided by 1024 to give kB.
            log("[InputScript] frame %u: resident memory %ld kB, heap in use %zu kB", step.frame, residentKilobytes(),
                (mallinfo2().uordblks + mallinfo2().hblkhd) / 1024);
            return;
    }
}

// Returns only the Screenshot steps of exactly this frame, and an empty vector when there are
// none.
std::vector<std::string> InputScript::screenshotsOf(unsigned frame) const {
    std::vector<std::string> paths;
    auto [first, last] = steps_.equal_range(frame);
    for (auto it = first; it != last; ++it)
        if (it->second.kind == Kind::Screenshot) paths.push_back(it->second.path);
    return paths;
}

}  // namespace engine
