#pragma once
// The game's input as text (--script FILE): one command a line, run in order; "#" starts
// a comment. Commands drive the real input paths (keys, pointers), never behaviours.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/input/Input.h"

namespace dw {

struct ScriptCommand {
    enum class Kind {
        Frames,   // run `count` frames
        Wait,     // run frames for `seconds` of frame time
        KeyDown,
        KeyUp,
        KeyTap,   // down now, up at the next frame
        Press,    // pointer down on the widget at `text` (an object path)
        Release,
        Click,
        Tap,      // pointer down and up at reference-resolution (x, y)
        ClockAdd,
        ClockSet,
        Shot,     // screenshot to `text`
        Type,     // `text` typed (into the focused field)
        Size,     // window (or headless screen) resized to `x` by `y` pixels
        PadDown,  // the script's gamepad: button `control` (SDL's game-controller numbering)
        PadUp,
        Axis,     // the script's gamepad: axis `control` to `x`
        Quit,
    };
    Kind kind = Kind::Quit;
    int line = 0;
    int count = 0;
    double seconds = 0.0;
    Key key = Key::Unknown;
    int control = -1;
    std::string text;
    float x = 0.f, y = 0.f;
    TimeSpan span{};
    DateTime moment{};
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    /// "line N: why" for the first malformed line; empty when the script is good.
    std::string error;
};

ScriptParseResult ParseScript(std::string_view text);

}  // namespace dw
