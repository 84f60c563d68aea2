// Track files: the shipped maps read from their files build the very scenes of the C++
// tables they replace; the reader refuses bad files at the right place and survives
// any mangled text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineHarness.h"
#include "LevelAssets.h"
#include "ReferenceMaps.h"
#include "content/MapWorlds.h"
#include "content/levels/MapScene.h"
#include "content/levels/ShippedTracks.h"
#include "content/levels/TrackFile.h"
#include "content/levels/TrackPlan.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PolygonCollider2D.h"

namespace dw {
namespace {

// What a scene lays out: every object's name and place, and every polygon's points.
struct Layout {
    // names[i] and positions[i] belong to the same object, in the order the scene holds them.
    std::vector<std::string> names;
    std::vector<Vec3> positions;
    // One entry per collider, not per object, so these indices don't line up with names.
    std::vector<std::vector<Vec2>> polygons;
};

// Loads the builder as the only scene of a fresh engine and copies out what it made. The engine
// ends with this function, so the result must hold values and no pointers into the scene.
Layout LayoutOf(SceneBuilder build) {
    SceneTable table;
    table.Add("Track", std::move(build));
    test::EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    Layout out;
    for (const auto& o : h.engine->activeScene().objects()) {
        out.names.push_back(o->name);
        out.positions.push_back(o->position());
        for (auto* polygon : o->GetComponents<PolygonCollider2D>())
            out.polygons.push_back(polygon->points());
    }
    return out;
}

// Exact on purpose: both scenes should come from the same numbers through the same arithmetic, so
// even a rounding difference counts as a mismatch.
bool Same(Vec3 a, Vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The parameter is the map number counted from 1. Lookups that count from 0, such as WorldOfMap
// and the list of shipped files, take it minus one.
class ShippedMapTest : public ::testing::TestWithParam<int> {};

TEST_P(ShippedMapTest, FileBuildsTheSceneOfTheTable) {
    const int map = GetParam();
    const MapDesign reference = test::ReferenceMap(map);
    const MapDesign& fromFile = MapDesignOf(map);
    EXPECT_EQ(fromFile.title, reference.title);
    EXPECT_EQ(fromFile.world, WorldOfMap(map - 1));
    for (Difficulty d : {Difficulty::Easy, Difficulty::Hard}) {
        // The plans are compared before the scenes, so a difference in the ground shows up as a
        // surface index rather than as many displaced objects.
        const TrackPlan a = PlanTrack(fromFile, d), b = PlanTrack(reference, d);
        ASSERT_EQ(a.surface.size(), b.surface.size());
        for (size_t i = 0; i < a.surface.size(); ++i) {
            ASSERT_EQ(a.surface[i].x, b.surface[i].x) << i;
            ASSERT_EQ(a.surface[i].y, b.surface[i].y) << i;
        }
        const Layout fileScene = LayoutOf([map, d](Scene& s) {
            BuildMapScene(s, test::LevelAssets(), map, d);
        });
        // Capturing the reference design by reference is enough, because LayoutOf runs the builder
        // before it returns.
        const Layout tableScene = LayoutOf([&reference, d](Scene& s) {
            BuildTrackScene(s, test::LevelAssets(), reference, d);
        });
        // Without this, two scenes that both came out with no ground would compare as equal.
        EXPECT_GT(fileScene.polygons.size(), 0u);
        EXPECT_EQ(fileScene.names, tableScene.names);
        // The sizes must match before the loop, which indexes both lists with one counter.
        ASSERT_EQ(fileScene.positions.size(), tableScene.positions.size());
        for (size_t i = 0; i < fileScene.positions.size(); ++i)
            EXPECT_TRUE(Same(fileScene.positions[i], tableScene.positions[i]))
                << fileScene.names[i];
        ASSERT_EQ(fileScene.polygons.size(), tableScene.polygons.size());
        for (size_t i = 0; i < fileScene.polygons.size(); ++i) {
            ASSERT_EQ(fileScene.polygons[i].size(), tableScene.polygons[i].size());
            for (size_t k = 0; k < fileScene.polygons[i].size(); ++k) {
                EXPECT_EQ(fileScene.polygons[i][k].x, tableScene.polygons[i][k].x);
                EXPECT_EQ(fileScene.polygons[i][k].y, tableScene.polygons[i][k].y);
            }
        }
    }
}

TEST_P(ShippedMapTest, WrittenFileReadsBackTheSameDesign) {
    const MapDesign& d = MapDesignOf(GetParam());
    const trackfile::Loaded back = trackfile::Parse(trackfile::Write(d), "copy.json");
    ASSERT_TRUE(back.ok()) << back.error.Text();
    EXPECT_EQ(trackfile::Write(*back.design), trackfile::Write(d));
    // The shipped text must equal the writer's output to the byte, spacing and field order
    // included. A shipped file edited by hand into another layout fails here even if it reads as
    // the same design.
    EXPECT_EQ(trackfile::Write(d), ShippedTrackFiles()[GetParam() - 1].text);
}

// Range leaves out its end, so the + 1 brings in the last map.
INSTANTIATE_TEST_SUITE_P(EveryMap, ShippedMapTest, ::testing::Range(1, kMapCount + 1));

// A small valid file; the bad files below each change one thing of it.
std::string Good(const std::string& sections = R"({"shape": "hill", "length": 40, "height": 3})",
                 const std::string& head = R"("format": 1, "title": "Test", "world": 2)") {
    return "{\n  " + head + ",\n  \"sections\": [\n    " + sections + "\n  ]\n}\n";
}

std::string ManySections(int n, float length) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += (i ? ",\n    " : "") + std::string(R"({"shape": "flat", "length": )") +
             std::to_string(static_cast<int>(length)) + "}";
    return s;
}

struct BadFile {
    const char* name;
    std::string text;
    // Line and column both count from 1. For a fault in a known field they point at its name, not
    // at its value.
    int line;
    int column;
    // The path to the field, such as sections[0].length, or empty when the fault belongs to the
    // file as a whole.
    std::string field;
    std::string what;  ///< a part of the message
};

class BadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFileTest, IsRefusedAtItsPlace) {
    const BadFile& b = GetParam();
    const trackfile::Loaded r = trackfile::Parse(b.text, "bad.json");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.file, "bad.json");
    EXPECT_EQ(r.error.line, b.line) << r.error.Text();
    EXPECT_EQ(r.error.column, b.column) << r.error.Text();
    EXPECT_EQ(r.error.field, b.field) << r.error.Text();
    EXPECT_NE(r.error.what.find(b.what), std::string::npos) << r.error.Text();
    EXPECT_NE(r.error.Text().find("bad.json:" + std::to_string(b.line) + ":"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadFileTest,
    ::testing::Values(
        BadFile{"SyntaxError", Good(R"({"shape": "hill", "length": 40,, "height": 3})"), 4, 36,
                "sections[0]", "not valid JSON"},
        BadFile{"UnknownField", Good(R"({"shape": "hill", "length": 40, "hieght": 3})"), 4, 37,
                "sections[0].hieght", "unknown field"},
        BadFile{"UnknownTopField", Good(R"({"shape": "hill", "length": 40})",
                                        R"("format": 1, "title": "T", "world": 2, "wind": 3)"),
                2, 42, "wind", "unknown field"},
        BadFile{"WrongType", Good(R"({"shape": "hill", "length": "40"})"), 4, 23,
                "sections[0].length", "must be a number"},
        BadFile{"OutOfRange", Good(R"({"shape": "hill", "length": 40, "height": 300})"), 4, 37,
                "sections[0].height", "out of range"},
        BadFile{"WorldOutOfRange", Good(R"({"shape": "flat", "length": 40})",
                                        R"("format": 1, "title": "T", "world": 7)"),
                2, 30, "world", "out of range"},
        BadFile{"UnknownShape", Good(R"({"shape": "loop", "length": 40})"), 4, 6,
                "sections[0].shape", "must be one of"},
        BadFile{"TooLong", Good(ManySections(12, 450.f)), 15, 23, "sections[11].length",
                "passes 5000 m"},
        BadFile{"TooManySections", Good(ManySections(501, 2.f)), 3, 3, "sections",
                "at most 500"},
        BadFile{"WrongVersion", Good(R"({"shape": "flat", "length": 40})",
                                     R"("format": 2, "title": "T", "world": 0)"),
                2, 3, "format", "version 2 is not known"},
        BadFile{"MissingVersion", Good(R"({"shape": "flat", "length": 40})",
                                       R"("title": "T", "world": 0)"),
                1, 1, "", "\"format\" is missing"},
        BadFile{"RepeatedField", Good(R"({"shape": "flat", "length": 40, "length": 50})"), 4, 37,
                "sections[0].length", "appears twice"},
        BadFile{"Truncated", Good().substr(0, 60), 3, 15, "sections", "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that can't be opened is reported through the same error type as bad content, with the
// path as its file.
TEST(TrackFile, NamesTheFileItCannotRead) {
    const trackfile::Loaded r = trackfile::Load("/nonexistent/track.json");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.file, "/nonexistent/track.json");
    EXPECT_NE(r.error.what.find("cannot read"), std::string::npos);
}

// Mangled copies of a shipped file: every one either reads as a valid design or is
// refused at a place inside the text, and none takes the reader down.
TEST(TrackFile, SurvivesMangledFiles) {
    const std::string original(ShippedTrackFiles()[3].text);
    // Besides stray punctuation, these include numbers too large for a double or a 64-bit integer,
    // a negative zero, an escaped null character and a second "sections" key.
    const std::string pieces[] = {"{", "}", "[", "]", "\"", ",", ":", "1e999", "-0", "null",
                                  "\"sections\"", "\\u0000", "99999999999999999999", "\n"};
    // The fixed seed lets a failing round be reproduced by running the test again.
    Random random(20261225);
    int refused = 0, read = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = original;
        const int edits = random.Range(1, 4);
        for (int e = 0; e < edits; ++e) {
            const int at = random.Range(0, static_cast<int>(text.size()));
            switch (random.Range(0, 4)) {
                case 0:
                    text.erase(at, random.Range(1, 40));
                    break;
                case 1:
                    text.insert(at, pieces[random.Range(0, std::size(pieces))]);
                    break;
                case 2:
                    // Erase and insert accept a position equal to the size, but there is no
                    // character to overwrite there, as when earlier edits have emptied the text.
                    if (at < static_cast<int>(text.size()))
                        text[at] = static_cast<char>(random.Range(0, 256));
                    break;
                default:
                    // Copies a stretch that starts at or before this place and inserts it here,
                    // which can repeat fields or whole sections. The substring is a separate
                    // string, so growing the text doesn't disturb it.
                    text.insert(at, text.substr(random.Range(0, at + 1), random.Range(1, 80)));
            }
        }
        const trackfile::Loaded r = trackfile::Parse(text, "mangled.json");
        if (r.ok()) {
            ++read;
            // Whatever the reader accepts must also pass the check made on a finished design, or
            // the two would disagree about what is valid.
            EXPECT_FALSE(trackfile::Check(*r.design, "again.json").has_value());
            EXPECT_LE(SectionsLength(*r.design, Difficulty::Hard), trackfile::kMaxLength);
        } else {
            ++refused;
            // A text without a line break still has one line, hence the 1. An error at the very
            // end may be on the last line but not beyond it.
            const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
            EXPECT_GE(r.error.line, 1);
            EXPECT_LE(r.error.line, lines);
            EXPECT_GE(r.error.column, 1);
            EXPECT_FALSE(r.error.what.empty());
        }
    }
    // Both outcomes occur, so the mangling reaches past the syntax into the values.
    EXPECT_GT(refused, 100);
    EXPECT_GT(read, 10);
}

}  // namespace
}  // namespace dw
