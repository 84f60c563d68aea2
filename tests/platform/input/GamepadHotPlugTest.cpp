// Gamepads through SDL's own game-controller layer: SDL's virtual pads are plugged in and
// out while SdlInput runs, and their buttons, axes and rumble go the real way.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "platform/input/SdlInput.h"
#include "platform/input/VirtualPad.h"

namespace dw {
namespace {

// Every test starts with the controller subsystem up, an empty event queue and a fresh backend
// writing into a fresh Input. Nothing a pad does reaches input until Pump has carried the queued
// events through SdlInput::Handle.
class GamepadHotPlug : public ::testing::Test {
  protected:
    // gtest constructs the fixture, sdl included, before it calls SetUp, so the backend already
    // exists when this asks SDL for the controller subsystem.
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_PumpEvents();  // what earlier tests left in the queue is not ours
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The backend must go while SDL's controller layer is still up. Left to the unique_ptr's
        // own destructor, it would go only after TearDown had quit the subsystem. If a test has
        // already dropped it, this does nothing.
        sdl.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // Drains the queue until it is empty, so several changes made since the last call are all
    // handled in one go. It dereferences sdl, so it must not be called once a test has reset the
    // backend.
    void Pump() {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) sdl->Handle(e, {1.f, 1.f}, {1280.f, 720.f});
    }
    // Pumps before returning, so the arrival is already handled and callers can check
    // controllerCount() at once. The check is an EXPECT because gtest's ASSERT macros only work in
    // functions that return void.
    std::unique_ptr<VirtualPad> Plug(const char* name) {
        auto pad = VirtualPad::Plug(name);
        EXPECT_TRUE(pad) << name;
        Pump();
        return pad;
    }

    Input input;
    // Declared after input because it is constructed from it, and members are built in declaration
    // order. It is a pointer so that TearDown or a test can end the backend early.
    std::unique_ptr<SdlInput> sdl = std::make_unique<SdlInput>(input);
};

TEST_F(GamepadHotPlug, PadsComeAndGoAndEachOneDrives) {
    EXPECT_EQ(sdl->controllerCount(), 0);
    auto first = Plug("First pad");
    EXPECT_EQ(sdl->controllerCount(), 1);
    auto second = Plug("Second pad");
    EXPECT_EQ(sdl->controllerCount(), 2);

    // Both pads feed the same Input: A and the right trigger come from the second, the stick from
    // the first, and all three must show up together.
    ASSERT_TRUE(second->SetButton(SDL_CONTROLLER_BUTTON_A, true));
    ASSERT_TRUE(second->SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.f));
    ASSERT_TRUE(first->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, -1.f));
    Pump();
    EXPECT_TRUE(input.GetAction(Action::Jump));
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Vertical"), 1.f);
    EXPECT_TRUE(input.AxisIsAnalog("Vertical"));
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), -1.f);
    EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad);
    EXPECT_FALSE(input.padRemoved());

    second.reset();  // unplugged with A and the trigger held
    Pump();
    EXPECT_EQ(sdl->controllerCount(), 1);
    EXPECT_TRUE(input.padRemoved());
    EXPECT_FALSE(input.GetAction(Action::Jump)) << "nothing stays held by a pad that is gone";
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.f);
    // Ends the frame to clear the padRemoved flag, so the check at the end of the test can only
    // pass because of a later removal.
    input.EndFrame();

    // The one still plugged in goes on working; plugging again works as the first time.
    ASSERT_TRUE(first->SetButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
    Pump();
    // The first pad's stick was last set to full left, but a held d-pad outranks the stick, so the
    // axis reads +1.
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.f);
    auto third = Plug("Third pad");
    EXPECT_EQ(sdl->controllerCount(), 2);
    // Both pads leave before a single Pump, so two removals are handled in one drain and the count
    // falls from 2 straight to 0.
    first.reset();
    third.reset();
    Pump();
    EXPECT_EQ(sdl->controllerCount(), 0);
    EXPECT_TRUE(input.padRemoved());
}

