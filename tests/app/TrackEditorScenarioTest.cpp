// The track editor scene driven as a player drives it: edits from its controls and the
// keyboard, undone and redone; a test drive and back to the editor where it was; saves
// refused with the reason or written into tracks/; the check's verdict from the game's
// own binary.

#include <gtest/gtest.h>

#include <thread>

#include "app/ProcessTrackCheck.h"
#include "content/GameAssets.h"
#include "content/GameScenes.h"
#include "content/levels/TrackFile.h"
#include "content/tracks/StarterTrack.h"
#include "content/tracks/TrackSession.h"
#include "menu/MenuFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Translator.h"
#include "platform/store/Store.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"

namespace dw {
namespace {

// Runs the track editor scene on an engine with a temporary store, a preset clock and a fixed
// seed. `session` is shared between the fixture and the game's scenes, so it outlives a scene
// change and lets tests read the design directly while they act through widgets and keys. Members
// are declared in the order they depend on each other: the engine points at the store, clock and
// seeds, and `ui` works on the engine.
class Editor : public ::testing::Test {
  protected:
    void SetUp() override {
        store = Store::Open(dir.path());
        clock.Set(DateTime::FromParts(2026, 12, 23, 9, 0, 0));
        seeds.Fix(5);
        // The check's process is waited for at the editor's first poll, so the verdict
        // shows in the frame after the click, whatever the machine's speed.
        session->startCheck = [](const std::filesystem::path& file) -> TrackSession::CheckPoll {
            // The poll gives no value while the process runs; the loop yields until a line is
            // there and returns it as the editor's first answer.
            auto poll = StartProcessTrackCheck(DW_BINARY, file);
            return [poll] {
                std::optional<std::string> line;
                while (!(line = poll())) std::this_thread::yield();
                return line;
            };
        };
        engine = std::make_unique<Engine>(
            MakeGameScenes(test::MenuFixture::Assets(), session),
            EngineServices{.store = store.get(), .clock = &clock, .seeds = &seeds});
        ui = std::make_unique<ui::UiSystem>(*engine);
        engine->LoadSceneNow(*engine->sceneTable().IndexOf(scenes::kTrackEditor));
        Frames(1);
    }
    void TearDown() override {
        // The engine shuts down while `ui` still exists; `ui` then goes before the engine it was
        // built on.
        engine->Shutdown();
        ui.reset();
        engine.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.f / 60.f);
    }
    ::testing::AssertionResult Click(const std::string& path) {
        if (!ui->ClickAt(path))
            return ::testing::AssertionFailure() << "no active widget at " << path;
        // The frame lets the editor act on the click before a test reads its labels.
        Frames(1);
        return ::testing::AssertionSuccess();
    }
    // Press and release get a frame each, so two taps of one key in a row count as two presses.
    void Tap(Key k) {
        engine->input().KeyDown(k);
        Frames(1);
        engine->input().KeyUp(k);
        Frames(1);
    }
    // A missing object or text gives a placeholder naming the path, so a comparison fails with a
    // readable message instead of a null pointer.
    std::string TextAt(const std::string& path) {
        SceneObject* o = engine->FindPath(path);
        auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    // What a German player reads at `path`: the form translated, its details as they are.
    std::string GermanAt(const std::string& path) {
        Translator::SetCatalogueFolders({DW_LOCALE_DIR});
        Translator::Choose("de");
        SceneObject* o = engine->FindPath(path);
        auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
        std::string shown = t ? t->shownText() : "<no text at " + path + ">";
        // `Choose` is static and its effect outlasts this call, so English comes back before the
        // caller goes on.
        Translator::Choose("en");
        return shown;
    }
    const MapDesign& design() { return session->editor->design(); }
    // Fills in the name field without typing. The editor scene must be loaded, since the lookup is
    // not checked for null.
    void Name(const std::string& name) {
        engine->FindPath("Canvas/FileName")->GetComponent<ui::InputField>()->SetText(name);
    }

    test::TempDir dir;
    std::unique_ptr<Store> store;
    Clock clock;
    SeedSource seeds{clock};
    std::shared_ptr<TrackSession> session = std::make_shared<TrackSession>();
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ui::UiSystem> ui;
};

TEST_F(Editor, EditsFromControlsAndKeysUndoAndRedo) {
    ASSERT_TRUE(session->editor.has_value()) << "opens on a starter track";
    // Each layout problem is reported on its own and the test goes on, so one run lists them all.
    for (const auto& problem : ui::CheckLayout(*engine, *ui, nullptr).problems)
        ADD_FAILURE() << problem.Line();
    EXPECT_EQ(TextAt("Canvas/Section"),
              "Section 1 of 6: flat  ·  15 m  ·  height 0 m  ·  param 0  ·  easy and hard");
    Tap(Key::Right);  // the hill
    Tap(Key::Up);
    Tap(Key::W);
    EXPECT_EQ(TextAt("Canvas/Section"),
              "Section 2 of 6: hill  ·  45 m  ·  height 3 m  ·  param 0  ·  easy and hard");
    ASSERT_TRUE(Click("Canvas/Extra4"));  // a prize
    // The prize bit joins the coins bit; the click does not replace the section's other extras.
    EXPECT_EQ(design().sections[1].extras, extras::kCoins | extras::kPrize);
    EXPECT_EQ(TextAt("Canvas/Extra4/Text"), "\u25cf prize");
    ASSERT_TRUE(Click("Canvas/Add"));
    ASSERT_TRUE(Click("Canvas/Shape"));
    EXPECT_EQ(design().sections.size(), 7u);
    EXPECT_EQ(design().sections[2].shape, Shape::Hill);
    ASSERT_TRUE(Click("Canvas/WorldOn"));
    EXPECT_EQ(design().world, 1);

    // Six edits came before: height, length, prize, add, shape and world. Moving the selection
    // with Right is not one of them, so six undos reach the starter track.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(Click("Canvas/Undo"));
    EXPECT_EQ(trackfile::Write(design()), trackfile::Write(StarterTrack()));
    ASSERT_TRUE(Click("Canvas/Redo"));
    // The click on Redo brought back the height and this key brings back the 45 m length; Z then
    // returns the length to 40 m without touching the height.
    Tap(Key::Y);
    EXPECT_EQ(design().sections[1].length, 45.f);
    Tap(Key::Z);
    EXPECT_EQ(design().sections[1].length, 40.f);
    Tap(Key::Y);
    EXPECT_EQ(design().sections[1].height, 3.f);

    // A click on the profile picks the section under it: bar 14 of the view's 240 over
    // 200 m lies just past the 10 m start pad, on the first section.
    ASSERT_TRUE(Click("Canvas/Profile/Bar14"));
    // A bar covers 200 / 240, about 0.83 m, so bar 14 is near 12 m, within the first section's 10
    // to 25 m.
    EXPECT_EQ(session->editor->selected(), 0);
}

TEST_F(Editor, TestDriveComesBackWhereTheEditorWas) {
    Tap(Key::Right);
    Tap(Key::Right);
    // This edit to section 3 and the zoom after it move the session off its starting state, so a
    // return that rebuilt the editor would fail the checks below.
    Tap(Key::Down);
    ASSERT_TRUE(Click("Canvas/ZoomOut"));
    const std::string before = trackfile::Write(design());
    const float width = session->viewWidth;
    ASSERT_TRUE(Click("Canvas/TestHard"));
    Frames(2);
    ASSERT_EQ(engine->activeScene().name(), scenes::kUserTrack);
    EXPECT_EQ(session->difficulty, Difficulty::Hard);
    Frames(60);
    ASSERT_TRUE(Click("Canvas HUD/PauseButton"));
    ASSERT_TRUE(Click("Canvas Panels/PausePanel/Window/Quit"));
    Frames(3);
    ASSERT_EQ(engine->activeScene().name(), scenes::kTrackEditor);
    EXPECT_EQ(trackfile::Write(design()), before);
    EXPECT_EQ(session->editor->selected(), 2);
    EXPECT_EQ(session->viewWidth, width);
    EXPECT_TRUE(session->editor->CanUndo());
    EXPECT_EQ(TextAt("Canvas/Section").substr(0, 24), "Section 3 of 6: rolling ");
}

TEST_F(Editor, SavesIntoTracksOrSaysWhyNot) {
    // With `../` the file would land outside tracks/, so the name is refused as a whole.
    Name("../outside");
    ASSERT_TRUE(Click("Canvas/SaveAs"));
    EXPECT_EQ(TextAt("Canvas/Status"),
              "A file name takes 1 to 40 letters, digits, spaces, - and _.");
    // Fourteen additions make 20 sections. Eleven of them are then stretched to 500 m each, 5500 m
    // in all, which passes the limit of 5000 m.
    for (int i = 0; i < 14; ++i) ASSERT_TRUE(Click("Canvas/Add"));
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(Click("Canvas/Longer"));  // one section 500 m
    for (int k = 0; k < 10; ++k) {
        Tap(Key::Left);
        for (int i = 0; i < 100; ++i) ASSERT_TRUE(Click("Canvas/Longer"));
    }
    Name("too long");
    ASSERT_TRUE(Click("Canvas/SaveAs"));
    // `rfind` with position 0 matches only at the start, so this tests a prefix and leaves the
    // section's index open.
    EXPECT_EQ(TextAt("Canvas/Status").rfind("Not saved: sections[", 0), 0u)
        << TextAt("Canvas/Status");
    EXPECT_NE(TextAt("Canvas/Status").find("passes 5000 m"), std::string::npos);
    EXPECT_EQ(GermanAt("Canvas/Status").rfind("Nicht gespeichert: sections[", 0), 0u)
        << GermanAt("Canvas/Status");
    // The field as it is, the reason in German; the same reason refuses a test drive and
    // makes the check's verdict.
    EXPECT_NE(
        GermanAt("Canvas/Status").find("].length: die leichte Strecke wird hier länger als 5000 m"),
        std::string::npos)
        << GermanAt("Canvas/Status");
    ASSERT_TRUE(Click("Canvas/TestEasy"));
    EXPECT_EQ(GermanAt("Canvas/Status").rfind("Nicht fahrbar: sections[", 0), 0u)
        << GermanAt("Canvas/Status");
    ASSERT_TRUE(Click("Canvas/Check"));
    EXPECT_EQ(TextAt("Canvas/Verdict").rfind("Not a valid track: sections[", 0), 0u)
        << TextAt("Canvas/Verdict");
    EXPECT_NE(GermanAt("Canvas/Verdict").find("Keine gültige Strecke: sections["),
              std::string::npos)
        << GermanAt("Canvas/Verdict");
    EXPECT_NE(GermanAt("Canvas/Verdict").find(": die leichte Strecke wird hier länger als 5000 m"),
              std::string::npos)
        << GermanAt("Canvas/Verdict");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "tracks" / "too long.json"));

