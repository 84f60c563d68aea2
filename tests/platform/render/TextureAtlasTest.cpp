#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Image.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/TextureAtlas.h"
#include "platform/render/TextureLibrary.h"

namespace dw {
namespace {

Image Picture(int w, int h, uint8_t seed) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.Set(x, y,
                    {uint8_t(seed + x * 17), uint8_t(y * 29), uint8_t(x * y), uint8_t(50 + x * 9)});
    return img;
}

// The page as the region updates left it.
Image PageOf(const NullRenderDevice& device, TextureId page, int size) {
    Image out(size, size);
    for (const auto& u : device.regionUpdates()) {
        if (u.texture != page) continue;
        Image part(u.width, u.height);
        part.rgba = u.rgba;
        for (int y = 0; y < u.height; ++y)
            for (int x = 0; x < u.width; ++x) out.Set(u.x + x, u.y + y, part.At(x, y));
    }
    return out;
}

// Bilinear sample of one channel at texel coordinates, edges repeated.
float Sample(const Image& img, float x, float y, int channel) {
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    auto v = [&](int px, int py) {
        const Rgba c = img.At(std::clamp(px, 0, img.width - 1), std::clamp(py, 0, img.height - 1));
        return float(channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a);
    };
    return (v(x0, y0) * (1 - tx) + v(x0 + 1, y0) * tx) * (1 - ty) +
           (v(x0, y0 + 1) * (1 - tx) + v(x0 + 1, y0 + 1) * tx) * ty;
}

TEST(TextureAtlasTest, PictureOnAPageSamplesLikeItsOwnTexture) {
    NullRenderDevice device;
    TextureAtlas atlas(device, 64, 32);
    const Image a = Picture(20, 12, 3), b = Picture(9, 30, 90);
    const auto pa = atlas.Add(a), pb = atlas.Add(b);
    ASSERT_TRUE(pa && pb);
    ASSERT_EQ(pa->page, pb->page);
    const Image page = PageOf(device, pa->page, 64);
    for (const auto& [img, place] : {std::pair{&a, *pa}, std::pair{&b, *pb}})
        for (float y = 0.f; y <= img->height; y += 0.25f)
            for (float x = 0.f; x <= img->width; x += 0.25f)
                for (int c = 0; c < 4; ++c)
                    ASSERT_EQ(Sample(page, place.origin.x + x, place.origin.y + y, c),
                              Sample(*img, x, y, c))
                        << x << ", " << y;
}

TEST(TextureAtlasTest, FullPagesMakeNewOnesAndLargePicturesStayOut) {
    NullRenderDevice device;
    TextureAtlas atlas(device, 32, 16);
    EXPECT_FALSE(atlas.Add(Picture(17, 4, 0)));
    std::vector<TextureAtlas::Place> places;
    for (int i = 0; i < 9; ++i) places.push_back(*atlas.Add(Picture(10, 10, uint8_t(i))));
    EXPECT_EQ(atlas.pages(), 3);  // four 12 x 12 framed copies fit on a 32 x 32 page
    for (size_t i = 0; i < places.size(); ++i)
        for (size_t j = i + 1; j < places.size(); ++j) {
            if (places[i].page != places[j].page) continue;
            const float dx = std::fabs(places[i].origin.x - places[j].origin.x);
            const float dy = std::fabs(places[i].origin.y - places[j].origin.y);
            EXPECT_TRUE(dx >= 12.f || dy >= 12.f) << i << " " << j;
        }
    atlas.Clear();
    EXPECT_EQ(device.textureCount(), 0);
}

TEST(TextureAtlasTest, LibraryPutsSmallSpritesOnPagesAndTilesOnTexturesOfTheirOwn) {
    NullRenderDevice device;
    const Image small = Picture(30, 20, 1), big = Picture(300, 40, 2);
    TextureLibrary textures(device, [&](std::string_view name) -> const Image* {
        return name == "small" ? &small : name == "big" ? &big : nullptr;
    });
    const PictureRegion s = textures.Region("small"), b = textures.Region("big");
    ASSERT_TRUE(s && b);
    EXPECT_EQ(textures.atlas().pages(), 1);
    EXPECT_NE(s.texture, b.texture);
    EXPECT_GT(s.origin.x, 0.f);
    EXPECT_EQ(device.TextureSize(b.texture), (Vec2{300.f, 40.f}));  // too large: its own
    EXPECT_EQ(b.origin, (Vec2{}));
    EXPECT_EQ(s.shape->width, 30);

    // Whole-texture use gets a texture of the picture's own; the region stays put.
    const TextureId own = textures.Get("small");
    EXPECT_NE(own, s.texture);
    EXPECT_EQ(device.TextureSize(own), (Vec2{30.f, 20.f}));
    EXPECT_EQ(textures.Region("small").texture, s.texture);
    EXPECT_EQ(textures.Size("small"), (Vec2{30.f, 20.f}));

    textures.Clear();
    EXPECT_EQ(device.textureCount(), 0);
}

TEST(TextureAtlasTest, ResizedCopiesAreMadeOncePerSizeAndReplaced) {
    NullRenderDevice device;
    const Image tile = Picture(64, 64, 3);
    TextureLibrary textures(device, [&](std::string_view name) -> const Image* {
        return name == "tile" ? &tile : nullptr;
    });
    const TextureId own = textures.Get("tile");
    const TextureId small = textures.Resized("tile", 46, 46);
    ASSERT_TRUE(small);
    EXPECT_NE(small, own);
    EXPECT_EQ(device.TextureSize(small), (Vec2{46.f, 46.f}));
    EXPECT_EQ(textures.Resized("tile", 46, 46), small);  // kept
    EXPECT_EQ(device.textureCount(), 2);
    // Another size (the window grew) replaces it.
    const TextureId large = textures.Resized("tile", 120, 90);
    EXPECT_EQ(device.TextureSize(large), (Vec2{120.f, 90.f}));
    EXPECT_EQ(device.textureCount(), 2);
    EXPECT_EQ(textures.Get("tile"), own);
    EXPECT_FALSE(textures.Resized("nothing", 10, 10));
    EXPECT_FALSE(textures.Resized("tile", 0, 10));
    // A picture added in place of the source's has no copy of the old one.
    textures.Add("tile", Picture(8, 8, 4));
    EXPECT_FALSE(textures.Resized("tile", 46, 46));
    textures.Clear();
    EXPECT_EQ(device.textureCount(), 0);
}

TEST(TextureAtlasTest, CopiesOfNewSizesStayOnAFewPagesThatStartOverAfterAWhile) {
    // A sprite whose size changes in steps: each size held gets a copy, made once.
    NullRenderDevice device;
    const Image picture = Picture(48, 48, 5);
    TextureLibrary textures(device, [&](std::string_view name) -> const Image* {
        return name == "pic" ? &picture : nullptr;
    });
    const int cap = textures.resizedAtlas().maxPages();
    ASSERT_GT(cap, 0);
    const int full = 4 * cap;  // four of these fill a page
    auto copyOf = [&](int k) { return textures.ResizedOnAtlas("pic", 480 + k, 480 + k); };
    auto updates = [&] { return static_cast<int>(device.regionUpdates().size()); };
    for (int k = 0; k < full; ++k) {
        const PictureRegion copy = copyOf(k);
        ASSERT_TRUE(copy) << k;
        EXPECT_EQ(copy.shape->width, 480 + k);
        const PictureRegion again = copyOf(k);  // the next frame
        EXPECT_EQ(again.texture, copy.texture);
        EXPECT_EQ(again.origin, copy.origin);
    }
    EXPECT_EQ(updates(), full);
    EXPECT_EQ(textures.resizedAtlas().pages(), cap);
    // Full of copies just made: a new size finds no room, and nothing is resampled.
    EXPECT_FALSE(copyOf(full));
    EXPECT_EQ(updates(), full);
    // Asked for frame after frame, the pages start over for it: not at once, within a while.
    int frames = 1;
    while (!copyOf(full) && frames < 2000) ++frames;
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 2000);
    EXPECT_EQ(updates(), full + 1);
    EXPECT_EQ(textures.resizedAtlas().pages(), cap);
    EXPECT_EQ(device.textureCount(), cap);
    // The sizes before were given up: asked again, made again.
    ASSERT_TRUE(copyOf(0));
    EXPECT_EQ(updates(), full + 2);
    // Too large for a page, or not a picture: none.
    EXPECT_FALSE(textures.ResizedOnAtlas("pic", 2000, 20));
    EXPECT_FALSE(textures.ResizedOnAtlas("nothing", 20, 20));
    textures.Clear();
    EXPECT_EQ(device.textureCount(), 0);
}

