// `dunewhirl autodrive` checks its arguments before generating anything, and a played
// run prints its one JSON line and plays on the store the data folder names.

#include <gtest/gtest.h>

#include <sstream>

#include "app/AutodriveCommand.h"
#include "platform/store/Store.h"
#include "state/Keys.h"
#include "support/TempDir.h"

namespace dw {
namespace {

// Each refusal must exit with 2, leave stdout empty and name the bad argument on stderr.
TEST(AutodriveCommand, RefusesArgumentsOutOfRange) {
    struct Case {
        int map;
        const char* difficulty;
        int car;
        const char* error;
        // Comes last so that rows about other arguments can leave it out.
        const char* driver = "bot";
    };
    // Each row breaks one argument and keeps the others valid, which ties the message to that
    // argument. Maps 0 and 9 and car 9 sit just outside their ranges.
    const Case cases[] = {
        {0, "easy", 0, "--map takes 1 to 8"},
        {9, "hard", 0, "--map takes 1 to 8"},
        {1, "easy", 9, "--car takes 0 to 8"},
        {1, "medium", 0, "--difficulty takes easy or hard"},
        {1, "easy", 0, "--driver takes bot, person or up", "robot"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        AutodriveArgs args;
        args.map = c.map;
        args.difficulty = c.difficulty;
        args.car = c.car;
        args.driver = c.driver;
        EXPECT_EQ(RunAutodriveCommand(args, out, err), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
    }
}

TEST(AutodriveCommand, PlaysOnTheNamedStoreAndPrintsOneLine) {
    test::TempDir dir;
    std::ostringstream out, err;
    ASSERT_EQ(RunAutodriveCommand({.map = 7, .difficulty = "easy", .car = 2, .dataDir = dir.path()},
                                  out, err),
              0);
    const std::string line = out.str();
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(line.rfind("{\"map\":7,\"difficulty\":\"easy\",\"car\":2,\"finished\":true,", 0), 0u)
        << line;
    // The first newline is also the last character, so the output is a single line.
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    // Opened after the run has returned, to read what it left in the folder.
    auto store = Store::Open(dir.path());
    EXPECT_EQ(store->GetInt(keys::kCarIndex), 2);
    EXPECT_GT(store->GetInt(keys::kCurrentMoney), 1000000) << "the run's coins were paid in";
}

}  // namespace
}  // namespace dw
