/*
 * Checks a cache that keeps one file per name in a folder and gives the bytes back only if the
 * file is whole and was written under the same build key. Whatever goes wrong on a read comes out
 * the same way, as an empty result, so a caller can make the content again and write it over the
 * old entry. The tests write entries, damage or replace the files on disk, and read them back.
 */
#include "platform/core/FileCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "support/TempDir.h"

namespace dw {
namespace {

// The same size gives the same bytes each time, so a test can call this again for the expected
// content. Neighbouring bytes differ, which makes a shifted or shortened read visible.
std::vector<std::uint8_t> Bytes(size_t n) {
    std::vector<std::uint8_t> b(n);
    for (size_t i = 0; i < n; ++i) b[i] = std::uint8_t(i * 7 + 3);
    return b;
}

// A file that cannot be opened gives an empty vector.
std::vector<char> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::filesystem::path& p, const std::vector<char>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

TEST(FileCache, GivesBackWhatWasWrittenUnderTheSameKeyAndName) {
    test::TempDir dir;
    // The subfolder does not exist yet, so the first write has to create it.
    const FileCache cache(dir.path() / "made", "build-a");
    EXPECT_FALSE(cache.Read("world0/hills0"));
    // Each round replaces the entry of the round before. Size 0 counts as a hit with no bytes,
    // which is not the same as a missing entry.
    for (size_t size : {size_t(0), size_t(1), size_t(31), size_t(100'003)}) {
        ASSERT_TRUE(cache.Write("world0/hills0", Bytes(size)));
        EXPECT_EQ(cache.Read("world0/hills0"), Bytes(size)) << size;
    }
    // Names that read alike as file names are kept apart.
    ASSERT_TRUE(cache.Write("world0-hills0", Bytes(5)));
    EXPECT_NE(cache.PathOf("world0-hills0"), cache.PathOf("world0/hills0"));
    EXPECT_EQ(cache.Read("world0/hills0"), Bytes(100'003));
    // Nothing is left behind but the entries themselves.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache.folder()), {}), 2);
}

TEST(FileCache, AnEntryFromAnotherBuildIsMissing) {
    test::TempDir dir;
    const FileCache older(dir.path(), "build-a");
    const FileCache newer(dir.path(), "build-b");
    ASSERT_TRUE(older.Write("coin", Bytes(64)));
    EXPECT_FALSE(newer.Read("coin"));
    ASSERT_TRUE(newer.Write("coin", Bytes(65)));
    EXPECT_EQ(newer.Read("coin"), Bytes(65));
    // Both builds use the same file for a name, so the newer write has replaced the older entry
    // and the older build now misses.
    EXPECT_FALSE(older.Read("coin"));
}

TEST(FileCache, ADamagedEntryIsMissing) {
    struct Case {
        const char* what;
        std::function<void(std::vector<char>&)> damage;
    };
    // The damage covers both header and content. Bytes changed in place keep the file's size, so
    // length alone cannot reveal them; a cut or an added byte leaves the remaining bytes correct
    // but no longer matches the recorded length.
    const Case cases[] = {
        {"one content byte changed", [](auto& f) { f[f.size() - 10] ^= 0x20; }},
        {"the last byte cut off", [](auto& f) { f.pop_back(); }},
        {"cut in the header", [](auto& f) { f.resize(20); }},
        {"a byte more", [](auto& f) { f.push_back(0); }},
        {"the length made larger", [](auto& f) { f[8 + 32] ^= 0x40; }},
        {"the magic changed", [](auto& f) { f[0] = 'X'; }},
        {"empty", [](auto& f) { f.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps one case's damage out of the next.
        test::TempDir dir;
        const FileCache cache(dir.path(), "build-a");
        ASSERT_TRUE(cache.Write("coin", Bytes(4096)));
        std::vector<char> file = ReadFile(cache.PathOf("coin"));
        c.damage(file);
        WriteFile(cache.PathOf("coin"), file);
        EXPECT_FALSE(cache.Read("coin"));
        // Written again, it is whole again.
        ASSERT_TRUE(cache.Write("coin", Bytes(4096)));
        EXPECT_EQ(cache.Read("coin"), Bytes(4096));
    }
}

TEST(FileCache, AFolderThatCannotBeMadeOnlyFailsTheWrite) {
    test::TempDir dir;
    // An ordinary file stands where a parent folder would be needed, so the cache folder cannot be
    // created. The write reports false, and the read is a plain miss.
    WriteFile(dir.path() / "file", {'x'});
    const FileCache cache(dir.path() / "file" / "under", "build-a");
    EXPECT_FALSE(cache.Write("coin", Bytes(8)));
    EXPECT_FALSE(cache.Read("coin"));
}

TEST(FileCache, HashTellsSmallDifferencesApart) {
    std::vector<std::uint8_t> a = Bytes(1000), b = a;
    // One flipped bit in the middle of 1000 bytes must change the hash.
    b[517] ^= 1;
    EXPECT_NE(Hash64(a.data(), a.size()), Hash64(b.data(), b.size()));
    // Here the bytes are the same and only the length differs; in the next check only the third
    // argument does.
    EXPECT_NE(Hash64(a.data(), 999), Hash64(a.data(), 1000));
    EXPECT_NE(Hash64(a.data(), a.size(), 1), Hash64(a.data(), a.size(), 2));
    // Equal bytes in another buffer hash alike, so the result does not depend on the address.
    EXPECT_EQ(Hash64(a.data(), a.size()), Hash64(Bytes(1000).data(), 1000));
}

}  // namespace
}  // namespace dw
