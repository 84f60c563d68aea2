// The track editor's edits, each undone and redone; values kept in the file's ranges; a
// design that would not load refused at save with the reason, a good one written.

#include <gtest/gtest.h>

#include <functional>

#include "content/levels/TrackFile.h"
#include "content/tracks/StarterTrack.h"
#include "content/tracks/TrackEditor.h"
#include "support/TempDir.h"

namespace dw {
namespace {

// Drives the track editor through its public calls and checks the design that results. A table of
// single edits runs through one shared test, which selects a section, applies the edit, then goes
// back and forward with undo and redo. Whole designs are compared by the text they would be saved
// as. The later tests cover a chain of edits, the mapping from metres along the track to section
// indices, and saving. Each test builds its own editor, so none depends on another's history.
struct EditCase {
    // Ends the generated test's name, so it must be unique in the table and hold no spaces or
    // punctuation.
    const char* name;
    std::function<void(TrackEditor&)> edit;
    std::function<bool(const MapDesign&)> changed;
};

class EditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditTest, ChangesTheDesignAndUndoesAndRedoes) {
    TrackEditor editor(StarterTrack());
    editor.Select(1);  // the hill: 40 m, 2.5 m high, coins
    // The written text stands for the whole design, so one string comparison catches a change in
    // any field that reaches the file.
    const std::string before = trackfile::Write(editor.design());
    GetParam().edit(editor);
    const std::string after = trackfile::Write(editor.design());
    EXPECT_TRUE(GetParam().changed(editor.design())) << after;
    EXPECT_TRUE(editor.dirty());
    ASSERT_TRUE(editor.CanUndo());
    // Adding, inserting or moving may shift the selection. Undo must bring it back to 1, and redo
    // must return it to whatever the edit left.
    const int selectedAfter = editor.selected();
    editor.Undo();
    EXPECT_EQ(trackfile::Write(editor.design()), before);
    EXPECT_EQ(editor.selected(), 1);
    ASSERT_TRUE(editor.CanRedo());
    editor.Redo();
    EXPECT_EQ(trackfile::Write(editor.design()), after);
    EXPECT_EQ(editor.selected(), selectedAfter);
    EXPECT_FALSE(editor.CanRedo());
}

const std::vector<Section>& S(const MapDesign& d) {
    return d.sections;
}

// Each row checks the field its edit touches, starting from six sections with the hill at index 1.
// Add puts a flat section behind the selected one, while Insert puts one in front and pushes the
// hill to index 2. Height goes from 2.5 to 3, and a length cut by 1000 stops at the minimum of 2.
// Extras toggles two bits at once: coins were on and go off, the prize comes on.
INSTANTIATE_TEST_SUITE_P(
    Edits, EditTest,
    ::testing::Values(
        EditCase{"Add", [](TrackEditor& e) { e.Add(); },
                 [](const MapDesign& d) { return S(d).size() == 7 && S(d)[2].shape == Shape::Flat; }},
        EditCase{"Insert", [](TrackEditor& e) { e.Insert(); },
                 [](const MapDesign& d) { return S(d).size() == 7 && S(d)[2].shape == Shape::Hill; }},
        EditCase{"Delete", [](TrackEditor& e) { e.Delete(); },
                 [](const MapDesign& d) { return S(d).size() == 5 && S(d)[1].shape == Shape::Rolling; }},
        EditCase{"MoveOn", [](TrackEditor& e) { e.MoveBy(2); },
                 [](const MapDesign& d) { return S(d)[3].shape == Shape::Hill && S(d)[1].shape == Shape::Rolling; }},
        EditCase{"Shape", [](TrackEditor& e) { e.ShapeBy(1); },
                 [](const MapDesign& d) { return S(d)[1].shape == Shape::Climb; }},
        EditCase{"LengthKeptInRange", [](TrackEditor& e) { e.LengthBy(-1000.f); },
                 [](const MapDesign& d) { return S(d)[1].length == 2.f; }},
        EditCase{"Height", [](TrackEditor& e) { e.HeightBy(0.5f); },
                 [](const MapDesign& d) { return S(d)[1].height == 3.f; }},
        EditCase{"Param", [](TrackEditor& e) { e.ParamBy(2.f); },
                 [](const MapDesign& d) { return S(d)[1].param == 2.f; }},
        EditCase{"Extras", [](TrackEditor& e) { e.ToggleExtra(extras::kCoins | extras::kPrize); },
                 [](const MapDesign& d) { return S(d)[1].extras == extras::kPrize; }},
        EditCase{"Variant", [](TrackEditor& e) { e.VariantBy(-1); },
                 [](const MapDesign& d) { return S(d)[1].only == Variant::HardOnly; }},
        EditCase{"World", [](TrackEditor& e) { e.WorldBy(-1); },
                 [](const MapDesign& d) { return d.world == 4; }},
        EditCase{"Gravity", [](TrackEditor& e) { e.GravityBy(-4.31f); },
                 [](const MapDesign& d) { return d.gravity == 5.5f; }},
        EditCase{"Friction", [](TrackEditor& e) { e.FrictionBy(-0.3f); },
                 [](const MapDesign& d) { return d.groundFriction == 0.6f; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrackEditor, UndoWalksBackEveryStepAndANewEditDropsTheRedo) {
    TrackEditor editor(StarterTrack());
    const std::string start = trackfile::Write(editor.design());
    editor.Select(0);
    editor.LengthBy(5.f);
    editor.Add();
    editor.HeightBy(1.f);
    editor.LengthBy(0.f);  // changes nothing: no step
    // Three undos must reach the start. Had the zero change or the selection been recorded as a
    // step, one real edit would still be in place here.
    editor.Undo();
    editor.Undo();
    editor.Undo();
    EXPECT_EQ(trackfile::Write(editor.design()), start);
    EXPECT_FALSE(editor.CanUndo());
    // Redo replays the oldest undone step, the length change from 15 to 20. The added section and
    // the height change still wait to be redone, until the new shape edit discards them.
    editor.Redo();
    EXPECT_EQ(editor.design().sections[0].length, 20.f);
    editor.ShapeBy(1);
    EXPECT_FALSE(editor.CanRedo());
}

TEST(TrackEditor, SectionUnderAPointFollowsTheDifficulty) {
    MapDesign d = StarterTrack();
    d.sections[1].only = Variant::HardOnly;  // the 40 m hill, hard only
    TrackEditor editor(d);
    // Past the start pad's 10 m: the 15 m flat, then the hill in hard only.
    EXPECT_EQ(editor.SectionAt(5.f, Difficulty::Easy), -1);
    EXPECT_EQ(editor.SectionAt(12.f, Difficulty::Easy), 0);
    EXPECT_EQ(editor.SectionAt(30.f, Difficulty::Hard), 1);
    // Easy skips the hill, so section 2 begins at 25 m, where the hill begins in hard. The answer
    // is the index in the design, not the count of sections laid so far.
    EXPECT_EQ(editor.SectionAt(30.f, Difficulty::Easy), 2);

    // A checkpoint's pad lies between sections: the next one starts 10 m later.
    MapDesign padded = StarterTrack();
    padded.checkpointEvery[0] = 20.f;
    // The first section runs from 10 to 40 m and exceeds the 20 m checkpoint interval, so a 10 m
    // pad follows it and the hill starts at 50.
    padded.sections = {{Shape::Flat, 30.f}, {Shape::Hill, 40.f, 2.f}, {Shape::Flat, 30.f}};
    const auto starts = TrackEditor(padded).SectionStarts(Difficulty::Easy);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0], (std::pair<float, int>{10.f, 0}));
    EXPECT_EQ(starts[1], (std::pair<float, int>{50.f, 1}));
}

TEST(TrackEditor, ADesignThatWouldNotLoadIsNotSavedAndSaysWhy) {
    test::TempDir dir;
    const auto file = dir.path() / "long.json";
    MapDesign d = StarterTrack();
    // Ten sections of 500 m reach exactly 5000 m, which is allowed. The eleventh goes past it, so
    // the error names index 10.
    d.sections.assign(11, Section{Shape::Flat, 500.f});
    TrackEditor editor(d);
    const auto why = editor.Save(file);
    ASSERT_TRUE(why.has_value());
    EXPECT_EQ(*why, "sections[10].length: the easy track passes 5000 m here");
    EXPECT_FALSE(std::filesystem::exists(file));

    // Removing one section lands exactly on the limit, and the same editor can then save to the
    // same path.
    editor.Select(10);
    editor.Delete();
    EXPECT_EQ(editor.Save(file), std::nullopt);
    const trackfile::Loaded back = trackfile::Load(file);
    ASSERT_TRUE(back.ok()) << back.error.Text();
    EXPECT_EQ(back.design->sections.size(), 10u);
    EXPECT_FALSE(editor.dirty());
    EXPECT_EQ(editor.file(), file);
}

}  // namespace
}  // namespace dw
