#include "app/GameLog.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/CrashReport.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace dw {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Keeps the console out of the test's output and the log file closed afterwards.
class GameLogTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override {
        Log::CloseFile();
        Log::SetConsole(true);
    }
    test::TempDir dir;
};

TEST_F(GameLogTest, FileRotatesAtOneMegabyteKeepingThreeOlderFiles) {
    const auto log = dir.path() / kLogFileName;
    ASSERT_TRUE(Log::OpenFile(log, kLogFileBytes, kLogFilesKept, "header line"));
    const std::string filler(100, 'x');
    // Enough for the file to fill more than four times over.
    const int lines = int(5 * kLogFileBytes / filler.size());
    for (int i = 0; i < lines; ++i) Log::Info("line " + std::to_string(i) + " " + filler);
    Log::Error("the last line");
    Log::CloseFile();

    for (const char* kept : {"dunewhirl.1.log", "dunewhirl.2.log", "dunewhirl.3.log"}) {
        ASSERT_TRUE(std::filesystem::exists(dir.path() / kept)) << kept;
        EXPECT_LE(std::filesystem::file_size(dir.path() / kept), kLogFileBytes) << kept;
        EXPECT_GT(std::filesystem::file_size(dir.path() / kept), kLogFileBytes - 1024) << kept;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "dunewhirl.4.log"));
    const std::string current = ReadAll(log);
    EXPECT_NE(current.find("] error the last line\n"), std::string::npos);
    // The newest rotated file holds the lines just before the current file's first line.
    const std::string previous = ReadAll(dir.path() / "dunewhirl.1.log");
    const std::string lastBefore = "line " + std::to_string(lines - 1) + " ";
    EXPECT_EQ(previous.find(lastBefore) == std::string::npos,
              current.find(lastBefore) != std::string::npos);
}

TEST_F(GameLogTest, FileStartsWithTheBuildAndKeepsEachLineWithDateAndLevel) {
    const auto log = dir.path() / "sub" / kLogFileName;
    ASSERT_TRUE(Log::OpenFile(log, kLogFileBytes, kLogFilesKept, BuildDescription()));
    Log::Info("store: opened");
    Log::CloseFile();
    std::istringstream lines(ReadAll(log));
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_NE(first.find("] info " + BuildDescription()), std::string::npos) << first;
    // "[YYYY-MM-DD HH:MM:SS.mmm] info store: opened"
    ASSERT_GE(second.size(), 26u);
    EXPECT_EQ(second[0], '[');
    EXPECT_EQ(second[5], '-');
    EXPECT_EQ(second[24], ']');
    EXPECT_EQ(second.substr(25), " info store: opened");
}

TEST_F(GameLogTest, OnlyTheLastFiftyLinesAreKeptForACrashReport) {
    for (int i = 0; i < 120; ++i) Log::Info("kept " + std::to_string(i));
    const auto recent = Log::RecentLines();
    ASSERT_EQ(recent.size(), std::size_t(Log::kRecentLines));
    EXPECT_NE(recent.front().find("] info kept 70"), std::string::npos) << recent.front();
    EXPECT_NE(recent.back().find("] info kept 119"), std::string::npos) << recent.back();
}

// A real memory fault. The pointer is volatile so the compiler cannot see it is null, and
// the undefined-behaviour checker, which would stop at the null store before the fault
// happens, is told to let this one through.
__attribute__((noinline, no_sanitize("undefined"))) void WriteThroughNull() {
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

TEST_F(GameLogTest, AFaultInAChildWritesTheReportAndTheNextStartPointsToIt) {
    const auto report = dir.path() / kCrashReportName;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstallCrashReport(report, "Dunewhirl test build (fingerprint 0123456789abcdef)");
        for (int i = 0; i < 80; ++i) Log::Info("before the fault " + std::to_string(i));
        WriteThroughNull();
        _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The report does not swallow the signal: the process still dies of it.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    const std::string text = ReadAll(report);
    EXPECT_NE(text.find("signal: 11 SIGSEGV"), std::string::npos) << text;
    EXPECT_NE(text.find("build: Dunewhirl test build (fingerprint 0123456789abcdef)"),
              std::string::npos);
    // The backtrace names this test's own frames.
    EXPECT_NE(text.find("backtrace:\n"), std::string::npos);
    EXPECT_NE(text.find("test_app"), std::string::npos);
    const auto tail = text.substr(text.find("last log lines:\n"));
    EXPECT_EQ(tail.find("before the fault 29\n"), std::string::npos);
    EXPECT_NE(tail.find("] info before the fault 30\n"), std::string::npos);
    EXPECT_NE(tail.find("] info before the fault 79\n"), std::string::npos);

    std::ostringstream told;
    StartGameLog(dir.path(), told);
    EXPECT_FALSE(std::filesystem::exists(report));
    const std::string note = told.str();
    const auto at = note.find(dir.path().string() + "/dunewhirl-crash-");
    ASSERT_NE(at, std::string::npos) << note;
    const std::filesystem::path kept(note.substr(at, note.find('\n', at) - at));
    EXPECT_EQ(ReadAll(kept), text);

    // Told once: the next start finds nothing to tell.
    std::ostringstream again;
    StartGameLog(dir.path(), again);
    EXPECT_EQ(again.str(), "");
}

}  // namespace
}  // namespace dw
