/*
 * Follows a script from its text to its effect on an engine. The parser tests check that
 * `ParseScript` returns either commands that remember their line or one error and no commands. The
 * runner tests pass such commands to a `ScriptRunner` over an engine with an empty scene and call
 * `BeforeFrame` ahead of each frame: it carries out commands until a frame is due, the script
 * quits or a command fails. Its hooks reach what the script runner does not do itself, here
 * resizing the window and clicking widgets.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"

namespace dw {
namespace {

using K = ScriptCommand::Kind;

TEST(Script, ParsesEveryCommand) {
    const auto r = ParseScript(R"(# warm up
frames 30
wait 1.5
key down Up
key up Up
key tap Space   # jump
press Canvas HUD/Gass
release "Canvas HUD/Gass"
click Canvas/Menu/Play
tap 640 360
clock +3h
clock +90m
clock +45s
clock set "12/24/2026 09:00:00"
shot out/menu.png
quit
)");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.commands.size(), 15u);
    EXPECT_EQ(r.commands[0].kind, K::Frames);
    EXPECT_EQ(r.commands[0].count, 30);
    EXPECT_EQ(r.commands[0].line, 2);
    EXPECT_DOUBLE_EQ(r.commands[1].seconds, 1.5);
    EXPECT_EQ(r.commands[4].key, Key::Space);
    // The path keeps its space whether or not the script quotes it.
    EXPECT_EQ(r.commands[5].text, "Canvas HUD/Gass");
    EXPECT_EQ(r.commands[6].text, "Canvas HUD/Gass");
    EXPECT_FLOAT_EQ(r.commands[8].y, 360.f);
    EXPECT_EQ(r.commands[9].span.ticks, TimeSpan::FromHours(3).ticks);
    EXPECT_EQ(r.commands[10].span.ticks, TimeSpan::FromMinutes(90).ticks);
    EXPECT_EQ(r.commands[12].moment.ticks, DateTime::FromParts(2026, 12, 24, 9, 0, 0).ticks);
    EXPECT_EQ(r.commands[13].text, "out/menu.png");
    EXPECT_EQ(r.commands[14].kind, K::Quit);
}

TEST(Script, MalformedLineNamesItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"frames 3\nfrmes 2\n", "line 2: unknown command: frmes 2"},
        {"frames x", "line 1: frames takes a whole number: frames x"},
        {"key down Banana", "line 1: unknown key: key down Banana"},
        {"\n\nclock +3y", "line 3: clock takes +Nh, +Nm, +Ns or set: clock +3y"},
        {"clock set \"13/40/2026 09:00:00\"",
         "line 1: clock set takes \"MM/dd/yyyy HH:mm:ss\": clock set \"13/40/2026 09:00:00\""},
        {"tap 10", "line 1: tap takes X Y: tap 10"},
        {"press", "line 1: press takes an object path: press"},
        {"clock +nanh", "line 1: clock takes +Nh, +Nm, +Ns or set: clock +nanh"},
        {"clock +infd", "line 1: clock takes +Nh, +Nm, +Ns or set: clock +infd"},
        {"clock +-3h", "line 1: clock takes +Nh, +Nm, +Ns or set: clock +-3h"},
        {"frames 1\nclock +1e300h", "line 2: clock offset leaves the years 1 to 9999: clock +1e300h"},
        {"clock +9999999999d", "line 1: clock offset leaves the years 1 to 9999: clock +9999999999d"},
        {"clock -3652060d", "line 1: clock offset leaves the years 1 to 9999: clock -3652060d"},
        {"size 800", "line 1: size takes WxH: size 800"},
        {"size 0x600", "line 1: size takes WxH: size 0x600"},
        {"size 800x600x2", "line 1: size takes WxH: size 800x600x2"},
        {"type Driver", "line 1: type takes a quoted text: type Driver"},
    };
    for (const auto& c : cases) {
        const auto r = ParseScript(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_TRUE(r.commands.empty());
    }
}

// Parsing bounds only the size of an offset, since the moment it will be added to is not known
// yet; the sum is checked when the command runs. `.5h` is 30 minutes and `1e3s` is 1000 seconds.
TEST(Script, ClockOffsetsUpToTheWholeCalendarParse) {
    // 3,652,058 days lie between 01/01/0001 and 12/31/9999.
    const auto r = ParseScript("clock +3652058d\nclock -3652058d\nclock +.5h\nclock +1e3s\n");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.commands.size(), 4u);
    EXPECT_EQ(r.commands[0].span.ticks, 3652058 * TicksPerDay);
    EXPECT_EQ(r.commands[1].span.ticks, -3652058 * TicksPerDay);
    EXPECT_EQ(r.commands[2].span.ticks, 30 * TicksPerMinute);
    EXPECT_EQ(r.commands[3].span.ticks, 1000 * TicksPerSecond);
}

TEST(ScriptRunner, AClockThatWouldLeaveTheCalendarStopsWithItsLine) {
    SceneTable table;
    table.Add("Empty", [](Scene&) {});
    test::EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"clock set \"12/31/9999 22:00:00\"\nclock +1h\nclock +2h\n",
         "line 3: the clock would leave the years 1 to 9999"},
        {"clock set \"01/01/0001 01:00:00\"\nclock -1h\nclock -1s\n",
         "line 3: the clock would leave the years 1 to 9999"},
    };
    for (const Case& c : cases) {
        ScriptRunner runner(ParseScript(c.script).commands, {});
        EXPECT_EQ(runner.BeforeFrame(*h.engine, h.clock, 1.f / 60.f), ScriptRunner::Step::Error);
        EXPECT_EQ(runner.error(), c.error);
        EXPECT_GE(h.clock.Now().Year(), 1);
        EXPECT_LE(h.clock.Now().Year(), 9999);
    }
}

TEST(ScriptRunner, RunsFramesWaitsKeysAndClock) {
    SceneTable table;
    table.Add("Empty", [](Scene&) {});
    test::EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    auto parsed = ParseScript("key tap Space\nframes 2\nwait 0.5\nclock +3h\nquit\n");
    ScriptRunner runner(parsed.commands, {});
    const DateTime before = h.clock.Now();
    int frames = 0;
    bool sawJumpDown = false, sawJumpUp = false;
    for (;;) {
        const auto step = runner.BeforeFrame(*h.engine, h.clock, 1.f / 60.f);
        if (step != ScriptRunner::Step::RunFrame) {
            EXPECT_EQ(step, ScriptRunner::Step::Quit);
            break;
        }
        // Read after the runner has acted and before the frame runs, and gathered over the loop
        // because press and release may fall in different frames.
        sawJumpDown |= h.engine->input().GetKeyDown(Key::Space);
        sawJumpUp |= h.engine->input().GetKeyUp(Key::Space);
        h.engine->Frame(1.f / 60.f);
        ++frames;
    }
    // `wait 0.5` at 1/60 s a frame takes 30 frames on top of the 2 asked for; the tap, the clock
    // step and `quit` add none.
    EXPECT_EQ(frames, 2 + 30);
    EXPECT_TRUE(sawJumpDown);
    EXPECT_TRUE(sawJumpUp);
    // Nothing in the loop advances the clock, so the script's 3 hours are the whole difference.
    EXPECT_EQ((h.clock.Now() - before).ticks, TimeSpan::FromHours(3).ticks);
}

TEST(ScriptRunner, TypesTextAndResizesTheWindow) {
    SceneTable table;
    table.Add("Empty", [](Scene&) {});
    test::EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    const auto parsed = ParseScript("size 2400x1080\ntype \"Ana Lu\"\nframes 1\n");
    ASSERT_EQ(parsed.error, "");
    Vec2 size;
    ScriptRunner::Hooks hooks;
    hooks.size = [&](float w, float hgt) { size = {w, hgt}; };
    ScriptRunner runner(parsed.commands, hooks);
    // `size` and `type` take no frame, so both have acted by the time this first call asks for
    // one.
    ASSERT_EQ(runner.BeforeFrame(*h.engine, h.clock, 1.f / 60.f), ScriptRunner::Step::RunFrame);
    EXPECT_EQ(size, (Vec2{2400.f, 1080.f}));
    EXPECT_EQ(h.engine->input().text(), "Ana Lu");
}

TEST(ScriptRunner, PathWithNoWidgetStopsWithItsLine) {
    SceneTable table;
    table.Add("Empty", [](Scene&) {});
    test::EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    ScriptRunner::Hooks hooks;
    hooks.click = [](const std::string& path) { return path == "Canvas/Play"; };
    ScriptRunner runner(ParseScript("click Canvas/Play\nclick Canvas/Nope\n").commands, hooks);
    EXPECT_EQ(runner.BeforeFrame(*h.engine, h.clock, 1.f / 60.f), ScriptRunner::Step::Error);
    EXPECT_EQ(runner.error(), "line 2: no active widget at Canvas/Nope");
}

}  // namespace
}  // namespace dw
