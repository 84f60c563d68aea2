/*
 * Tests the command line from outside, by running the built binary through a shell and checking
 * its exit code, its output and the files it leaves. Each run is a new process, so state passes
 * from one run to the next only through the folder given with --data-dir. Tests that need such a
 * folder make a temporary one, append it to their commands and lose it when the test ends. Steps
 * within a test therefore depend on their order, while the tests do not share a folder.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameLog.h"
#include "content/BuildFingerprint.h"

namespace {

struct RunResult {
    int code;
    std::string out;
};

// Runs the real binary; stderr is kept out of the captured text unless `streams` says
// otherwise.
RunResult Dunewhirl(const std::string& args, const std::string& streams = "2>/dev/null") {
    // The shell splits `args`, so a value with spaces needs its own quotes. Input comes from
    // /dev/null, so a run that reads stdin meets its end at once instead of waiting.
    const std::string cmd = std::string(DW_BINARY) + " " + args + " " + streams + " </dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    // The pipe is read to its end before pclose, so output longer than one buffer is kept whole.
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code; WEXITSTATUS takes the code out of it.
    return {WEXITSTATUS(status), out};
}

// Runs the real binary and keeps only what it writes to stderr.
RunResult DunewhirlStderr(const std::string& args) {
    // The order matters: stderr is first pointed at the pipe, then stdout alone is discarded. The
    // other way round, both would go to /dev/null.
    return Dunewhirl(args, "2>&1 >/dev/null");
}

// A new folder that lives as long as the object and is removed with everything in it.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // mkdtemp replaces the X characters in place, so the template has to be a writable array.
        char tmpl[] = "/tmp/dunewhirl-cli-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// Setting and dumping happen in separate processes, so the values must survive in the stored file.
TEST(CommandLine, HeadlessRunLeavesAStoreAndSettingsRoundTrip) {
    TempDir dir;
    const std::string d = " --data-dir " + dir.path.string();
    EXPECT_EQ(Dunewhirl("--headless --frames 600" + d).code, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "settings.db"));
    EXPECT_EQ(Dunewhirl("settings set totaloil int -1" + d).code, 0);
    // The inner quotes are for the shell, which passes the name on as one argument.
    EXPECT_EQ(Dunewhirl("settings set PlayerName text \"Ana Lu\"" + d).code, 0);
    const RunResult dump = Dunewhirl("settings" + d);
    EXPECT_EQ(dump.code, 0);
    EXPECT_NE(dump.out.find("totaloil\tint\t-1\n"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("PlayerName\ttext\tAna Lu\n"), std::string::npos) << dump.out;
}

TEST(CommandLine, VersionNamesTheBuildAndAHeadlessRunLogsToAFileBesideTheData) {
    const RunResult version = Dunewhirl("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, dw::BuildDescription() + "\n");
    // The closing bracket in the searched text makes the fingerprint the last item inside the
    // brackets.
    EXPECT_NE(version.out.find("fingerprint " + dw::BuildFingerprint() + ")"), std::string::npos);

    TempDir dir;
    EXPECT_EQ(Dunewhirl("--headless --frames 5 --data-dir " + dir.path.string()).code, 0);
    std::ifstream log(dir.path / "dunewhirl.log");
    std::string first;
    std::getline(log, first);
    // Only the text from the level onwards is compared, since what stands before it in the line is
    // not fixed here.
    EXPECT_NE(first.find("] info " + dw::BuildDescription()), std::string::npos) << first;
}

// These cases ask only for a non-zero code, not for a particular one.
TEST(CommandLine, BadArgumentsFail) {
    TempDir dir;
    const std::string d = " --data-dir " + dir.path.string();
    EXPECT_NE(Dunewhirl("settings set totaloil int lots" + d).code, 0);
    EXPECT_NE(Dunewhirl("--headless --frames 5 --scene NoSuchScene" + d).code, 0);
    EXPECT_NE(Dunewhirl("--headless --now yesterday --frames 1" + d).code, 0);
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the binary reads it.
    std::ofstream(dir.path / "bad.txt") << "frames 2\nfly away\n";
    EXPECT_NE(Dunewhirl("--headless --script " + (dir.path / "bad.txt").string() + d).code, 0);
}

TEST(CommandLine, CountsSeedsAndScriptsOutOfRangeAreRefusedWithExitTwo) {
    TempDir dir;
    const std::string d = " --data-dir " + dir.path.string();
    // One byte over 1 MiB, the smallest size that the limit must refuse.
    std::ofstream(dir.path / "big.txt") << std::string(1024 * 1024 + 1, '#');
    struct Case {
        std::string args;
        std::string message;
    };
    // The large numbers are each one past a limit: 9223372036854775808 is 2^63, too big for a
    // signed 64-bit count, and 18446744073709551616 is 2^64, too big for an unsigned seed.
    // /dev/zero has no end, so it must be refused by its file type and not by reading it through.
    const Case cases[] = {
        {"--headless --frames -1", "--frames takes a whole number from 0 to 9223372036854775807, not \"-1\""},
        {"--headless --frames 18446744073709551616", "not \"18446744073709551616\""},
        {"play --headless --frames 9223372036854775808", "not \"9223372036854775808\""},
        {"--headless --frames 1e3", "not \"1e3\""},
        {"--headless --frames 1 --seed -1", "--seed takes a whole number from 0 to 18446744073709551615, not \"-1\""},
        {"--headless --frames 1 --seed 18446744073709551616", "not \"18446744073709551616\""},
        {"--headless --script " + dir.path.string(), "is not a regular file"},
        {"--headless --script /dev/zero", "script /dev/zero is not a regular file"},
        {"--headless --script " + (dir.path / "big.txt").string(), "is over 1 MiB"},
    };
    for (const Case& c : cases) {
        const RunResult r = DunewhirlStderr(c.args + d);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
    }
    // Nothing ran, so nothing was stored.
    EXPECT_FALSE(std::filesystem::exists(dir.path / "settings.db"));
    // The largest seed, 2^64 - 1, is still accepted.
    EXPECT_EQ(Dunewhirl("--headless --frames 3 --seed 18446744073709551615" + d).code, 0);
}

// The word after the type is the value even when it looks like an option, including --data-dir
// itself. The folder option is tried before, between and after the other words.
TEST(CommandLine, SettingsSetTakesItsValueAsGivenEvenWithALeadingDash) {
    TempDir dir;
    const std::string d = " --data-dir " + dir.path.string();
    EXPECT_EQ(Dunewhirl("settings set dash text -x" + d).code, 0);
    EXPECT_EQ(Dunewhirl("settings" + d + " set long text --fast").code, 0);
    EXPECT_EQ(Dunewhirl("settings set" + d + " dir text --data-dir").code, 0);
    EXPECT_EQ(Dunewhirl("settings set minus int -7" + d).code, 0);
    // One word too many and one too few are both refused.
    EXPECT_EQ(Dunewhirl("settings set k text a b" + d).code, 2);
    EXPECT_EQ(Dunewhirl("settings set k text" + d).code, 2);
    // The whole dump is compared, so the refused key `k` must be absent. The rows come in key
    // order: `long` was set before `dir` but is listed after it.
    EXPECT_EQ(Dunewhirl("settings" + d).out,
              "dash\ttext\t-x\n"
              "dir\ttext\t--data-dir\n"
              "long\ttext\t--fast\n"
              "minus\tint\t-7\n");
}

TEST(CommandLine, ScriptQuitsInOrderAndTreeListsObjects) {
    TempDir dir;
    std::ofstream(dir.path / "s.txt") << "frames 3\nquit\n";
    EXPECT_EQ(Dunewhirl("--headless --script " + (dir.path / "s.txt").string() +
                        " --data-dir " + dir.path.string())
                  .code,
              0);
    const RunResult tree = Dunewhirl("tree --scene 0");
    EXPECT_EQ(tree.code, 0);
    EXPECT_FALSE(tree.out.empty());
    EXPECT_NE(tree.out.find("\tactive\t"), std::string::npos) << tree.out;
}

}  // namespace

// The same script runs once with a difficulty and once without, and both runs must succeed. The
// refusals follow: a damaged track, a difficulty with no track, and an unknown difficulty.
TEST(CommandLine, PlaysATrackFileInTheDifficultyAsked) {
    TempDir dir;
    const std::string d = " --data-dir " + dir.path.string();
    const std::string track = (dir.path / "t.json").string();
    ASSERT_EQ(Dunewhirl("track new " + track).code, 0);
    // The level's own pause control is there to click: the track is being played.
    std::ofstream(dir.path / "pause.txt") << "frames 20\nclick Canvas HUD/PauseButton\nframes 5\n";
    const std::string script = " --script " + (dir.path / "pause.txt").string();
    EXPECT_EQ(Dunewhirl("play --headless --track " + track + " --difficulty hard" + script + d).code, 0);
    EXPECT_EQ(Dunewhirl("--headless --track " + track + script + d).code, 0);

    std::ofstream(dir.path / "bad.json") << "{\"format\": 1}";
    const RunResult bad =
        DunewhirlStderr("--headless --frames 5 --track " + (dir.path / "bad.json").string() + d);
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.out.find("bad.json:1:1: the field \"title\" is missing"), std::string::npos) << bad.out;
    // "hard" was accepted above; here no track is named, so it is refused.
    EXPECT_EQ(Dunewhirl("--headless --frames 5 --difficulty hard" + d).code, 2);
    EXPECT_EQ(Dunewhirl("--headless --frames 5 --track " + track + " --difficulty medium" + d).code, 2);
}
