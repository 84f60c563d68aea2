// How Input reads a gamepad's analog axes: the stick's dead zone and rescaling, the
// triggers' drive, what wins over what, and that every pad change is heard and fed back
// the way a recorded run feeds it.

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Haptics.h"
#include "platform/input/Input.h"

namespace dw {
namespace {

// Beyond a dead zone of 0.15 the rest of the travel is stretched back over 0 to 1 and keeps its
// sign: 0.575 gives (0.575 - 0.15) / 0.85 = 0.5. The edge value 0.15 itself still reads 0, and the
// tilt grows from there without a jump.
TEST(PadAxes, TheLeftStickTiltsWithItsValueBeyondTheDeadZone) {
    struct Case {
        float stick, tilt;
    };
    const Case cases[] = {
        {0.f, 0.f},    {0.1f, 0.f},     {0.15f, 0.f},   {0.16f, 0.01f / 0.85f},
        {0.575f, 0.5f}, {0.915f, 0.9f}, {1.f, 1.f},     {-0.14f, 0.f},
        {-0.575f, -0.5f}, {-1.f, -1.f},
    };
    for (const Case& c : cases) {
        Input in;
        in.SetPadAxis(PadAxis::LeftX, c.stick);
        EXPECT_NEAR(in.GetAxisRaw("Horizontal"), c.tilt, 1e-5f) << c.stick;
        // Even a partial tilt does not make Horizontal count as analog; in these tests only the
        // triggers do that, on Vertical.
        EXPECT_FALSE(in.AxisIsAnalog("Horizontal"));
    }
}

// Each trigger has a dead zone of 0.1 and is rescaled by 0.9, then the left is subtracted from the
// right. With right 1 and left 0.55 the drive is 1 - 0.45 / 0.9 = 0.5.
TEST(PadAxes, TriggersDriveWithTheirValueRightForwardLeftBack) {
    struct Case {
        float right, left, drive;
    };
    const Case cases[] = {
        {0.f, 0.f, 0.f},  {0.05f, 0.f, 0.f}, {0.1f, 0.f, 0.f},   {0.55f, 0.f, 0.5f},
        {1.f, 0.f, 1.f},  {0.f, 1.f, -1.f},  {0.f, 0.325f, -0.25f}, {1.f, 1.f, 0.f},
        {1.f, 0.55f, 0.5f},
    };
    for (const Case& c : cases) {
        Input in;
        in.SetPadAxis(PadAxis::RightTrigger, c.right);
        in.SetPadAxis(PadAxis::LeftTrigger, c.left);
        EXPECT_NEAR(in.GetAxisRaw("Vertical"), c.drive, 1e-5f) << c.right << " " << c.left;
        // Vertical counts as analog only while the triggers give a net drive: both pulled fully
        // cancel to 0, and the axis is then not analog.
        EXPECT_EQ(in.AxisIsAnalog("Vertical"), c.drive != 0.f) << c.right << " " << c.left;
    }
}

// The pad values set first stay in place for the whole test. Keys and then the d-pad are laid over
// them and lifted again, so each release shows the next source down taking over.
TEST(PadAxes, KeysThenTheDpadThenTheAnalogAxes) {
    Input in;
    in.SetPadAxis(PadAxis::LeftX, 1.f);
    in.SetPadAxis(PadAxis::LeftTrigger, 1.f);
    in.KeyDown(Key::Up);
    in.KeyDown(Key::Left);
    EXPECT_EQ(in.GetAxisRaw("Vertical"), 1.f) << "keys drive as they always did";
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), -1.f);
    EXPECT_FALSE(in.AxisIsAnalog("Vertical"));
    in.KeyUp(Key::Up);
    in.KeyUp(Key::Left);
    in.SetStick(0.f, 1.f);  // d-pad up
    EXPECT_EQ(in.GetAxisRaw("Vertical"), 1.f);
    // The d-pad is held up with x = 0, yet the stick's full right is not mixed in: a held d-pad
    // replaces the stick on both axes.
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 0.f) << "the d-pad wins over the stick while held";
    EXPECT_FALSE(in.AxisIsAnalog("Vertical"));
    EXPECT_EQ(in.stick(), (Vec2{0.f, 1.f}));
    in.SetStick(0.f, 0.f);
    // Nothing was sent again for the trigger or the stick; their held values simply show through
    // once the d-pad is let go.
    EXPECT_EQ(in.GetAxisRaw("Vertical"), -1.f);
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 1.f);
    in.SetPadAxis(PadAxis::LeftTrigger, 0.f);
    in.SetPadAxis(PadAxis::LeftY, -0.5f);  // stick up, without a trigger
    // The stick's y is turned over but not rescaled as x is: -0.5 reads 0.5, where the formula for
    // x would give 0.35 / 0.85, about 0.41.
    EXPECT_FLOAT_EQ(in.GetAxisRaw("Vertical"), 0.5f);
    EXPECT_FALSE(in.AxisIsAnalog("Vertical"));
    EXPECT_EQ(in.stick(), (Vec2{1.f, 0.5f})) << "the menus read the stick y up";
}