TEST(TextureAtlasTest, ACopyAtItsSizeOnScreenShowsWhatFilteringThePictureWould) {
    // A soft blob, as the game's pictures are: smooth inside, fading out at its edge.
    Image blob(90, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 90; ++x) {
            const float dx = (x + 0.5f - 45.f) / 40.f, dy = (y + 0.5f - 30.f) / 26.f;
            const float edge = std::clamp((1.f - std::sqrt(dx * dx + dy * dy)) * 8.f, 0.f, 1.f);
            blob.Set(x, y, {uint8_t(60 + x * 2), uint8_t(200 - y * 2), 120, uint8_t(edge * 255.f)});
        }
    NullRenderDevice device;
    TextureLibrary textures(device, [&](std::string_view name) -> const Image* {
        return name == "blob" ? &blob : nullptr;
    });
    // Shrunk as the track's pictures are on a 1280 x 720 window, its own size, grown.
    for (const auto [w, h] : {std::pair{65, 43}, std::pair{90, 60}, std::pair{130, 87}}) {
        const PictureRegion copy = textures.ResizedOnAtlas("blob", w, h);
        ASSERT_TRUE(copy);
        const Image page = PageOf(device, copy.texture, textures.resizedAtlas().pageSize());
        float worst = 0.f, sum = 0.f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // What a filtered draw of the picture shows at this pixel's centre.
                const float u = (x + 0.5f) * 90.f / w, v = (y + 0.5f) * 60.f / h;
                const float alpha = Sample(blob, u, v, 3);
                const Rgba shown = page.At(int(copy.origin.x) + x, int(copy.origin.y) + y);
                for (int c = 0; c < 3; ++c) {
                    const float own = (c == 0 ? shown.r : c == 1 ? shown.g : shown.b) * shown.a;
                    const float d = std::fabs(own - Sample(blob, u, v, c) * alpha) / 255.f;
                    worst = std::max(worst, d);
                    sum += d;
                }
                const float d = std::fabs(shown.a - alpha);
                worst = std::max(worst, d);
                sum += d;
            }
        // Within rounding: no softer, shrunk, than a filtered draw.
        EXPECT_LE(worst, 2.f) << w;
        EXPECT_LE(sum / (w * h * 4), 0.5f) << w;
    }
}

}  // namespace
}  // namespace dw
