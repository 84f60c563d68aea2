#pragma once
// Plays a parsed script into the running game, a frame at a time.

#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"

namespace dw {

class Engine;
class Clock;

class ScriptRunner {
public:
    /// Pointer and screenshot actions, provided by the UI and the window. A pointer hook
    /// returns false when the path names no active widget.
    struct Hooks {
        std::function<bool(const std::string& path)> press;
        std::function<bool(const std::string& path)> release;
        std::function<bool(const std::string& path)> click;
        std::function<void(float x, float y)> tap;
        std::function<void(const std::string& file)> shot;
        std::function<void(float width, float height)> size;
        /// The script's gamepad (plugged in at its first use); false when there is none.
        std::function<bool(int button, bool down)> padButton;
        std::function<bool(int axis, float value)> padAxis;
    };

    enum class Step { RunFrame, Quit, Done, Error };

    ScriptRunner(std::vector<ScriptCommand> commands, Hooks hooks);

    /// Call before every frame: applies commands until one asks for frames to run.
    /// `frameTime` is the coming frame's length (for `wait`).
    Step BeforeFrame(Engine& engine, Clock& clock, float frameTime);
    /// "line N: ..." after Step::Error.
    const std::string& error() const { return error_; }

private:
    Step Fail(const ScriptCommand& c, const std::string& why);

    std::vector<ScriptCommand> commands_;
    Hooks hooks_;
    size_t next_ = 0;
    int framesLeft_ = 0;
    double waitLeft_ = 0.0;
    std::vector<Key> tapped_;
    std::string error_;
};

}  // namespace dw