TEST(PadAxes, AStickFedAsBeforeReadsAsBefore) {
    // Recorded runs from before the pad's own axes keep their analog stick in SetStick.
    Input in;
    // Values given to SetStick skip the rescaling of the pad axes, so 0.5 reads 0.5 and not about
    // 0.41. The small y of 0.19 reads as no drive at all.
    in.SetStick(0.5f, 0.19f);
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 0.5f);
    EXPECT_EQ(in.GetAxisRaw("Vertical"), 0.f);
}

// Records one Input's changes through its listener and applies them to a second, which must end up
// holding the same state.
TEST(PadAxes, PadChangesAreHeardAndFedBackAlike) {
    Input live;
    std::vector<InputChange> heard;
    live.SetListener([&](const InputChange& c) { heard.push_back(c); });
    live.SetPadAxis(PadAxis::RightTrigger, 0.7f);
    live.SetPadAxis(PadAxis::LeftX, -0.3f);
    live.PadRemoved();
    EXPECT_TRUE(live.padRemoved());
    ASSERT_EQ(heard.size(), 3u);
    // The change carries the raw 0.7, before dead zone and rescaling, so a replay goes through the
    // same arithmetic as the live input did.
    EXPECT_EQ(heard[0], (InputChange{.kind = InputChange::Kind::PadAxis, .code = 5, .x = 0.7f}));
    EXPECT_EQ(heard[2].kind, InputChange::Kind::PadRemoved);

    Input replayed;
    for (const InputChange& c : heard) replayed.Apply(c);
    EXPECT_EQ(replayed.held(), live.held());
    EXPECT_TRUE(replayed.padRemoved());
    replayed.EndFrame();
    EXPECT_FALSE(replayed.padRemoved()) << "an edge of one frame";
    // PadRemoved only raises its flag: the trigger keeps its 0.7 through the removal and the end
    // of the frame, until a change sets it to 0.
    EXPECT_EQ(replayed.padAxis(PadAxis::RightTrigger), 0.7f) << "axes are held";

    // The right trigger's 5 is the highest code; 6 and -1 fall just outside the range on either
    // side and must leave the held state alone.
    replayed.Apply({.kind = InputChange::Kind::PadAxis, .code = 6, .x = 1.f});  // no such axis
    replayed.Apply({.kind = InputChange::Kind::PadAxis, .code = -1, .x = 1.f});
    EXPECT_EQ(replayed.held(), live.held());

    live.ReleaseAll();
    EXPECT_EQ(live.held(), Input::Held{}) << "focus lost lets the triggers go too";
    // The release is reported to the listener as an ordinary axis change to 0, so a recording of
    // it replays as a release too.
    EXPECT_EQ(heard.back(), (InputChange{.kind = InputChange::Kind::PadAxis, .code = 5, .x = 0.f}));
}

// Keeps each call as a Vec2, strength in x and seconds in y, so that calls can be compared whole.
struct RecordingHaptics : Haptics {
    void Rumble(float strength, float seconds) override { calls.push_back({strength, seconds}); }
    std::vector<Vec2> calls;
};

TEST(PadAxes, RumbleGoesToTheHapticsInRange) {
    Input in;
    in.Rumble(1.f, 0.5f);  // nothing to shake: nothing happens
    RecordingHaptics haptics;
    in.SetHaptics(&haptics);
    in.Rumble(0.4f, 0.25f);
    // Out-of-range values are clamped and still passed on: strength 3 becomes 1 and a length of -1
    // becomes 0.
    in.Rumble(3.f, -1.f);
    ASSERT_EQ(haptics.calls.size(), 2u);
    EXPECT_EQ(haptics.calls[0], (Vec2{0.4f, 0.25f}));
    EXPECT_EQ(haptics.calls[1], (Vec2{1.f, 0.f}));
}

}  // namespace
}  // namespace dw
