// Pictures and sounds kept between runs: what a run of the same build made comes back as it
// was; a damaged or stale entry is made again and written over, never used.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "content/art/ArtLibrary.h"
#include "content/sounds/SoundLibrary.h"
#include "platform/core/FileCache.h"
#include "support/TempDir.h"

namespace dw {
namespace {

// Turns one byte near the end of the file (inside the contents) into another.
void Damage(const std::filesystem::path& file) {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekg(-5, std::ios::end);
    const char c = char(f.get());
    f.seekp(-5, std::ios::end);
    f.put(char(c ^ 0x55));
}

ArtEntry Dot() {
    ArtEntry e;
    e.image = Image(1, 1);
    e.image.Fill(Rgba::Hex(0xff0000));
    e.pixelsPerUnit = 7.f;
    e.pivot = {0.5f, 0.25f};
    e.border = {1, 2, 3, 4};
    return e;
}

TEST(ArtLibraryLazy, PaintsAPictureTheFirstTimeItIsAskedFor) {
    const ArtLibrary art = ArtLibrary::Lazy();
    EXPECT_EQ(art.Painted(), 0u);
    EXPECT_GT(art.Size(), 200u);
    const ArtEntry* coin = art.Find("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->image.AnyVisible());
    EXPECT_EQ(art.Find("coin"), coin);
    EXPECT_EQ(art.Painted(), 1u);
    EXPECT_EQ(art.Find("no-such"), nullptr);

    size_t car = 0;
    for (const std::string& n : art.Names()) car += n.starts_with("car3/");
    art.Prepare("car3/", 2);
    EXPECT_EQ(art.Painted(), 1u + car);
    EXPECT_EQ(art.Find("coin"), coin);
}

TEST(ArtCache, KeptPicturesComeBackAndADamagedOneIsPaintedAgain) {
    test::TempDir dir;
    const FileCache cache(dir.path(), "build-a");
    const Image coin = ArtLibrary::Lazy(&cache).Find("coin")->image;
    ASSERT_TRUE(cache.Read("coin"));

    // An entry of this build is used as it is: the library does not paint over it.
    ASSERT_TRUE(cache.Write("crate", EncodeArtEntry(Dot())));
    {
        const ArtLibrary art = ArtLibrary::Lazy(&cache);
        const ArtEntry* crate = art.Find("crate");
        ASSERT_NE(crate, nullptr);
        EXPECT_EQ(crate->image.rgba, Dot().image.rgba);
        EXPECT_EQ(crate->pixelsPerUnit, 7.f);
        EXPECT_EQ(crate->pivot, (Pt{0.5f, 0.25f}));
        EXPECT_EQ(crate->border.bottom, 4);
        EXPECT_EQ(art.Find("coin")->image.rgba, coin.rgba);
    }

    Damage(cache.PathOf("coin"));
    ASSERT_FALSE(cache.Read("coin"));
    {
        const ArtLibrary art = ArtLibrary::Lazy(&cache);
        EXPECT_EQ(art.Find("coin")->image.rgba, coin.rgba);
    }
    // Painted again, and kept again whole.
    auto kept = cache.Read("coin");
    ASSERT_TRUE(kept);
    auto entry = DecodeArtEntry(*kept);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->image.rgba, coin.rgba);

    // Another build does not trust this one's crate.
    const FileCache next(dir.path(), "build-b");
    const ArtLibrary art = ArtLibrary::Lazy(&next);
    EXPECT_GT(art.Find("crate")->image.width, 1);
    EXPECT_GT(DecodeArtEntry(*next.Read("crate"))->image.width, 1);
}

TEST(ArtCache, BytesThatHoldNoWholeEntryDecodeToNothing) {
    std::vector<std::uint8_t> bytes = EncodeArtEntry(Dot());
    EXPECT_TRUE(DecodeArtEntry(bytes));
    for (size_t cut : {size_t(0), size_t(35), bytes.size() - 1})
        EXPECT_FALSE(DecodeArtEntry(std::span(bytes).first(cut))) << cut;
    bytes.push_back(0);
    EXPECT_FALSE(DecodeArtEntry(bytes));
}

TEST(SoundCache, KeptSoundsComeBackAndADamagedOneIsMadeAgain) {
    test::TempDir dir;
    const FileCache cache(dir.path(), "build-a");
    const SoundLibrary made = SoundLibrary::Load(&cache, 2);
    for (const std::string& n : made.Names()) ASSERT_TRUE(cache.Read(n)) << n;

    Damage(cache.PathOf("coin"));
    const SoundLibrary again = SoundLibrary::Load(&cache, 2);
    ASSERT_EQ(again.Names(), made.Names());
    for (const std::string& n : made.Names())
        EXPECT_EQ(again.Get(n).samples, made.Get(n).samples) << n;
    EXPECT_TRUE(cache.Read("coin"));
    EXPECT_TRUE(again.IsLoop("music_menu"));
}

}  // namespace
}  // namespace dw
