// Ghosts in a real map: the best run's ghost stands where the recording had the car at
// the player's run time, its gap reads in metres, another player's run is labelled, and
// the stored switch hides them.

#include "content/replay/Ghosts.h"

#include <gtest/gtest.h>

#include "LevelAssets.h"
#include "content/GameScenes.h"
#include "content/autodrive/Autodrive.h"
#include "level/GhostCar.h"
#include "level/LevelController.h"
#include "level/ScoreController.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Translator.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"
#include "state/RunRecord.h"
#include "state/RunTables.h"

namespace dw {
namespace {

// Has the autodriver record one easy run of map 1 and plays it back as ghosts beside a live car.
// The encoded bytes are made on the first call and shared by the later ones, so the run is driven
// only once. GhostLevel files them in the run tables before it loads the map, and the tests then
// step frames and compare the ghost's parts and gap text with the recording. The name is set
// before encoding, since the label of an imported ghost is read back from these bytes.
const std::string& BotRun() {
    static const std::string bytes = [] {
        auto store = Store::InMemory();
        auto r = RunAutodrive(test::LevelAssets(), *store,
                              {.map = 1, .difficulty = Difficulty::Easy, .record = true});
        r.recording->playerName = "Mika";
        return EncodeRun(*r.recording);
    }();
    return bytes;
}

// Member order matters: the tables use the store's database, the seeds use the clock, and the
// engine is given plain pointers to store, clock and seeds. Destruction runs in reverse, so the
// ghosts and UI go before the engine, and the engine before what it points to.
struct GhostLevel {
    std::unique_ptr<Store> store = Store::InMemory();
    RunTables tables{store->database()};
    Clock clock;
    SeedSource seeds{clock};
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ui::UiSystem> ui;
    std::unique_ptr<Ghosts> ghosts;

    explicit GhostLevel(bool imported) {
        const DecodedRun run = DecodeRun(BotRun());
        tables.RecordRun(*run.run, BotRun());
        // The same bytes are filed again as another player's run, so both ghosts follow one
        // recording and differ only in their label.
        if (imported) tables.StoreImported(*run.run, BotRun());
        store->SetInt(keys::kControllsType, 2);
        engine = std::make_unique<Engine>(
            MakeGameScenes(test::LevelAssets()),
            EngineServices{.store = store.get(), .clock = &clock, .seeds = &seeds});
        ui = std::make_unique<ui::UiSystem>(*engine);
        // Made before the map loads, so the ghost objects are already in the scene when the
        // constructor returns; the first test looks them up without running a frame.
        ghosts = std::make_unique<Ghosts>(*engine, test::LevelAssets().art, tables);
        engine->LoadSceneNow(scenes::kFirstEasyMap);
    }
    // Runs before any member is destroyed, so the engine shuts down while the ghosts, UI and store
    // still exist.
    ~GhostLevel() { engine->Shutdown(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.f / 60.f);
    }
    float RunTime() const {
        return LevelController::_instance->gameController->GetComponent<ScoreController>()->time;
    }
};

TEST(Ghosts, TheGhostIsWhereTheRecordingWasAtThePlayersRunTime) {
    GhostLevel level(false);
    SceneObject* holder = level.engine->Find("Ghost");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(level.engine->Find("OtherGhost"), nullptr);
    auto* ghost = holder->GetComponent<GhostCar>();
    ASSERT_NE(ghost, nullptr);
    level.engine->input().KeyDown(Key::Up);
    // The steps add up: the checks fall after 240 and 540 frames, 4 s and 9 s at 60 frames a
    // second, with the key held down throughout.
    for (int step : {240, 300}) {
        level.Frames(step);
        const float t = level.RunTime();
        ASSERT_GT(t, 1.f);
        const auto pose = PoseAt(*ghost->run, t);
        ASSERT_TRUE(pose);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(ghost->parts[i]->position().x, pose->body[i].x) << i;
            EXPECT_FLOAT_EQ(ghost->parts[i]->position().y, pose->body[i].y) << i;
        }
        // The recorded pose of that moment lies between the two steps around it.
        const int at = PoseIndexAt(*ghost->run, t);
        // Reading the pose after this one needs a run time short of the recording's last pose. The
        // car may roll backwards between two poses, so the bounds below take the smaller and
        // larger x instead of assuming x0 comes first.
        const float x0 = ghost->run->poses[at].body[0].x, x1 = ghost->run->poses[at + 1].body[0].x;
        EXPECT_GE(pose->body[0].x, std::min(x0, x1));
        EXPECT_LE(pose->body[0].x, std::max(x0, x1));
        // Positive when the player is in front of the ghost, which the gap text shows as a plus.
        const float ahead = LevelController::_instance->player->position().x - pose->body[0].x;
        EXPECT_EQ(ghost->gapText->text(), GhostCar::GapText(ahead));
    }
    // The stored switch hides the ghost and its gap, and shows them again.
    level.store->SetInt(keys::kGhostOn, 0);
    // The switch is read while a frame runs, so the change shows only after one.
    level.Frames(1);
    EXPECT_FALSE(ghost->parts[0]->activeSelf());
    EXPECT_FALSE(ghost->gapText->gameObject().activeSelf());
    level.store->SetInt(keys::kGhostOn, 1);
    level.Frames(1);
    EXPECT_TRUE(ghost->parts[0]->activeSelf());
}

TEST(Ghosts, AnImportedRunIsASecondGhostWithItsPlayersName) {
    GhostLevel level(true);
    SceneObject* other = level.engine->Find("OtherGhost");
    ASSERT_NE(other, nullptr);
    level.Frames(5);
    const std::string text = other->GetComponent<GhostCar>()->gapText->text();
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix and leaves the changing gap after it open.
    EXPECT_EQ(text.rfind("Ghost: Mika ", 0), 0u) << text;

    // In German only the caption is translated: the name stays as it was stored.
    Translator::SetCatalogueFolders({DW_LOCALE_DIR});
    Translator::Choose("de");
    const std::string german = other->GetComponent<GhostCar>()->gapText->shownText();
    // The language is shared by the whole program, so English is restored before the checks, and
    // later tests see it even if these fail.
    Translator::Choose("en");
    EXPECT_EQ(german.rfind("Geist: Mika ", 0), 0u) << german;
    EXPECT_EQ(german.substr(german.size() - 2), " m") << german;
}

TEST(Ghosts, GapReadsInWholeMetresWithASign) {
    // Distances round to the nearest metre, so -2.6 reads as 3 with a minus. The sign follows the
    // rounded value: -0.4 becomes zero and gets a plus. The minus is the character U+2212, not a
    // hyphen.
    const std::pair<float, const char*> cases[] = {
        {12.3f, "+12 m"}, {-3.4f, "\u22123 m"}, {0.2f, "+0 m"}, {-0.4f, "+0 m"}, {-2.6f, "\u22123 m"}};
    for (const auto& [metres, text] : cases) EXPECT_EQ(GhostCar::GapText(metres), text) << metres;
}

}  // namespace
}  // namespace dw
