/*
 * Holds `ReadScriptFile` to its contract with real files in a temporary folder: a file at the size
 * limit comes back byte for byte, while a refusal returns nothing and puts the path and the reason
 * in the caller's string.
 */
#include "app/ScriptFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/TempDir.h"

namespace dw {
namespace {

TEST(ScriptFile, ReadsARegularFileUpToOneMebibyte) {
    test::TempDir dir;
    const auto file = dir.path() / "s.txt";
    // The first line is 9 bytes and the last newline 1, so `kMaxScriptBytes - 10` hashes land
    // exactly on the limit.
    const std::string text = "frames 3\n" + std::string(kMaxScriptBytes - 10, '#') + "\n";
    ASSERT_EQ(text.size(), kMaxScriptBytes);
    std::ofstream(file, std::ios::binary) << text;
    std::string error;
    const auto read = ReadScriptFile(file, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, text);
}

TEST(ScriptFile, RefusesWhatIsNotASmallReadableRegularFile) {
    test::TempDir dir;
    std::ofstream(dir.path() / "big.txt", std::ios::binary)
        << std::string(kMaxScriptBytes + 1, '#');
    // Nothing writes to this pipe, so a plain blocking open would wait forever; the refusal must
    // come without one.
    ASSERT_EQ(mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    struct Case {
        std::filesystem::path file;
        std::string error;
    };
    const Case cases[] = {
        {dir.path(), "script " + dir.path().native() + " is not a regular file"},
        {"/dev/zero", "script /dev/zero is not a regular file"},
        {dir.path() / "pipe", "script " + (dir.path() / "pipe").native() + " is not a regular file"},
        {dir.path() / "big.txt", "script " + (dir.path() / "big.txt").native() + " is over 1 MiB"},
        {dir.path() / "none.txt",
         "cannot read script " + (dir.path() / "none.txt").native() + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadScriptFile(c.file, &error)) << c.file;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace dw
