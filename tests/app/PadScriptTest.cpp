// The script's gamepad lines: `pad down|up BUTTON` and `axis NAME VALUE` by SDL's names,
// what is refused, and that the runner hands them to the presentation's pad.

#include <gtest/gtest.h>

#include <SDL.h>

#include <utility>
#include <vector>

#include "EngineHarness.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"

namespace dw {
namespace {

using K = ScriptCommand::Kind;

// A button or axis is stored as SDL's own number in `control`, and an axis value in `x`. Text
// after a # is ignored.
TEST(PadScript, ButtonsAndAxesBySdlsNames) {
    const auto r = ParseScript("pad down a\npad up dpleft\naxis leftx -0.5\naxis righttrigger 1\n"
                               "axis lefttrigger 0 # let go\npad down start\n");
    ASSERT_EQ(r.error, "");
    // Stops here on a wrong count, because the lines below index the list.
    ASSERT_EQ(r.commands.size(), 6u);
    EXPECT_EQ(r.commands[0].kind, K::PadDown);
    EXPECT_EQ(r.commands[0].control, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(r.commands[1].kind, K::PadUp);
    EXPECT_EQ(r.commands[1].control, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(r.commands[2].kind, K::Axis);
    EXPECT_EQ(r.commands[2].control, SDL_CONTROLLER_AXIS_LEFTX);
    EXPECT_EQ(r.commands[2].x, -0.5f);
    EXPECT_EQ(r.commands[3].control, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    EXPECT_EQ(r.commands[3].x, 1.f);
    EXPECT_EQ(r.commands[4].x, 0.f);
    EXPECT_EQ(r.commands[5].control, SDL_CONTROLLER_BUTTON_START);
}

// An error gives the line number, the reason and the line as written. A stick takes -1 to 1 and a
// trigger 0 to 1; "nan" parses as a number but lies in no range, so it is refused too.
TEST(PadScript, MalformedPadLinesNameTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"pad tap a", "line 1: pad takes down or up: pad tap a"},
        {"pad down", "line 1: unknown pad button: pad down"},
        {"pad down jump", "line 1: unknown pad button: pad down jump"},
        {"axis gas 1", "line 1: unknown pad axis: axis gas 1"},
        {"axis leftx", "line 1: a stick axis takes -1 to 1: axis leftx"},
        {"axis leftx 1.5", "line 1: a stick axis takes -1 to 1: axis leftx 1.5"},
        {"axis lefty nan", "line 1: a stick axis takes -1 to 1: axis lefty nan"},
        {"frames 1\naxis righttrigger -0.2", "line 2: a trigger takes 0 to 1: axis righttrigger -0.2"},
        {"axis lefttrigger 2", "line 1: a trigger takes 0 to 1: axis lefttrigger 2"},
    };
    for (const auto& c : cases) {
        const auto r = ParseScript(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        // One bad line drops the whole script, even the valid "frames 1" before it.
        EXPECT_TRUE(r.commands.empty());
    }
}

TEST(PadScript, TheRunnerHandsPadLinesToThePadAndStopsWithoutOne) {
    SceneTable table;
    table.Add("Empty", [](Scene&) {});
    test::EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    // Buttons and axes go into one list so that their order can be checked. A press is noted as 1
    // and a release as 0, and axes are shifted by 100 to keep their numbers apart from the
    // buttons'.
    std::vector<std::pair<int, float>> fed;
    ScriptRunner::Hooks hooks;
    hooks.padButton = [&](int b, bool down) {
        fed.push_back({b, down ? 1.f : 0.f});
        return true;
    };
    hooks.padAxis = [&](int a, float v) {
        fed.push_back({100 + a, v});
        return true;
    };
    ScriptRunner runner(ParseScript("pad down b\naxis leftx 0.25\npad up b\nframes 1\n").commands, hooks);
    // A single call works through the three pad lines and returns at "frames 1", so the pad has
    // its new state before the frame runs.
    EXPECT_EQ(runner.BeforeFrame(*h.engine, h.clock, 1.f / 60.f), ScriptRunner::Step::RunFrame);
    EXPECT_EQ(fed, (std::vector<std::pair<int, float>>{{SDL_CONTROLLER_BUTTON_B, 1.f},
                                                       {100 + SDL_CONTROLLER_AXIS_LEFTX, 0.25f},
                                                       {SDL_CONTROLLER_BUTTON_B, 0.f}}));

    // Without hooks the script still parses. The first call uses up the one frame, and the second
    // reaches the axis line and stops with that line's number.
    ScriptRunner padless(ParseScript("frames 1\naxis righttrigger 1\n").commands, {});
    EXPECT_EQ(padless.BeforeFrame(*h.engine, h.clock, 1.f / 60.f), ScriptRunner::Step::RunFrame);
    EXPECT_EQ(padless.BeforeFrame(*h.engine, h.clock, 1.f / 60.f), ScriptRunner::Step::Error);
    EXPECT_EQ(padless.error(), "line 2: no gamepad");
}

}  // namespace
}  // namespace dw
