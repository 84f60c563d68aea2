// `dunewhirl track new` writes a starter track the bot finishes; `track check` drives a
// file in easy and hard and says in its exit code and JSON line whether it can be
// finished, or that it cannot be read.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/TrackCommand.h"
#include "content/levels/TrackFile.h"
#include "support/TempDir.h"

namespace dw {
namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(TrackCommand, StarterTrackPassesTheCheck) {
    test::TempDir dir;
    const auto file = dir.path() / "mine.json";
    std::ostringstream out, err;
    ASSERT_EQ(RunTrackNew(file, out, err), 0) << err.str();
    ASSERT_TRUE(trackfile::Load(file).ok());

    std::ostringstream checkOut, checkErr;
    EXPECT_EQ(RunTrackCheck(file, checkOut, checkErr), 0) << checkOut.str() << checkErr.str();
    const auto line = nlohmann::json::parse(checkOut.str());
    EXPECT_TRUE(line["valid"]);
    EXPECT_EQ(line["title"], "My Track");
    for (const char* d : {"easy", "hard"}) {
        EXPECT_TRUE(line[d]["bot"]["finished"]) << d;
        EXPECT_GT(line[d]["bot"]["time"].get<double>(), 5.0) << d;
        EXPECT_GT(line["length"][d].get<double>(), 100.0) << d;
    }
}

TEST(TrackCommand, NewNeverOverwritesAFile) {
    test::TempDir dir;
    const auto file = dir.path() / "kept.json";
    std::ofstream(file) << "mine";
    std::ostringstream out, err;
    EXPECT_EQ(RunTrackNew(file, out, err), 2);
    EXPECT_NE(err.str().find("already exists"), std::string::npos);
    EXPECT_EQ(ReadAll(file), "mine");
}

TEST(TrackCommand, AWallTheBotCannotClimbFailsTheCheckWhereItStands) {
    test::TempDir dir;
    const auto file = dir.path() / "wall.json";
    std::ofstream(file) << R"({"format": 1, "title": "Wall", "world": 1, "sections": [
        {"shape": "flat", "length": 30},
        {"shape": "climb", "length": 3, "height": 25},
        {"shape": "flat", "length": 20}]})";
    std::ostringstream out, err;
    EXPECT_EQ(RunTrackCheck(file, out, err), 1) << out.str() << err.str();
    const auto line = nlohmann::json::parse(out.str());
    EXPECT_TRUE(line["valid"]);
    for (const char* d : {"easy", "hard"}) {
        EXPECT_FALSE(line[d]["bot"]["finished"]) << d;
        // It got to the foot of the wall, 40 m on (the start pad, then 30 m of flat),
        // and no further.
        EXPECT_GT(line[d]["bot"]["furthest"].get<double>(), 35.0) << d;
        EXPECT_LT(line[d]["bot"]["furthest"].get<double>(), 48.0) << d;
    }
}

TEST(TrackCommand, InvalidFileExitsTwoNamingThePlace) {
    test::TempDir dir;
    const auto file = dir.path() / "broken.json";
    std::ofstream(file) << "{\"format\": 1, \"title\": \"B\", \"world\": 0,\n \"sections\": [{\"shape\": \"flat\"}]}";
    std::ostringstream out, err;
    EXPECT_EQ(RunTrackCheck(file, out, err), 2);
    const auto line = nlohmann::json::parse(out.str());
    EXPECT_FALSE(line["valid"]);
    EXPECT_NE(line["error"].get<std::string>().find("broken.json:2:15: sections[0]: the field \"length\" is missing"),
              std::string::npos)
        << line["error"];
    // The field and the reason apart, for a reader that shows them in another language.
    EXPECT_EQ(line["field"], "sections[0]");
    EXPECT_EQ(line["reason"], "the field \"length\" is missing");
    EXPECT_NE(err.str().find("broken.json:2:"), std::string::npos);
}

}  // namespace
}  // namespace dw
