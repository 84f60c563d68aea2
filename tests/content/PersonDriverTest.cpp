// The keyboard person: what it may know and how fast it may act are fixed by how it is
// built. Its mind is handed one old, short-sighted view on a 0.1 s grid and answers with
// keys that are on or off; the driver presses exactly those on the game's input.

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "EasyGame.h"
#include "LevelAssets.h"
#include "content/GameScenes.h"
#include "content/autodrive/KeyboardPerson.h"
#include "content/autodrive/PersonDriver.h"
#include "content/autodrive/PersonPace.h"
#include "content/autodrive/PersonSight.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace dw {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Every field of the keys is a plain on/off.
static_assert(std::is_same_v<decltype(PersonKeys::up), bool> &&
              std::is_same_v<decltype(PersonKeys::down), bool> &&
              std::is_same_v<decltype(PersonKeys::left), bool> &&
              std::is_same_v<decltype(PersonKeys::right), bool> &&
              std::is_same_v<decltype(PersonKeys::space), bool> &&
              std::is_same_v<decltype(PersonKeys::boost), bool> && sizeof(PersonKeys) == 6);

// Notes each view it is given and when, and flips Left at each decision.
class NotingMind : public PersonMind {
  public:
    PersonKeys Decide(const PersonView& seen) override {
        seenAt.push_back(seen.time);
        seenX.push_back(seen.position.x);
        return {.up = true, .left = seenAt.size() % 2 == 1};
    }
    std::vector<double> seenAt;
    std::vector<float> seenX;
};

PersonView ViewOfFrame(int f) {
    PersonView v;
    v.position = {static_cast<float>(f), 0.f};
    return v;
}

TEST(PersonDriver, EachDecisionIsOnTheTenthSecondGridFromTheViewOfAFifthOfASecondBefore) {
    PersonPace pace;
    NotingMind mind;
    std::vector<int> decidedAt;
    PersonKeys last{};
    for (int f = 0; f < 180; ++f) {
        const size_t before = mind.seenAt.size();
        const PersonKeys keys = pace.Frame(f * kFrame, ViewOfFrame(f), mind);
        if (mind.seenAt.size() > before) decidedAt.push_back(f);
        if (f < 12) {
            EXPECT_EQ(keys, PersonKeys{}) << "nothing is held before anything was seen, frame " << f;
        }
        if (!(keys == last)) {
            EXPECT_EQ(f % 6, 0) << "the keys change only on the grid, frame " << f;
        }
        last = keys;
    }
    // Decisions at 0.2, 0.3, ... 2.9 s, each on the view of the frame 12 before it.
    ASSERT_EQ(decidedAt.size(), 28u);
    for (size_t i = 0; i < decidedAt.size(); ++i) {
        EXPECT_EQ(decidedAt[i], 12 + 6 * static_cast<int>(i));
        EXPECT_NEAR(mind.seenAt[i], decidedAt[i] * kFrame - 0.2, 1e-9);
        EXPECT_EQ(mind.seenX[i], static_cast<float>(decidedAt[i] - 12));
    }
}

TEST(PersonDriver, ANewCarIsSeenAfreshAfterTheReactionTime) {
    PersonPace pace;
    NotingMind mind;
    int f = 0;
    for (; f < 60; ++f) pace.Frame(f * kFrame, ViewOfFrame(f), mind);
    pace.Forget();
    const size_t before = mind.seenAt.size();
    for (int g = 0; g < 12; ++g, ++f)
        EXPECT_EQ(pace.Frame(f * kFrame, ViewOfFrame(f), mind), PersonKeys{}) << f;
    EXPECT_EQ(mind.seenAt.size(), before) << "no decision on what the old car showed";
    for (int g = 0; g < 6; ++g, ++f) pace.Frame(f * kFrame, ViewOfFrame(f), mind);
    ASSERT_EQ(mind.seenAt.size(), before + 1);
    EXPECT_GE(mind.seenX.back(), 60.f);
}

TEST(PersonDriver, GroundFurtherThanFifteenMetresAheadIsNeverLookedAt) {
    PersonView view;
    view.position = {100.f, 5.f};
    std::vector<float> asked;
    LookAtGround(view, [&asked](float x, float) -> std::optional<float> {
        asked.push_back(x);
        return 0.f;
    });
    ASSERT_FALSE(asked.empty());
    for (float x : asked) {
        EXPECT_LE(x, 115.f + 1e-4f);
        EXPECT_GE(x, 97.f - 1e-4f);
    }
    EXPECT_TRUE(view.GroundAt(115.f));
    EXPECT_FALSE(view.GroundAt(115.6f));
    EXPECT_FALSE(view.GroundAt(96.f));

    // A wall 16 m ahead and a gap 5 m ahead: the gap shows, the wall does not.
    PersonView walled = view, gapped = view;
    LookAtGround(walled, [](float x, float) -> std::optional<float> {
        return x > 116.f ? std::optional<float>(20.f) : 0.f;
    });
    LookAtGround(gapped, [](float x, float) -> std::optional<float> {
        if (x > 104.f && x < 106.f) return std::nullopt;
        return 0.f;
    });
    EXPECT_EQ(walled.ground, view.ground);
    EXPECT_FALSE(gapped.GroundAt(105.f));
    EXPECT_TRUE(gapped.GroundAt(103.f));
}

// On a real map the keys on the game's input are pressed and released only on the grid,
// and only the driver's six keys.
TEST(PersonDriver, OnAMapTheGamesKeysMoveOnlyOnTheGrid) {
    test::EasyGame game({.seed = 1});
    Engine& engine = *game.engine;
    ui::UiSystem& ui = *game.ui;
    PersonDriver person(engine, ui, std::make_unique<KeyboardPerson>());
    // Mesa Jumps: jumps to steer through.
    engine.LoadSceneNow(scenes::kFirstEasyMap + 3);
    const Key keys[] = {Key::Up, Key::Down, Key::Left, Key::Right, Key::Space, Key::Q};
    std::vector<bool> last(std::size(keys), false);
    int changes = 0, tilts = 0;
    for (int f = 0; f < 60 * 30; ++f) {
        person.BeforeFrame(static_cast<float>(kFrame));
        for (size_t k = 0; k < std::size(keys); ++k) {
            const bool down = engine.input().GetKey(keys[k]);
            if (down != last[k]) {
                ++changes;
                EXPECT_EQ(f % 6, 0) << "key " << k << " moved off the grid at frame " << f;
            }
            last[k] = down;
        }
        tilts += person.held().left || person.held().right;
        engine.Frame(static_cast<float>(kFrame));
    }
    EXPECT_GT(changes, 4);
    EXPECT_GT(tilts, 0) << "the person steers, not only holds the gas";
}

}  // namespace
}  // namespace dw
