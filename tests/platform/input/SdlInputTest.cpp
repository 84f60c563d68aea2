/*
 * Feeds hand-made SDL events to SdlInput and reads the result back from Input, so no window or
 * device is needed. Small builders fill in just the event fields a test cares about, and the
 * fixture's Feed passes them to Handle with a fixed scale and drawable size. Between them the
 * tests cover keys, pad buttons and axes, rebinding, mouse and touch pointers, and typed text.
 * Input keeps its state from one event to the next, so the order of the Feed calls within a test
 * matters.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "platform/input/SdlInput.h"

namespace dw {
namespace {

// Sets the scancode and leaves the keycode at zero, so a key is recognised by its place on the
// keyboard and not by its layout symbol.
SDL_Event KeyEvent(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Inside this namespace the name hides the enum dw::PadButton, which is why the tests spell the
// enum with its full dw:: prefix.
SDL_Event PadButton(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

// Takes SDL's raw 16-bit axis value, from -32768 to 32767, not a fraction.
SDL_Event PadAxis(SDL_GameControllerAxis a, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = value;
    return e;
}

class SdlInputTest : public ::testing::Test {
  protected:
    // A scale of 2 and a 2560 x 1440 drawable imitate a HiDPI window of 1280 x 720, so a mix-up of
    // window coordinates and pixels shows in the results.
    void Feed(const SDL_Event& e) { sdl.Handle(e, {2.f, 2.f}, {2560.f, 1440.f}); }
    Input input;
    // Must stay below input, which it is constructed from.
    SdlInput sdl{input};
};

TEST_F(SdlInputTest, KeysMapToTheGamesKeysAndAxes) {
    EXPECT_EQ(SdlInput::KeyFromScancode(SDL_SCANCODE_KP_ENTER), Key::Return);
    EXPECT_EQ(SdlInput::KeyFromScancode(SDL_SCANCODE_Z), Key::Z);
    EXPECT_EQ(SdlInput::KeyFromScancode(SDL_SCANCODE_Y), Key::Y);
    EXPECT_EQ(SdlInput::KeyFromScancode(SDL_SCANCODE_X), Key::X);
    EXPECT_EQ(SdlInput::KeyFromScancode(SDL_SCANCODE_F13), Key::Unknown);
    Feed(KeyEvent(SDL_SCANCODE_D, true));
    Feed(KeyEvent(SDL_SCANCODE_UP, true));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.f);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 1.f);
    EXPECT_TRUE(input.GetKeyDown(Key::D));
    // Clears the press edge of D, so the next check would fail if the repeat event were taken for
    // a new press.
    input.EndFrame();
    Feed(KeyEvent(SDL_SCANCODE_D, true, true));  // auto-repeat is not a new press
    EXPECT_FALSE(input.GetKeyDown(Key::D));
    Feed(KeyEvent(SDL_SCANCODE_D, false));
    EXPECT_TRUE(input.GetKeyUp(Key::D));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.f);
}

TEST_F(SdlInputTest, ControllerDrivesStickAndButtons) {
    Feed(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    Feed(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -16384));  // SDL's y points down
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 1.f);
    // The exact result depends on whether -16384 is divided by 32767 or 32768, hence the
    // tolerance.
    EXPECT_NEAR(input.GetAxisRaw("Vertical"), 0.5f, 1e-3f);
    Feed(PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));  // the d-pad wins while held
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), -1.f);
    // D-pad left has no vertical part, and the stick's y of 0.5 does not leak through while it is
    // held.
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Vertical"), 0.f);
    Feed(PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false));
    // The stick's last value was kept underneath, so it returns without a new axis event.
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 1.f);

    // Buttons are the pad's own, and drive through the bindings: A jumps, X boosts.
    Feed(PadButton(SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_TRUE(input.GetPadDown(dw::PadButton::A));
    EXPECT_TRUE(input.GetActionDown(Action::Jump));
    EXPECT_FALSE(input.GetKey(Key::Space)) << "not the keyboard's jump key";
    EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad);
    Feed(PadButton(SDL_CONTROLLER_BUTTON_X, true));
    EXPECT_TRUE(input.GetAction(Action::Boost));
    // X is let go before the bindings change, so the next press is judged by the new bindings
    // alone.
    Feed(PadButton(SDL_CONTROLLER_BUTTON_X, false));
    Bindings rebound = Bindings::Defaults();
    rebound.SetPad(Action::Boost, dw::PadButton::RightShoulder);
    input.SetBindings(rebound);
    Feed(PadButton(SDL_CONTROLLER_BUTTON_X, true));
    EXPECT_FALSE(input.GetAction(Action::Boost)) << "X boosts no more";
    Feed(PadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true));
    EXPECT_TRUE(input.GetAction(Action::Boost));

    // No button-up or axis event is fed for A, the right shoulder or the stick, so ReleaseAll
    // alone has to let them go.
    sdl.ReleaseAll();
    EXPECT_FALSE(input.GetPad(dw::PadButton::A));
    EXPECT_FALSE(input.GetAction(Action::Boost));
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 0.f);
}

TEST_F(SdlInputTest, MouseIsPointerZeroAndFingersGetTheirOwnIds) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 50;
    Feed(down);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 110;
    move.motion.y = 60;
    Feed(move);

    // SDL gives finger positions as fractions of the window from 0 to 1, so they are multiplied by
    // the drawable size and not by the mouse's scale.
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Feed(e);
    };
    finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f);
    // Finger 42 is still down with id 2, so the finger that lands next must take id 1 again and
    // not a new 3.
    finger(SDL_FINGERUP, 9001, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);  // takes the freed id 1

    // Touches come back as mouse events too; those are dropped.
    SDL_Event synthetic = down;
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    Feed(synthetic);

    const auto& p = input.pointerEvents();
    // Two mouse events and four finger events; the synthetic press would have made it seven.
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0].pointerId, 0);
    EXPECT_EQ(p[0].phase, PointerEvent::Phase::Down);
    EXPECT_FLOAT_EQ(p[0].x, 200.f);  // HiDPI: window coordinates x 2
    EXPECT_EQ(p[1].phase, PointerEvent::Phase::Move);
    EXPECT_FLOAT_EQ(p[1].y, 120.f);
    EXPECT_EQ(p[2].pointerId, 1);
    EXPECT_FLOAT_EQ(p[2].x, 640.f);  // a quarter of the 2560-pixel drawable
    EXPECT_EQ(p[3].pointerId, 2);
    EXPECT_EQ(p[4].pointerId, 1);
    EXPECT_EQ(p[4].phase, PointerEvent::Phase::Up);
    EXPECT_EQ(p[5].pointerId, 1);
}

TEST_F(SdlInputTest, TypedTextArrives) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The two bytes after the plain letters form one UTF-8 character and must come through
    // unchanged. The text and its terminator fit easily in SDL's fixed buffer.
    std::strcpy(e.text.text, "Ana\xc3\xaf");
    Feed(e);
    EXPECT_EQ(input.text(), "Ana\xc3\xaf");
}

}  // namespace
}  // namespace dw
