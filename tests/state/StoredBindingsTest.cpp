// The bindings in the store: what is absent or damaged reads as the default with one
// error line, and what is written comes back after the store is opened again.

#include "state/StoredBindings.h"

#include <gtest/gtest.h>

#include "platform/store/Store.h"
#include "state/Keys.h"
#include "support/CapturingLogSink.h"
#include "support/TempDir.h"

namespace dw {
namespace {

// Counts error lines alone, so lines of other levels do not affect the tests that expect an exact
// number.
int Errors(const CapturingLogSink& log) {
    int n = 0;
    for (const auto& line : log.Lines()) n += line.level == LogLevel::Error;
    return n;
}

TEST(StoredBindings, KeysAreNamedByAction) {
    EXPECT_EQ(keys::KeyBinding(ActionName(Action::TiltBack)), "KeyBindingTiltBack");
    EXPECT_EQ(keys::PadBinding(ActionName(Action::Gas)), "PadBindingGas");
}

TEST(StoredBindings, NothingStoredIsTheDefaultsQuietly) {
    auto store = Store::InMemory();
    CapturingLogSink log;
    EXPECT_EQ(ReadBindings(*store), Bindings::Defaults());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(StoredBindings, ADamagedBindingReadsAsItsDefaultWithOneErrorLine) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*write)(Store&);
        const char* key;
    };
    const Case cases[] = {
        {"unknown key name", [](Store& s) { s.SetString("KeyBindingGas", "Up|Warp"); },
         "KeyBindingGas"},
        {"three keys", [](Store& s) { s.SetString("KeyBindingGas", "Up|W|G"); }, "KeyBindingGas"},
        {"not a text", [](Store& s) { s.SetInt("KeyBindingGas", 82); }, "KeyBindingGas"},
        {"unknown button", [](Store& s) { s.SetString("PadBindingJump", "button9"); },
         "PadBindingJump"},
        {"a key an earlier action has",
         [](Store& s) {
             // Each text is valid by itself; the fault is that both actions claim G. Gas comes
             // first and keeps it, so the error names Jump's key.
             s.SetString("KeyBindingGas", "G");
             s.SetString("KeyBindingJump", "G");
         },
         "KeyBindingJump"},
    };
    for (const Case& c : cases) {
        auto store = Store::InMemory();
        c.write(*store);
        // The sink registers itself on construction. Making it after the write means the count
        // covers reading the bindings and not storing them.
        CapturingLogSink log;
        const Bindings b = ReadBindings(*store);
        EXPECT_EQ(Errors(log), 1) << c.name;
        EXPECT_TRUE(log.HasFragment(c.key)) << c.name;
        EXPECT_TRUE(b.Consistent()) << c.name;
        // Jump ends with its default key in each case: three cases damage Gas alone, one damages
        // Jump's pad button, and in the last its stored G is refused.
        EXPECT_EQ(b.of(Action::Jump).keys[0], Key::Space) << c.name;
        EXPECT_EQ(b.pad(Action::Jump), PadButton::A) << c.name;
        EXPECT_EQ(b.of(Action::Reverse), Bindings::Defaults().of(Action::Reverse)) << c.name;
    }
}

TEST(StoredBindings, ADefaultAStoredBindingTookIsLeftOut) {
    auto store = Store::InMemory();
    // Space is Jump's default key, and nothing is stored for Jump. The stored choice for Gas wins,
    // and this is no error, unlike two stored bindings that clash.
    store->SetString("KeyBindingGas", "Space|W");
    CapturingLogSink log;
    const Bindings b = ReadBindings(*store);
    EXPECT_EQ(Errors(log), 0);
    EXPECT_EQ(b.of(Action::Gas).keys, (std::array<Key, 2>{Key::Space, Key::W}));
    // Unknown marks an empty slot. Jump is left without a key, because falling back to Space would
    // give one key to two actions and break Consistent().
    EXPECT_EQ(b.of(Action::Jump).keys, (std::array<Key, 2>{Key::Unknown, Key::Unknown}));
    EXPECT_TRUE(b.Consistent());
}

TEST(StoredBindings, WrittenBindingsSurviveARestart) {
    // Declared before the stores so that it is destroyed after them; the folder is removed once
    // they are closed.
    test::TempDir dir;
    Bindings b = Bindings::Defaults();
    b.SetKey(Action::Gas, 0, Key::G);
    b.SetKey(Action::Jump, 1, Key::LeftShift);
    b.SetPad(Action::Boost, PadButton::RightShoulder);
    {
        // This store is gone before the folder is opened again, so the values read later must come
        // from what Save() wrote.
        auto store = Store::Open(dir.path());
        WriteBindings(*store, b);
        ASSERT_TRUE(store->Save());
    }
    auto reopened = Store::Open(dir.path());
    // Only slot 0 was changed, so the default W stays in the second place after the separator.
    EXPECT_EQ(reopened->GetString("KeyBindingGas"), "G|W");
    EXPECT_EQ(reopened->GetString("PadBindingBoost"), "rightshoulder");
    CapturingLogSink log;
    EXPECT_EQ(ReadBindings(*reopened), b);
    EXPECT_EQ(Errors(log), 0);
}

}  // namespace
}  // namespace dw