    // Twelve deletions leave 8 of the 20 sections and bring the track back under the limit.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(Click("Canvas/Delete"));
    Name("mine");
    ASSERT_TRUE(Click("Canvas/SaveAs"));
    EXPECT_EQ(TextAt("Canvas/Status"), "Saved mine.json");
    EXPECT_EQ(GermanAt("Canvas/Status"), "mine.json gespeichert");
    // Loading the file and writing both designs as text compares everything the format keeps.
    const trackfile::Loaded saved = trackfile::Load(dir.path() / "tracks" / "mine.json");
    ASSERT_TRUE(saved.ok()) << saved.error.Text();
    EXPECT_EQ(trackfile::Write(*saved.design), trackfile::Write(design()));
}

TEST_F(Editor, ShowsTheCheckVerdict) {
    ASSERT_TRUE(ui->ClickAt("Canvas/Check"));
    Frames(1);
    EXPECT_EQ(TextAt("Canvas/Verdict"), "Finishable: easy \u2713 hard \u2713");

    // A wall it cannot climb: the verdict says where the bot stopped.
    Tap(Key::Right);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Click("Canvas/Shape"));  // a steps section
    // Raising the steps and lowering their param stops the bot in both difficulties.
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(Click("Canvas/Higher"));
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(Click("Canvas/ParamLess"));
    // Five clicks reach steps only with the present order of shapes, so the shape is checked
    // before the verdict depends on it.
    ASSERT_EQ(design().sections[1].shape, Shape::Steps);
    ASSERT_TRUE(ui->ClickAt("Canvas/Check"));
    Frames(1);
    Frames(1);
    // Only the text up to the distance is compared, as the place where the bot stops comes from
    // its drive.
    EXPECT_EQ(TextAt("Canvas/Verdict").rfind("Finishable: easy \u2717 at ", 0), 0u)
        << TextAt("Canvas/Verdict");
    EXPECT_NE(TextAt("Canvas/Verdict").find("hard \u2717 at "), std::string::npos);
    EXPECT_EQ(GermanAt("Canvas/Verdict").rfind("Schaffbar: leicht \u2717 bei ", 0), 0u)
        << GermanAt("Canvas/Verdict");
    EXPECT_NE(GermanAt("Canvas/Verdict").find(" m schwer \u2717 bei "), std::string::npos)
        << GermanAt("Canvas/Verdict");
}

}  // namespace
}  // namespace dw
