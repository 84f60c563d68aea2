// `dunewhirl replay ...` and `autodrive --save-replay`: bad arguments and bad files are
// refused with exit 2 and change nothing; a bot's replay verifies and imports; an edited
// run fails its verification; listing writes nothing.

#include "app/ReplayCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/AutodriveCommand.h"
#include "content/BuildFingerprint.h"
#include "platform/store/Store.h"
#include "state/RunRecord.h"
#include "state/RunTables.h"
#include "support/TempDir.h"

namespace dw {
namespace {

// Binary mode keeps the bytes as they are, which the comparisons need. A file that cannot be
// opened gives an empty string.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
// Replaces what the file held. The temporary stream closes at the end of the statement, so a
// command can read the file straight away.
void Write(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

struct Outcome {
    int code;
    std::string out, err;
};
// Calls the command in this process and keeps its two streams apart, so a test can check the
// result and the error text separately.
Outcome Replay(ReplayArgs args) {
    std::ostringstream out, err;
    const int code = RunReplayCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// One bot run on the shortest easy map, saved by the autodrive command.
const std::string& BotReplay() {
    // The bot drives once per process and later calls share the bytes; the folder is gone once
    // they are read. The check inside is an EXPECT because a fatal assertion cannot be used in a
    // function that returns a value.
    static const std::string bytes = [] {
        test::TempDir dir;
        AutodriveArgs args{.map = 1, .difficulty = "easy"};
        args.saveReplay = (dir.path() / "bot.dwr").string();
        std::ostringstream out, err;
        EXPECT_EQ(RunAutodriveCommand(args, out, err), 0) << err.str();
        return Slurp(args.saveReplay);
    }();
    return bytes;
}

TEST(ReplayCommand, RefusesBadArgumentsBeforeDoingAnything) {
    test::TempDir dir;
    struct Case {
        ReplayArgs args;
        const char* error;
    };
    // Verify wants either a map with a difficulty or a file, so giving neither and giving both are
    // refused alike.
    const Case cases[] = {
        {{.action = "verify"}, "either --map"},
        {{.action = "verify", .map = 1, .difficulty = "hard", .file = "x"}, "either --map"},
        {{.action = "verify", .map = 9, .difficulty = "hard"}, "--map takes 1 to 8"},
        {{.action = "verify", .map = 2, .difficulty = "medium"}, "--difficulty takes easy or hard"},
        {{.action = "export", .map = 2, .difficulty = "hard"}, "replay export takes"},
        {{.action = "import"}, "replay import takes FILE"},
        {{.action = "list", .map = 1, .difficulty = "easy"}, "replay list takes only"},
        {{.action = "verify", .file = (dir.path() / "missing.dwr").string()}, "cannot read"},
    };
    // Each case is copied because the array is const and the data folder still has to be filled
    // in.
    for (Case c : cases) {
        c.args.dataDir = dir.path();
        const Outcome o = Replay(c.args);
        EXPECT_EQ(o.code, 2) << c.error;
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find(c.error), std::string::npos) << o.err;
    }
    // Not even an empty store may be created by a refused command.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(ReplayCommand, ListingAFolderWithoutRunsWritesNothing) {
    test::TempDir dir;
    EXPECT_EQ(Replay({.action = "list", .dataDir = dir.path()}).code, 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    { Store::Open(dir.path())->Save(); }  // a store of settings, no run tables yet
    // Comparing the bytes of the database shows that listing did not add the run tables it found
    // missing.
    const auto before = Slurp(dir.path() / "settings.db");
    const Outcome o = Replay({.action = "list", .dataDir = dir.path()});
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(Slurp(dir.path() / "settings.db"), before);
}

TEST(ReplayCommand, BotReplayVerifiesImportsAndLists) {
    test::TempDir dir;
    const auto file = dir.path() / "bot.dwr";
    Write(file, BotReplay());
    const Outcome v = Replay({.action = "verify", .file = file.string(), .dataDir = dir.path()});
    EXPECT_EQ(v.code, 0) << v.err;
    EXPECT_NE(v.out.find("\"finished\":true"), std::string::npos) << v.out;
    EXPECT_NE(v.out.find("\"match\":true"), std::string::npos) << v.out;

    // Import leaves the run in the data folder's store, where the separate list call below finds
    // it under the kind "imported".
    EXPECT_EQ(Replay({.action = "import", .file = file.string(), .dataDir = dir.path()}).code, 0);
    const Outcome l = Replay({.action = "list", .dataDir = dir.path()});
    EXPECT_EQ(l.code, 0);
    EXPECT_NE(l.out.find("{\"kind\":\"imported\",\"map\":\"1\",\"difficulty\":\"easy\""),
              std::string::npos)
        << l.out;
}

TEST(ReplayCommand, BadOrForeignFilesAreRefusedAndNothingIsStored) {
    test::TempDir dir;
    const std::string good = BotReplay();
    RunRecord run = *DecodeRun(good).run;
    // Both altered runs are encoded again further down, so their checksums are valid and only the
    // contents can give them away: here the build's fingerprint, and below one input moved 40
    // frames later.
    RunRecord foreign = run;
    foreign.fingerprint = "0123456789abcdef";
    RunRecord edited = run;
    // The next line takes the middle element, which an empty list does not have.
    ASSERT_FALSE(edited.inputs.empty());
    edited.inputs[edited.inputs.size() / 2].frame += 40;
    std::string flipped = good;
    // Flips one bit of the tenth byte from the end. The length stays the same, so the checksum has
    // to catch it.
    flipped[good.size() - 10] ^= 1;
    struct Case {
        const char* name;
        std::string bytes;
        int verifyCode;
        const char* error;
    };
    // Verify returns 2 for a file it refuses to replay and 1 for a run that replays to a different
    // result.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), 2, "truncated"},
        {"a changed byte", flipped, 2, "checksum"},
        {"another build", EncodeRun(foreign), 2, "another build"},
        {"an edited run with a fresh checksum", EncodeRun(edited), 1, "does not replay"},
    };
    for (const Case& c : cases) {
        const auto file = dir.path() / "bad.dwr";
        Write(file, c.bytes);
        const Outcome v = Replay({.action = "verify", .file = file.string(), .dataDir = dir.path()});
        EXPECT_EQ(v.code, c.verifyCode) << c.name << ": " << v.err;
        if (c.verifyCode == 1) {
            EXPECT_NE(v.out.find("\"match\":false"), std::string::npos);
        }
        const Outcome i = Replay({.action = "import", .file = file.string(), .dataDir = dir.path()});
        // Import has a single refusal code: the edited run, which verify answers with 1, gives 2
        // here as well.
        EXPECT_EQ(i.code, 2) << c.name;
        EXPECT_NE(i.err.find(c.error), std::string::npos) << c.name << ": " << i.err;
    }
    // Opened after the loop, so it would show a run left behind by any of the four imports.
    auto store = Store::Open(dir.path());
    RunTables tables(store->database());
    EXPECT_TRUE(tables.AllImported().empty());
}

TEST(ReplayCommand, ExportWritesTheStoredBestAndVerifiesIt) {
    test::TempDir dir;
    const std::string bytes = BotReplay();
    {
        // The scope closes the store before the export command opens the same folder.
        auto store = Store::Open(dir.path());
        RunTables tables(store->database());
        ASSERT_TRUE(tables.RecordRun(*DecodeRun(bytes).run, bytes));
    }
    const auto file = dir.path() / "best.dwr";
    // Only map 1 has a stored run. Asking for map 2 is a valid request with nothing to export, so
    // it returns 1 rather than 2 and leaves no file.
    EXPECT_EQ(Replay({.action = "export", .map = 2, .difficulty = "easy", .file = file.string(),
                      .dataDir = dir.path()})
                  .code,
              1);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(Replay({.action = "export", .map = 1, .difficulty = "easy", .file = file.string(),
                      .dataDir = dir.path()})
                  .code,
              0);
    // The export is the stored replay byte for byte, not a new encoding of the run.
    EXPECT_EQ(Slurp(file), bytes);
    // With a map and a difficulty instead of a file, verify takes the run from the store.
    const Outcome v = Replay({.action = "verify", .map = 1, .difficulty = "easy", .dataDir = dir.path()});
    EXPECT_EQ(v.code, 0) << v.err;
    EXPECT_NE(v.out.find("\"match\":true"), std::string::npos);
}

}  // namespace
}  // namespace dw