TEST_F(GamepadHotPlug, APadPluggedInBeforeTheGameIsOpenedAtStart) {
    // Calls VirtualPad::Plug directly, not the fixture's Plug, so the arrival event is still
    // waiting in the queue when OpenControllers finds the pad.
    auto pad = VirtualPad::Plug("Early pad");
    ASSERT_TRUE(pad);
    sdl->OpenControllers();
    EXPECT_EQ(sdl->controllerCount(), 1);
    Pump();  // its arrival event as well: still one
    EXPECT_EQ(sdl->controllerCount(), 1);
}

TEST_F(GamepadHotPlug, AnalogValuesArriveWithTheirDeadZones) {
    auto pad = Plug("Analog pad");
    struct Case {
        int axis;
        float value;
        const char* axisName;
        float reads;
    };
    // The rows share one pad and run in order, so each axis is put back to 0 before another one is
    // tried. Without the 0 row for the right trigger, its 0.5 would still count against the left
    // trigger's -1. The stick gives (0.575 - 0.15) / 0.85 = 0.5 and the trigger (0.55 - 0.1) / 0.9
    // = 0.5.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 0.12f, "Horizontal", 0.f},
        {SDL_CONTROLLER_AXIS_LEFTX, 0.575f, "Horizontal", 0.5f},
        {SDL_CONTROLLER_AXIS_LEFTX, -1.f, "Horizontal", -1.f},
        {SDL_CONTROLLER_AXIS_LEFTX, 0.f, "Horizontal", 0.f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.55f, "Vertical", 0.5f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.f, "Vertical", 0.f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.f, "Vertical", -1.f},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(pad->SetAxis(c.axis, c.value));
        Pump();
        // The tolerance leaves room for SDL carrying axis values as 16-bit integers, which rounds
        // the float on its way through.
        EXPECT_NEAR(input.GetAxisRaw(c.axisName), c.reads, 2e-4f) << c.axis << " " << c.value;
    }
    // Values out of range are refused with false, not clamped. SDL_CONTROLLER_BUTTON_MAX is one
    // past the last real button.
    EXPECT_FALSE(pad->SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -0.5f)) << "a trigger has no minus";
    EXPECT_FALSE(pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.5f));
    EXPECT_FALSE(pad->SetButton(SDL_CONTROLLER_BUTTON_MAX, true));
}

TEST_F(GamepadHotPlug, TheGamesRumbleReachesEveryPad) {
    auto first = Plug("First pad");
    auto second = Plug("Second pad");
    input.Rumble(1.f, 0.5f);
    EXPECT_EQ(first->rumble().count, 1);
    EXPECT_EQ(second->rumble().count, 1);
    EXPECT_EQ(first->rumble().low, 65535);
    EXPECT_EQ(first->rumble().high, 65535);
    input.Rumble(0.5f, 0.2f);
    EXPECT_EQ(second->rumble().count, 2);
    // Half of 65535 is not a whole number, so either 32767 or 32768 is accepted.
    EXPECT_NEAR(second->rumble().low, 32767, 1);
    sdl.reset();
    input.Rumble(1.f, 0.5f);  // the backend is gone: nothing to shake, nothing breaks
    // The count stays at 2 from the calls made while the backend lived; the third never reached
    // the pad.
    EXPECT_EQ(first->rumble().count, 2);
}

// The names are the ones SDL uses in its controller mapping strings. An unknown name gives -1,
// which no real button or axis has.
TEST(VirtualPadNames, SdlsButtonAndAxisNames) {
    EXPECT_EQ(VirtualPad::ButtonFromName("a"), SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(VirtualPad::ButtonFromName("start"), SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(VirtualPad::ButtonFromName("dpleft"), SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(VirtualPad::ButtonFromName("jump"), -1);
    EXPECT_EQ(VirtualPad::ButtonFromName(""), -1);
    EXPECT_EQ(VirtualPad::AxisFromName("leftx"), SDL_CONTROLLER_AXIS_LEFTX);
    EXPECT_EQ(VirtualPad::AxisFromName("righttrigger"), SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    EXPECT_EQ(VirtualPad::AxisFromName("gas"), -1);
    EXPECT_TRUE(VirtualPad::IsTrigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    EXPECT_FALSE(VirtualPad::IsTrigger(SDL_CONTROLLER_AXIS_LEFTY));
}

}  // namespace
}  // namespace dw
