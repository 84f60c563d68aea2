// The driving bindings: the default layout, swapping a key or button already in use,
// their text forms, and Input turning keys and pad buttons into actions through them.

#include "platform/input/Bindings.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace dw {
namespace {

// Treats a set of bindings as a plain value: tests copy the defaults, change the copy and check
// both the changed action and the one that lost a key or button. The text forms must read back to
// an equal value or be refused as a whole. The input tests give such a value to Input, feed it key
// and pad events and ask for actions. EndFrame separates the steps there, because a press or
// release is reported for one frame while a held state goes on.
TEST(Bindings, DefaultsAreTheFixedLayout) {
    const Bindings& d = Bindings::Defaults();
    struct Row {
        Action action;
        Key first, second;
        PadButton pad;
    };
    // Key::Unknown in the second column stands for an empty slot.
    const Row rows[] = {
        {Action::Gas, Key::Up, Key::W, PadButton::DpadUp},
        {Action::Reverse, Key::Down, Key::S, PadButton::DpadDown},
        {Action::TiltBack, Key::Left, Key::A, PadButton::DpadLeft},
        {Action::TiltForward, Key::Right, Key::D, PadButton::DpadRight},
        {Action::Jump, Key::Space, Key::Unknown, PadButton::A},
        {Action::Boost, Key::Q, Key::Unknown, PadButton::X},
        {Action::Pause, Key::Escape, Key::P, PadButton::Start},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(d.key(r.action, 0), r.first) << ActionName(r.action);
        EXPECT_EQ(d.key(r.action, 1), r.second) << ActionName(r.action);
        EXPECT_EQ(d.pad(r.action), r.pad) << ActionName(r.action);
    }
    EXPECT_TRUE(d.Consistent());
}

TEST(Bindings, NamesAreSdlsAndComeBack) {
    for (int i = 1; i < kKeyCount; ++i) {
        const Key k = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    }
    EXPECT_EQ(KeyName(Key::Up), "Up");
    EXPECT_EQ(KeyName(Key::LeftShift), "Left Shift");
    EXPECT_EQ(KeyName(Key::Keypad8), "Keypad 8");
    // Lookup accepts small letters, and a name it does not know gives Unknown instead of an error.
    EXPECT_EQ(KeyFromName("g"), Key::G);
    EXPECT_EQ(KeyFromName("Nope"), Key::Unknown);
    for (int i = 0; i < kPadButtonCount; ++i) {
        const PadButton b = static_cast<PadButton>(i);
        EXPECT_EQ(PadButtonFromName(PadButtonName(b)), b) << PadButtonName(b);
    }
    EXPECT_EQ(PadButtonName(PadButton::DpadUp), "dpup");
    EXPECT_EQ(PadButtonFromName("start"), PadButton::Start);
    EXPECT_EQ(PadButtonFromName("trigger"), PadButton::None);
}

TEST(Bindings, AKeyOrButtonInUseIsSwapped) {
    struct Case {
        const char* name;
        Action action;
        int slot;
        Key key;
        // Gas and jump afterwards.
        std::array<Key, 2> gas, jump;
    };
    // Each case starts from the defaults, with gas on Up and W and jump on Space alone. Up put in
    // jump's first slot sends Space back to gas. Up put in jump's empty second slot leaves nothing
    // to send back, so W moves into gas's first slot instead of leaving a gap before it.
    const Case cases[] = {
        {"another action's first key", Action::Jump, 0, Key::Up, {Key::Space, Key::W},
         {Key::Up, Key::Unknown}},
        {"into an empty slot: the other action keeps its second key", Action::Jump, 1, Key::Up,
         {Key::W, Key::Unknown}, {Key::Space, Key::Up}},
        {"the row's own other slot", Action::Gas, 0, Key::W, {Key::W, Key::Up},
         {Key::Space, Key::Unknown}},
        {"a free key frees the old one", Action::Gas, 0, Key::G, {Key::G, Key::W},
         {Key::Space, Key::Unknown}},
    };
    for (const Case& c : cases) {
        Bindings b = Bindings::Defaults();
        b.SetKey(c.action, c.slot, c.key);
        EXPECT_EQ(b.of(Action::Gas).keys, c.gas) << c.name;
        EXPECT_EQ(b.of(Action::Jump).keys, c.jump) << c.name;
        EXPECT_TRUE(b.Consistent()) << c.name;
    }
    Bindings b = Bindings::Defaults();
    // X belongs to boost by default, so boost receives jump's old button, A.
    b.SetPad(Action::Jump, PadButton::X);
    EXPECT_EQ(b.pad(Action::Jump), PadButton::X);
    EXPECT_EQ(b.pad(Action::Boost), PadButton::A);
    // Y is not in use, so nothing is swapped: jump gives up X, and boost stays on A rather than
    // getting X back.
    b.SetPad(Action::Jump, PadButton::Y);
    EXPECT_EQ(b.pad(Action::Boost), PadButton::A);
    EXPECT_TRUE(b.Consistent());
}

TEST(Bindings, TextFormsReadBackAndRefuseDamage) {
    EXPECT_EQ(Bindings::ParseKeys("Up|W"), (std::array<Key, 2>{Key::Up, Key::W}));
    EXPECT_EQ(Bindings::ParseKeys("space"), (std::array<Key, 2>{Key::Space, Key::Unknown}));
    // Empty text is valid and means no keys at all, which is different from the refused forms
    // below that give no value.
    EXPECT_EQ(Bindings::ParseKeys(""), (std::array<Key, 2>{Key::Unknown, Key::Unknown}));
    EXPECT_EQ(Bindings::ParseKeys("Left Shift|Keypad 8"),
              (std::array<Key, 2>{Key::LeftShift, Key::Keypad8}));
    // These cover the same key twice, an unknown name, a third key and an empty part beside a
    // separator. One bad part refuses the whole text, so no half-read pair comes out.
    for (const char* bad : {"Up|Up", "Nope", "Up|W|S", "Up|", "|W", "Up||W"})
        EXPECT_FALSE(Bindings::ParseKeys(bad)) << bad;
    EXPECT_EQ(Bindings::KeysText(Bindings::Defaults().of(Action::Pause)), "Escape|P");

    Bindings b = Bindings::Defaults();
    b.SetKey(Action::Gas, 0, Key::G);
    b.SetPad(Action::Boost, PadButton::RightShoulder);
    EXPECT_EQ(Bindings::Decode(b.Encode()), b);
    std::string twice = Bindings::Defaults().Encode();
    // Boost has no second key, so its Q stands directly before the tab and can be found that way.
    // The changed row is well formed by itself; only comparing it with the gas row shows the
    // clash.
    twice.replace(twice.find("Q\t"), 1, "Up");
    EXPECT_FALSE(Bindings::Decode(twice)) << "Up on gas and boost";
    // This row is well formed, but one row is not a full layout.
    EXPECT_FALSE(Bindings::Decode("Up|W\tdpup\n"));
}

TEST(InputActions, AReboundKeyDrivesAndTheOldOneNoLonger) {
    Input in;
    Bindings b = Bindings::Defaults();
    b.SetKey(Action::Gas, 0, Key::G);
    in.SetBindings(b);
    in.KeyDown(Key::Up);
    EXPECT_FALSE(in.GetAction(Action::Gas));
    // The axis follows the bindings, not fixed keys: Up no longer moves it, and G below raises it
    // to 1.
    EXPECT_EQ(in.GetAxisRaw("Vertical"), 0.f);
    EXPECT_TRUE(in.GetKeyDown(Key::Up)) << "the interface still sees the key";
    in.KeyDown(Key::G);
    EXPECT_TRUE(in.GetAction(Action::Gas));
    EXPECT_TRUE(in.GetActionDown(Action::Gas));
    EXPECT_EQ(in.GetAxisRaw("Vertical"), 1.f);
    // Ending the frame clears the press made by G, so the next check sees only what W adds.
    in.EndFrame();
    in.KeyDown(Key::W);  // gas's second key: held already, no second press
    EXPECT_FALSE(in.GetActionDown(Action::Gas));
    // Gas stays held while either of its keys is down, so letting G go is no release yet; it comes
    // when W goes up too.
    in.KeyUp(Key::G);
    EXPECT_FALSE(in.GetActionUp(Action::Gas));
    in.KeyUp(Key::W);
    EXPECT_TRUE(in.GetActionUp(Action::Gas));
    EXPECT_FALSE(in.GetAction(Action::Gas));
}

TEST(InputActions, PadButtonsConsumedKeysAndNewBindings) {
    Input in;
    in.PadDown(PadButton::A);
    EXPECT_TRUE(in.GetActionDown(Action::Jump));
    EXPECT_EQ(in.lastDevice(), InputDevice::Gamepad);
    in.PadUp(PadButton::A);
    in.EndFrame();

    // A key the interface used starts no action.
    in.KeyDown(Key::Space);
    // Consuming a key removes only its press in this frame. The key is still down, so the action
    // still reads as held.
    in.ConsumeKeyDown(Key::Space);
    EXPECT_FALSE(in.GetActionDown(Action::Jump));
    EXPECT_TRUE(in.GetAction(Action::Jump));
    in.KeyUp(Key::Space);
    in.EndFrame();

    // Rebinding a held key away lets its action go.
    in.KeyDown(Key::Q);
    in.EndFrame();
    Bindings b = Bindings::Defaults();
    b.SetKey(Action::Boost, 0, Key::E);
    // Q is still physically down here, but its later key-up will no longer belong to boost, so the
    // release has to be reported at the moment of the change.
    in.SetBindings(b);
    EXPECT_TRUE(in.GetActionUp(Action::Boost));
    EXPECT_FALSE(in.GetAction(Action::Boost));

    // A recorded change and held state come back through the same path.
    Input replay;
    replay.Apply({.kind = InputChange::Kind::PadDown, .code = int(PadButton::X)});
    EXPECT_TRUE(replay.GetAction(Action::Boost));
    Input::Held held = replay.held();
    Input fresh;
    fresh.RestoreHeld(held);
    EXPECT_TRUE(fresh.GetAction(Action::Boost));
    // Restoring gives back what was held without a new press, so an action that fires on the press
    // does not fire a second time.
    EXPECT_FALSE(fresh.GetActionDown(Action::Boost));
}

}  // namespace
}  // namespace dw
