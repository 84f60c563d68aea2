#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct RunResult {
    int code;
    std::string out;
};

// Runs the real binary; stderr is kept out of the captured text.
RunResult Dunewhirl(const std::string& args) {
    const std::string cmd = std::string(DW_BINARY) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    const int status = pclose(pipe);
    return {WEXITSTATUS(status), out};
}

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        char tmpl[] = "/tmp/dunewhirl-cli-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

TEST(CommandLine, HeadlessRunLeavesAStoreAndSettingsRoundTrip) {
    TempDir dir;
    const std::string d = " --data-dir " + dir.path.string();
    EXPECT_EQ(Dunewhirl("--headless --frames 600" + d).code, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "settings.db"));
    EXPECT_EQ(Dunewhirl("settings set totaloil int -1" + d).code, 0);
    EXPECT_EQ(Dunewhirl("settings set PlayerName text \"Ana Lu\"" + d).code, 0);
    const RunResult dump = Dunewhirl("settings" + d);
    EXPECT_EQ(dump.code, 0);
    EXPECT_NE(dump.out.find("totaloil\tint\t-1\n"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("PlayerName\ttext\tAna Lu\n"), std::string::npos) << dump.out;
}

TEST(CommandLine, BadArgumentsFail) {
    TempDir dir;
    const std::string d = " --data-dir " + dir.path.string();
    EXPECT_NE(Dunewhirl("settings set totaloil int lots" + d).code, 0);
    EXPECT_NE(Dunewhirl("--headless --frames 5 --scene NoSuchScene" + d).code, 0);
    EXPECT_NE(Dunewhirl("--headless --now yesterday --frames 1" + d).code, 0);
    std::ofstream(dir.path / "bad.txt") << "frames 2\nfly away\n";
    EXPECT_NE(Dunewhirl("--headless --script " + (dir.path / "bad.txt").string() + d).code, 0);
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
