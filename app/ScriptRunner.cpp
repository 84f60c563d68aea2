/*
 * Feeds parsed commands to the input, the clock and the hooks between frames. Each BeforeFrame
 * call first releases tapped keys, then uses up a frame count or wait still running, and only then
 * takes further commands, until one needs a frame, quits or fails. Commands with no frames or wait
 * between them therefore all land before the same frame. The position, the remaining waits and the
 * tapped keys live in the object from one call to the next.
 */
#include "app/ScriptRunner.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace dw {

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, Hooks hooks)
    : commands_(std::move(commands)), hooks_(std::move(hooks)) {}

ScriptRunner::Step ScriptRunner::Fail(const ScriptCommand& c, const std::string& why) {
    error_ = "line " + std::to_string(c.line) + ": " + why;
    return Step::Error;
}

ScriptRunner::Step ScriptRunner::BeforeFrame(Engine& engine, Clock& clock, float frameTime) {
    Input& input = engine.input();
    // A tapped key went down in the previous call, so the frame run since then saw it held.
    for (Key k : tapped_) input.KeyUp(k);
    tapped_.clear();

    if (framesLeft_ > 0) {
        --framesLeft_;
        return Step::RunFrame;
    }
    // The small tolerance keeps a rest left by rounding from costing an extra frame.
    if (waitLeft_ > 1e-6) {
        waitLeft_ -= frameTime;
        return Step::RunFrame;
    }
    using K = ScriptCommand::Kind;
    while (next_ < commands_.size()) {
        // The position moves on before the command runs, so a call after an error would continue
        // with the next command.
        const ScriptCommand& c = commands_[next_++];
        switch (c.kind) {
            case K::Frames:
                if (c.count > 0) {
                    // Returning RunFrame already grants the first frame: "frames 3" stores 2, and
                    // the next two calls use them up.
                    framesLeft_ = c.count - 1;
                    return Step::RunFrame;
                }
                break;
            case K::Wait:
                waitLeft_ = c.seconds;
                if (waitLeft_ > 1e-6) {
                    // With frames of 0.02 s, "wait 0.05" leaves 0.03, 0.01, then -0.01, so three
                    // frames run.
                    waitLeft_ -= frameTime;
                    return Step::RunFrame;
                }
                break;
            case K::KeyDown: input.KeyDown(c.key); break;
            case K::KeyUp: input.KeyUp(c.key); break;
            case K::KeyTap:
                input.KeyDown(c.key);
                tapped_.push_back(c.key);
                break;
            case K::Press:
            case K::Release:
            case K::Click: {
                const auto& hook = c.kind == K::Press     ? hooks_.press
                                   : c.kind == K::Release ? hooks_.release
                                                          : hooks_.click;
                // A hook that is not set fails the script just as a missing widget does, whereas
                // tap and size without a hook are skipped.
                if (!hook || !hook(c.text)) return Fail(c, "no active widget at " + c.text);
                break;
            }
            case K::Tap:
                if (hooks_.tap) hooks_.tap(c.x, c.y);
                break;
            case K::ClockAdd: {
                // Each offset fits the calendar on its own; several together might not.
                const int64_t now = clock.Now().ticks;
                // Compares against the room left instead of adding first, so the sum cannot
                // overflow. With 100 ticks left before MaxTicks, an offset of 100 passes and 101
                // fails; going back, the limit is tick 0.
                if ((c.span.ticks > 0 && c.span.ticks > DateTime::MaxTicks - now) ||
                    (c.span.ticks < 0 && -c.span.ticks > now))
                    return Fail(c, "the clock would leave the years 1 to 9999");
                clock.Advance(c.span);
                break;
            }
            case K::ClockSet: clock.Set(c.moment); break;
            case K::Shot:
                if (hooks_.shot)
                    hooks_.shot(c.text);
                else
                    Log::Info("shot " + c.text + ": no window, nothing written");
                break;
            case K::Type: input.PushText(c.text); break;
            case K::Size:
                if (hooks_.size) hooks_.size(c.x, c.y);
                break;
            case K::PadDown:
            case K::PadUp:
                if (!hooks_.padButton || !hooks_.padButton(c.control, c.kind == K::PadDown))
                    return Fail(c, "no gamepad");
                break;
            case K::Axis:
                if (!hooks_.padAxis || !hooks_.padAxis(c.control, c.x)) return Fail(c, "no gamepad");
                break;
            case K::Quit: return Step::Quit;
        }
    }
    return Step::Done;
}

}  // namespace dw
