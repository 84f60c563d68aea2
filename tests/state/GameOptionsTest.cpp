/*
 * Checks how the game options travel between GameOptions and the Store. WriteGameOptions puts each
 * field under its key, and ReadGameOptions checks every value by itself: a missing key quietly
 * gives the default, while a value of the wrong type or outside its range gives the default and
 * one error line. The tests cover a fresh store, a store reopened from disk, damaged values, the
 * edges of the ranges and the stepping through the offered choices.
 */
#include "state/GameOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/store/Store.h"
#include "state/Keys.h"
#include "support/CapturingLogSink.h"
#include "support/TempDir.h"

namespace dw {
namespace {

// Counts error lines only, so log lines of other levels do not disturb the tests.
int ErrorLines(const CapturingLogSink& log) {
    int n = 0;
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Error) ++n;
    return n;
}

TEST(GameOptions, AFreshStoreReadsTheDefaultsWithoutComplaint) {
    auto store = Store::InMemory();
    CapturingLogSink log;
    const GameOptions o = ReadGameOptions(*store);
    EXPECT_EQ(o, GameOptions{});
    // The defaults are also spelled out as numbers, because the comparison above would still hold
    // if a default were changed in the struct.
    EXPECT_EQ(o.musicVolume, 100);
    EXPECT_EQ(o.effectsVolume, 100);
    EXPECT_FALSE(o.fullscreen);
    EXPECT_TRUE(o.vsync);
    EXPECT_EQ(o.frameCap, 0);
    EXPECT_EQ(o.interfaceScale, 0);
    EXPECT_EQ(ErrorLines(log), 0);
    EXPECT_FALSE(store->HasKey(keys::kMusicVolume)) << "reading creates no key";
}

TEST(GameOptions, EachOptionIsStoredAndReadBackAcrossAReopenedStore) {
    test::TempDir dir;
    // Every field differs from its default, so an option that was not written or not read back
    // would show up. The effects volume of 0 also shows that silence is kept and not taken for a
    // missing value.
    const GameOptions set{.musicVolume = 35,
                          .effectsVolume = 0,
                          .fullscreen = true,
                          .vsync = false,
                          .frameCap = 144,
                          .interfaceScale = 125};
    {
        auto store = Store::Open(dir.path());
        WriteGameOptions(*store, set);
        EXPECT_EQ(ReadGameOptions(*store), set);
        // Writing the options does not replace the save: the values must be on disk before this
        // block ends and the directory is opened again.
        ASSERT_TRUE(store->Save());
    }
    auto reopened = Store::Open(dir.path());
    CapturingLogSink log;
    EXPECT_EQ(ReadGameOptions(*reopened), set);
    // The flag is stored as a word, not as 0 or 1, so the stored text is checked as well as the
    // field.
    EXPECT_EQ(reopened->GetString(keys::kDisplayMode), "fullscreen");
    EXPECT_EQ(ErrorLines(log), 0);
}

TEST(GameOptions, ADamagedUnknownOrOutOfRangeValueReadsAsItsDefaultWithOneErrorLine) {
    struct Case {
        const char* what;
        std::function<void(Store&)> write;
        // Looks only at the damaged field; the count at the end of the loop covers the other five.
        std::function<bool(const GameOptions&)> isDefault;
        const char* line;
    };
    // The lambdas below capture this by reference, so it has to outlive the table of cases.
    const GameOptions d;
    // Each entry overwrites one key with a value just past a limit, outside the list of choices or
    // of the wrong type. Types are not converted: the text "60" under the frame cap is an error
    // although the number 60 is allowed.
    const Case cases[] = {
        {"music above 100", [](Store& s) { s.SetInt(keys::kMusicVolume, 101); },
         [&](const GameOptions& o) { return o.musicVolume == d.musicVolume; },
         "Option \"MusicVolume\" holds 101, outside 0..100; using 100"},
        {"effects below 0", [](Store& s) { s.SetInt(keys::kEffectsVolume, -1); },
         [&](const GameOptions& o) { return o.effectsVolume == d.effectsVolume; },
         "Option \"EffectsVolume\" holds -1, outside 0..100; using 100"},
        {"music stored as text", [](Store& s) { s.SetString(keys::kMusicVolume, "loud"); },
         [&](const GameOptions& o) { return o.musicVolume == d.musicVolume; },
         "Option \"MusicVolume\" holds a text value, not a whole number; using 100"},
        {"effects stored as float", [](Store& s) { s.SetFloat(keys::kEffectsVolume, 0.5f); },
         [&](const GameOptions& o) { return o.effectsVolume == d.effectsVolume; },
         "Option \"EffectsVolume\" holds a float value, not a whole number; using 100"},
        {"unknown display mode", [](Store& s) { s.SetString(keys::kDisplayMode, "borderless"); },
         [&](const GameOptions& o) { return o.fullscreen == d.fullscreen; },
         "Option \"DisplayMode\" holds \"borderless\", not \"window\" or \"fullscreen\"; using "
         "\"window\""},
        {"display mode stored as a number", [](Store& s) { s.SetInt(keys::kDisplayMode, 1); },
         [&](const GameOptions& o) { return o.fullscreen == d.fullscreen; },
         "Option \"DisplayMode\" holds an int value, not a text; using \"window\""},
        {"vsync neither 0 nor 1", [](Store& s) { s.SetInt(keys::kVsync, 2); },
         [&](const GameOptions& o) { return o.vsync == d.vsync; },
         "Option \"Vsync\" holds 2, outside 0..1; using 1"},
        {"unknown frame cap", [](Store& s) { s.SetInt(keys::kFrameCap, 75); },
         [&](const GameOptions& o) { return o.frameCap == d.frameCap; },
         "Option \"FrameCap\" holds 75, not one of 0, 30, 60, 120, 144; using 0"},
        {"frame cap as text", [](Store& s) { s.SetString(keys::kFrameCap, "60"); },
         [&](const GameOptions& o) { return o.frameCap == d.frameCap; },
         "Option \"FrameCap\" holds a text value, not a whole number; using 0"},
        {"interface scale too small", [](Store& s) { s.SetInt(keys::kInterfaceScale, 74); },
         [&](const GameOptions& o) { return o.interfaceScale == d.interfaceScale; },
         "Option \"InterfaceScale\" holds 74, neither 0 (auto) nor 75..150; using 0"},
        {"interface scale too large", [](Store& s) { s.SetInt(keys::kInterfaceScale, 151); },
         [&](const GameOptions& o) { return o.interfaceScale == d.interfaceScale; },
         "Option \"InterfaceScale\" holds 151, neither 0 (auto) nor 75..150; using 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto store = Store::InMemory();
        // Every other option holds a good value that must survive its neighbour's damage.
        WriteGameOptions(*store, {.musicVolume = 40,
                                  .effectsVolume = 60,
                                  .fullscreen = true,
                                  .vsync = false,
                                  .frameCap = 60,
                                  .interfaceScale = 90});
        // Read before the damage and before the sink exists, so the line counted below comes from
        // the damaged read alone.
        const GameOptions good = ReadGameOptions(*store);
        c.write(*store);
        CapturingLogSink log;
        const GameOptions o = ReadGameOptions(*store);
        EXPECT_TRUE(c.isDefault(o));
        EXPECT_EQ(ErrorLines(log), 1);
        // Shows the first captured line when the text differs; the check for an empty list keeps
        // the index valid.
        EXPECT_TRUE(log.HasError(c.line)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        // Each comparison adds 1 when the field kept its value. None of the good values equals its
        // default, so a fallback always costs one point: with the music volume at 101 the field
        // reads 100 instead of 40, and the other five still match.
        int same = 0;
        same += o.musicVolume == good.musicVolume;
        same += o.effectsVolume == good.effectsVolume;
        same += o.fullscreen == good.fullscreen;
        same += o.vsync == good.vsync;
        same += o.frameCap == good.frameCap;
        same += o.interfaceScale == good.interfaceScale;
        EXPECT_EQ(same, 5) << "only the damaged option falls back";
    }
}

TEST(GameOptions, EdgesOfTheRangesAreKept) {
    auto store = Store::InMemory();
    CapturingLogSink log;
    for (int v : {0, 100}) {
        store->SetInt(keys::kMusicVolume, v);
        EXPECT_EQ(ReadGameOptions(*store).musicVolume, v);
    }
    // For the interface scale, 0 means auto and is valid although it lies below the range 75..150.
    for (int v : {0, 75, 150, 110}) {
        store->SetInt(keys::kInterfaceScale, v);
        EXPECT_EQ(ReadGameOptions(*store).interfaceScale, v);
    }
    // Takes the values from the list itself, so a choice that is offered but refused on reading
    // would fail here.
    for (int v : FrameCapChoices()) {
        store->SetInt(keys::kFrameCap, v);
        EXPECT_EQ(ReadGameOptions(*store).frameCap, v);
    }
    // One sink listens through all three loops, so a complaint about any accepted value would be
    // counted.
    EXPECT_EQ(ErrorLines(log), 0);
}

// The last choice wraps to the first, and so does a value that is not in the list: 144 and 77 both
// lead to 0. A caller holding an unlisted number therefore gets back to a valid choice in one
// step.
TEST(GameOptions, ChoicesStepInOrderAndWrap) {
    EXPECT_EQ(NextChoice(FrameCapChoices(), 0), 30);
    EXPECT_EQ(NextChoice(FrameCapChoices(), 120), 144);
    EXPECT_EQ(NextChoice(FrameCapChoices(), 144), 0);
    EXPECT_EQ(NextChoice(FrameCapChoices(), 77), 0);
    EXPECT_EQ(NextChoice(InterfaceScaleChoices(), 0), 75);
    EXPECT_EQ(NextChoice(InterfaceScaleChoices(), 150), 0);
}

}  // namespace
}  // namespace dw
