#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

union SDL_Event;

namespace engine {

class EventDispatcher;
class GLView;

// Scripted input for headless runs, read from the file that QV_INPUT_SCRIPT
// names. One step a line, stamped with the drawn frame it belongs to:
//
//   <frame> key down|up <engine key code>
//   <frame> mouse down|up <button> <x> <y>
//   <frame> mouse move <x> <y>
//   <frame> screenshot <png path>
//   <frame> memory
//
// "memory" logs the process's resident memory and the part of the heap in use
// at the start of the frame ("[InputScript] frame <n>: resident memory <kB>
// kB, heap in use <kB> kB"), for soak runs.
//
// Positions are design points (y up); mouse button 0 is the left button, and
// so touch 0. Lines starting with '#' and blank lines are comments. A line
// that cannot be read is logged with its number and skipped.
class InputScript {
public:
    enum class Kind { KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, Screenshot, Memory };

    struct Step {
        unsigned frame = 0;
        Kind kind = Kind::KeyDown;
        int code = 0;  // the key code, or the mouse button
        Vec2 point;
        std::string path;
    };

    // True for the window system's own pointer events, which a scripted run
    // leaves out: a desktop pointer crossing the window must not steer it.
    static bool isDesktopMouseEvent(const SDL_Event& event);

    // The script the environment names, none when QV_INPUT_SCRIPT is unset.
    static std::optional<InputScript> fromEnvironment();
    // An unreadable file is logged and gives an empty script.
    static InputScript fromFile(const std::string& path);
    static InputScript parse(const std::string& text);
    // One line read; none for a comment, and none with the reason for a bad line.
    static std::optional<Step> parseLine(const std::string& line, std::string* error);

    // Puts the frame's input in before its update, through the window's own
    // path: mouse steps as SDL events at the window pixels of their design
    // points, keys as SDL key events, or, for a code no key produces, as the
    // engine's keyboard event handed to the dispatcher at that point. Each
    // frame's input goes in once, however often it is asked for.
    void injectInput(unsigned frame, GLView& view, EventDispatcher& dispatcher);
    // The screenshots to write once the frame is drawn.
    std::vector<std::string> screenshotsOf(unsigned frame) const;

    bool empty() const { return steps_.empty(); }
    std::vector<Step> steps() const;

private:
    void inject(const Step& step, GLView& view, EventDispatcher& dispatcher) const;

    std::multimap<unsigned, Step> steps_;  // equal frames keep file order
    unsigned lastInjectedFrame_ = 0;
};

}  // namespace engine
