#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/DrawQueue.h"
#include "platform/render/Image.h"

namespace dw {
namespace {

constexpr TextureId kA{1}, kB{2};
const DrawQueue::TextureInfo kOpaque{{64.f, 64.f}, true};
const DrawQueue::TextureInfo kSeeThrough{{64.f, 64.f}, false};

void Rect(Vec2 (&c)[4], float x, float y, float w, float h) {
    c[0] = {x, y};
    c[1] = {x + w, y};
    c[2] = {x + w, y + h};
    c[3] = {x, y + h};
}

class DrawQueueTest : public ::testing::Test {
  protected:
    void Quad(TextureId t, const DrawQueue::TextureInfo& info, float x, float y, float w, float h,
              Color tint = Color::White(), Coverage coverage = Coverage::Blended) {
        Vec2 c[4];
        Rect(c, x, y, w, h);
        queue.AddQuad(t, info, {0, 0, info.size.x, info.size.y}, c, tint, coverage);
    }
    void Resolve() { queue.Resolve({200.f, 100.f}, options, frame); }
    // Pixel area the batch's triangles cover.
    float Area(const DrawQueue::Batch& b) const {
        float area = 0.f;
        for (int i = 0; i < b.indexCount; i += 3) {
            const Vec2 p = frame.vertices[b.firstVertex + frame.indices[b.firstIndex + i]].position;
            const Vec2 q =
                frame.vertices[b.firstVertex + frame.indices[b.firstIndex + i + 1]].position;
            const Vec2 r =
                frame.vertices[b.firstVertex + frame.indices[b.firstIndex + i + 2]].position;
            area += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
        }
        return area;
    }

    DrawQueue queue;
    DrawQueue::Options options;
    DrawQueue::Frame frame;
};

TEST_F(DrawQueueTest, OpaqueDrawsHideWhatLiesBehindThem) {
    queue.Clear(Color::Black());
    Quad(kB, kSeeThrough, 10, 10, 100, 50);                // half under the opaque one
    Quad(kB, kSeeThrough, 40, 20, 20, 20);                 // wholly under it
    Quad(kA, kOpaque, 30.5f, 0, 200, 80);                  // hides from x 31 (whole pixels)
    Quad(kB, kSeeThrough, 0, 0, 50, 50, {1, 1, 1, 0.5f});  // on top: kept whole
    Resolve();
    ASSERT_EQ(frame.batches.size(), 3u);
    EXPECT_EQ(frame.batches[0].texture, kB);
    EXPECT_FLOAT_EQ(Area(frame.batches[0]), 21.f * 50.f);  // x 10..31 of the first
    EXPECT_EQ(frame.batches[1].texture, kA);
    EXPECT_FALSE(frame.batches[1].blend);
    EXPECT_FLOAT_EQ(Area(frame.batches[2]), 50.f * 50.f);
    EXPECT_TRUE(frame.batches[2].blend);
    // The cut part still samples the texels it showed before: x 10..31 of 10..110.
    const Vertex& right = frame.vertices[frame.batches[0].firstVertex + 1];
    EXPECT_FLOAT_EQ(right.position.x, 31.f);
    EXPECT_FLOAT_EQ(right.uv.x, 21.f / 100.f);
    ASSERT_TRUE(frame.clear.has_value());  // the frame is not covered

    // A tinted or see-through draw hides nothing.
    queue.Clear(Color::Black());
    Quad(kB, kSeeThrough, 10, 10, 100, 50);
    Quad(kA, kOpaque, 0, 0, 200, 100, {1, 1, 1, 0.9f});
    Quad(kB, kSeeThrough, 0, 0, 200, 100);
    Resolve();
    ASSERT_EQ(frame.batches.size(), 3u);
    EXPECT_FLOAT_EQ(Area(frame.batches[0]), 100.f * 50.f);
}

TEST_F(DrawQueueTest, ClearIsLeftOutOnlyWhenOpaqueDrawsCoverTheFrame) {
    struct Case {
        float x, w;
        bool cleared;
    };
    // A pixel is set when its centre is inside: x 0..199.6 sets the last column, 0.5..200
    // (the first centre on its edge) may not set the first.
    for (const Case& c : {Case{0, 200, false}, Case{0.5f, 199.5f, true}, Case{0, 199.4f, true},
                          Case{0, 199.6f, false}, Case{0.4f, 199.6f, false}}) {
        queue.Clear(Color::Black());
        Quad({}, {}, c.x, 0, c.w, 100);  // flat colour, opaque
        Resolve();
        EXPECT_EQ(frame.clear.has_value(), c.cleared) << c.x << " " << c.w;
    }
    // Two halves cover it together.
    queue.Clear(Color::Black());
    Quad(kA, kOpaque, 0, 0, 120, 100);
    Quad(kA, kSeeThrough, 120, 0, 80, 100, Color::White(), Coverage::Opaque);
    Resolve();
    EXPECT_FALSE(frame.clear.has_value());
    options.skipCoveredClear = false;
    queue.Clear(Color::Black());
    Quad(kA, kOpaque, 0, 0, 200, 100);
    Resolve();
    EXPECT_TRUE(frame.clear.has_value());
}

TEST_F(DrawQueueTest, ClippedOpaqueDrawHidesOnlyInsideItsClip) {
    queue.Clear(Color::Black());
    Quad(kB, kSeeThrough, 0, 0, 200, 100);
    queue.SetClip(RectF{0, 0, 100, 100});
    Quad(kA, kOpaque, 0, 0, 200, 100);
    queue.SetClip(std::nullopt);
    Resolve();
    ASSERT_EQ(frame.batches.size(), 2u);
    EXPECT_FLOAT_EQ(Area(frame.batches[0]), 100.f * 100.f);
    EXPECT_FALSE(frame.batches[0].clip.has_value());
    ASSERT_TRUE(frame.batches[1].clip.has_value());
    EXPECT_FLOAT_EQ(frame.batches[1].clip->w, 100.f);
}

TEST_F(DrawQueueTest, DrawsOfATextureMergeWhenNothingBetweenOverlapsThem) {
    // A and B alternate side by side: each texture becomes one call.
    queue.Clear(Color::Black());
    for (int i = 0; i < 6; ++i) Quad(i % 2 ? kB : kA, kSeeThrough, i * 30.f, 0, 30, 30);
    Resolve();
    ASSERT_EQ(frame.batches.size(), 2u);
    EXPECT_EQ(frame.batches[0].texture, kA);
    EXPECT_EQ(frame.batches[0].indexCount, 18);
    EXPECT_EQ(frame.batches[1].texture, kB);

    // Overlapping neighbours keep their order.
    queue.Clear(Color::Black());
    for (int i = 0; i < 6; ++i) Quad(i % 2 ? kB : kA, kSeeThrough, i * 20.f, 0, 30, 30);
    Resolve();
    EXPECT_EQ(frame.batches.size(), 6u);

    // A blended and an opaque draw of one texture are different kinds.
    queue.Clear(Color::Black());
    Quad(kA, kSeeThrough, 0, 0, 30, 30);
    Quad(kA, kSeeThrough, 0, 30, 30, 30, Color::White(), Coverage::Opaque);
    Quad(kA, kSeeThrough, 30, 0, 30, 30);
    Resolve();
    ASSERT_EQ(frame.batches.size(), 2u);
    EXPECT_TRUE(frame.batches[0].blend);
    EXPECT_EQ(frame.batches[0].indexCount, 12);
    EXPECT_FALSE(frame.batches[1].blend);

    options.merge = false;
    queue.Clear(Color::Black());
    for (int i = 0; i < 6; ++i) Quad(i % 2 ? kB : kA, kSeeThrough, i * 30.f, 0, 30, 30);
    Resolve();
    EXPECT_EQ(frame.batches.size(), 6u);
}

TEST_F(DrawQueueTest, TexelForPixelDrawsSampleNearestOnWholePixels) {
    // A draw at its picture's own size is moved by under half a pixel onto whole pixels.
    struct Case {
        float x, w;
        bool nearest;
        float left;  // where the drawn quad's first corner lands
    };
    for (const Case& c : {Case{10, 64, true, 10}, Case{10.5f, 64, true, 11}, Case{10.3f, 64, true, 10},
                          Case{10.7f, 64, true, 11}, Case{10, 72, false, 10},
                          Case{74, -64, true, 74}, Case{74.4f, -64, true, 74}}) {
        queue.Clear(Color::Black());
        Vec2 corners[4];
        Rect(corners, c.x, 20.25f, c.w, 64);
        queue.AddQuad(kA, kSeeThrough, {0, 0, 64, 64}, corners, Color::White(), Coverage::Blended);
        Resolve();
        ASSERT_EQ(frame.batches.size(), 1u);
        EXPECT_EQ(frame.batches[0].nearest, c.nearest) << c.x << " " << c.w;
        const Vertex& first = frame.vertices[frame.batches[0].firstVertex];
        EXPECT_FLOAT_EQ(first.position.x, c.left) << c.x << " " << c.w;
        EXPECT_FLOAT_EQ(first.position.y, c.nearest ? 20.f : 20.25f) << c.x << " " << c.w;
    }
}

TEST_F(DrawQueueTest, DrawsWithinHalfATexelOfTexelForPixelSampleNearestWhereTheyAre) {
    // Repeats of a 64-texel picture a fraction of a pixel wider or narrower than 64 pixels,
    // with a strip under a sloping surface folded to a triangle: off by less than half a
    // texel end to end, they read the same texels nearest and stay where they are.
    struct Case {
        float width;  // pixels one repeat covers
        bool nearest;
    };
    for (const Case& c : {Case{64.3f, true}, Case{63.6f, true}, Case{64.6f, false},
                          Case{46.f, false}}) {
        queue.Clear(Color::Black());
        for (int i = 0; i < 2; ++i) {
            Vec2 corners[4];
            Rect(corners, 10.2f + i * c.width, 30.4f, c.width, 64);
            queue.AddQuad(kA, kOpaque, {0, 0, 64, 64}, corners, Color::White(), Coverage::Opaque);
        }
        // The strip above the first repeat: from the surface at (10.2, 30.4) up to (40.2, 12.4).
        const float k = 64.f / c.width;
        const std::vector<Vertex> strip = {
            {{10.2f, 30.4f}, Color::White(), {0.f, 1.f}},
            {{40.2f, 12.4f}, Color::White(), {30.f * k / 64.f, 1.f - 18.f * k / 64.f}},
            {{40.2f, 30.4f}, Color::White(), {30.f * k / 64.f, 1.f}},
            {{10.2f, 30.4f}, Color::White(), {0.f, 1.f}}};
        queue.Add(kA, kOpaque, strip, {0, 1, 2, 0, 2, 3}, Coverage::Opaque);
        Resolve();
        ASSERT_EQ(frame.batches.size(), 1u) << c.width;
        EXPECT_EQ(frame.batches[0].nearest, c.nearest) << c.width;
        EXPECT_FLOAT_EQ(frame.vertices[frame.batches[0].firstVertex].position.x, 10.2f) << c.width;
    }
}

TEST_F(DrawQueueTest, ATextureIsSampledOneWayThroughTheFrame) {
    // Pictures sharing a page: one texel for pixel, one scaled. The device sets
    // sampling on the texture, so the page is filtered for both; another stays nearest.
    queue.Clear(Color::Black());
    Vec2 corners[4];
    Rect(corners, 10, 10, 16, 16);
    queue.AddQuad(kA, kSeeThrough, {0, 0, 16, 16}, corners, Color::White(), Coverage::Blended);
    Rect(corners, 40, 10, 24, 24);
    queue.AddQuad(kA, kSeeThrough, {16, 0, 16, 16}, corners, Color::White(), Coverage::Blended);
    Rect(corners, 80, 10, 16, 16);
    queue.AddQuad(kB, kSeeThrough, {0, 0, 16, 16}, corners, Color::White(), Coverage::Blended);
    Resolve();
    ASSERT_EQ(frame.batches.size(), 2u);
    EXPECT_EQ(frame.batches[0].texture, kA);
    EXPECT_FALSE(frame.batches[0].nearest);
    EXPECT_EQ(frame.batches[0].indexCount, 12);
    EXPECT_EQ(frame.batches[1].texture, kB);
    EXPECT_TRUE(frame.batches[1].nearest);
}

TEST_F(DrawQueueTest, NeighbouringPiecesOfOneDrawBecomeOneWhenTheyTileItsRectangle) {
    // Bands of a 64 x 64 picture drawn at twice its size at (20, 10): the texels of x,y are
    // at (20 + 2x, 10 + 2y).
    struct Band {
        float x0, y0, x1, y1;  // texels
        Color tint;
        Coverage coverage;
    };
    const Color white = Color::White(), red{1, 0.5f, 0.5f, 1};
    struct Case {
        const char* what;
        std::vector<Band> bands;
        size_t pieces;
    };
    const Case cases[] = {
        {"three bands side by side",
         {{0, 0, 16, 64, white, Coverage::Blended}, {16, 0, 40, 64, white, Coverage::Blended},
          {40, 0, 64, 64, white, Coverage::Blended}},
         1},
        {"rows under each other", {{0, 0, 64, 10, white, Coverage::Blended}, {0, 10, 64, 64, white, Coverage::Blended}}, 1},
        {"a gap between", {{0, 0, 16, 64, white, Coverage::Blended}, {24, 0, 64, 64, white, Coverage::Blended}}, 2},
        {"uneven heights", {{0, 0, 16, 64, white, Coverage::Blended}, {16, 20, 64, 64, white, Coverage::Blended}}, 2},
        {"drawn twice in one place", {{0, 0, 64, 64, white, Coverage::Blended}, {0, 0, 64, 64, white, Coverage::Blended}}, 2},
        {"tinted apart", {{0, 0, 16, 64, white, Coverage::Blended}, {16, 0, 64, 64, red, Coverage::Blended}}, 2},
        {"opaque beside blended", {{0, 0, 16, 64, white, Coverage::Opaque}, {16, 0, 64, 64, white, Coverage::Blended}}, 2},
        {"opaque beside opaque", {{0, 0, 16, 64, white, Coverage::Opaque}, {16, 0, 64, 64, white, Coverage::Opaque}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        queue.Clear(Color::Black());
        float area = 0.f;
        for (const Band& b : c.bands) {
            Vec2 corners[4];
            Rect(corners, 20 + 2 * b.x0, 10 + 2 * b.y0, 2 * (b.x1 - b.x0), 2 * (b.y1 - b.y0));
            queue.AddQuad(kA, kSeeThrough, {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}, corners, b.tint,
                          b.coverage);
            area += 4 * (b.x1 - b.x0) * (b.y1 - b.y0);
        }
        queue.Resolve({200.f, 160.f}, options, frame);  // the picture inside the output
        int quads = 0;
        float drawn = 0.f;
        for (const auto& batch : frame.batches) {
            quads += batch.indexCount / 6;
            drawn += Area(batch);
        }
        EXPECT_EQ(size_t(quads), c.pieces);
        EXPECT_FLOAT_EQ(drawn, area);
        if (c.pieces == 1) {
            // The one piece reads the picture as its bands did.
            const Vertex* v = &frame.vertices[frame.batches[0].firstVertex];
            EXPECT_FLOAT_EQ(v[0].position.x, 20.f);
            EXPECT_FLOAT_EQ(v[2].position.x, 148.f);
            EXPECT_FLOAT_EQ(v[0].uv.x, 0.f);
            EXPECT_FLOAT_EQ(v[2].uv.x, 1.f);
            EXPECT_FLOAT_EQ(v[2].uv.y, 1.f);
        }
    }
}

TEST_F(DrawQueueTest, AFlatColourHiddenInManyPlacesIsCutIntoAFewSlabs) {
    // A sky over the whole output with a row of small opaque tiles over its foot: the sky
    // keeps what shows, as few upright slabs, instead of a piece between every two tiles.
    queue.Clear(Color::Black());
    Quad({}, {}, 0, 0, 200, 100, Color{0.4f, 0.6f, 1.f, 1.f});
    for (int i = 0; i < 20; ++i) Quad(kA, kOpaque, i * 10.f, 60, 8, 40);
    Quad(kA, kOpaque, 0, 80, 200, 20);
    Resolve();
    ASSERT_FALSE(frame.batches.empty());
    const DrawQueue::Batch& sky = frame.batches[0];
    EXPECT_FALSE(sky.texture);
    EXPECT_LE(sky.indexCount / 6, 2);
    // It still reaches down between the tiles, and not under the full-width strip.
    EXPECT_FLOAT_EQ(Area(sky), 200.f * 80.f);
}

// The output is 200 x 100: what sets none of its pixels is not sent at all.
TEST_F(DrawQueueTest, DrawsThatSetNoPixelOfTheOutputAreLeftOut) {
    struct Case {
        float x, y, w, h;
        bool drawn;
    } cases[] = {
        {-50.f, 10.f, 40.f, 20.f, false},  // left of the output
        {210.f, 10.f, 40.f, 20.f, false},  // right of it
        {10.f, 100.5f, 40.f, 20.f, false},  // below it
        {20.6f, 10.f, 0.8f, 30.f, false},  // between two pixel centres
        {20.f, 10.3f, 30.f, 0.1f, false},
        {20.4f, 10.f, 0.2f, 30.f, true},   // over the centre at x 20.5
        {-50.f, 10.f, 50.6f, 20.f, true},  // reaches the first column's centres
        {199.4f, 99.4f, 10.f, 10.f, true},  // the corner pixel
    };
    for (const Case& c : cases) {
        queue.Clear(Color::Black());
        Quad(kB, kSeeThrough, c.x, c.y, c.w, c.h);
        Resolve();
        EXPECT_EQ(frame.batches.size(), c.drawn ? 1u : 0u) << c.x << "," << c.y;
    }
    // A triangle list is judged by the pixels its bounds hold.
    queue.Clear(Color::Black());
    const std::vector<Vertex> thin = {{{30.1f, 5.f}, Color::White(), {}},
                                      {{30.4f, 60.f}, Color::White(), {}},
                                      {{30.2f, 90.f}, Color::White(), {}}};
    queue.Add({}, {}, thin, {}, Coverage::Blended);
    Resolve();
    EXPECT_TRUE(frame.batches.empty());
}

TEST_F(DrawQueueTest, TriangleListsOfQuadsArePiecesOfTheirOwn) {
    // Two tiles: the left one is hidden, the right one stays; a fan stays whole.
    std::vector<Vertex> tiles;
    for (float x : {0.f, 100.f})
        for (Vec2 p : {Vec2{x, 0}, Vec2{x + 100, 0}, Vec2{x + 100, 50}, Vec2{x, 50}})
            tiles.push_back({p, Color::White(), {}});
    queue.Clear(Color::Black());
    queue.Add({}, {}, tiles, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}, Coverage::Blended);
    const std::vector<Vertex> fan = {{{150, 0}, Color::White(), {}},
                                     {{190, 40}, Color::White(), {}},
                                     {{150, 80}, Color::White(), {}}};
    queue.Add({}, {}, fan, {}, Coverage::Blended);
    Quad(kA, kOpaque, 0, 0, 100, 60);
    Resolve();
    ASSERT_EQ(frame.batches.size(), 2u);
    EXPECT_FLOAT_EQ(Area(frame.batches[0]), 100.f * 50.f + 40.f * 80.f * 0.5f);
}

// A small rasteriser with the rules of GL: a pixel is drawn when its centre lies inside a
// triangle (top-left rule on edges), attributes interpolate linearly, textures sample
// bilinear with edges repeated (or nearest), colours modulate, blending is "over".
class Raster {
  public:
    Raster(int w, int h, std::vector<Image> textures)
        : w_(w), h_(h), px_(size_t(w) * h * 3, 0.f), textures_(std::move(textures)) {}

    void Clear(Color c) {
        for (size_t i = 0; i < px_.size(); i += 3) {
            px_[i] = c.r;
            px_[i + 1] = c.g;
            px_[i + 2] = c.b;
        }
    }
    void Triangles(TextureId t, const Vertex* v, const int* idx, int n, bool blend, bool nearest,
                   const std::optional<RectF>& clip) {
        for (int i = 0; i + 2 < n; i += 3)
            Triangle(t, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], blend, nearest, clip);
    }
    void Play(const DrawQueue::Frame& f) {
        if (f.clear) Clear(*f.clear);
        for (const auto& b : f.batches)
            Triangles(b.texture, &f.vertices[b.firstVertex], &f.indices[b.firstIndex], b.indexCount,
                      b.blend, b.nearest, b.clip);
    }
    uint8_t At(int x, int y, int c) const {
        return uint8_t(
            std::lround(std::clamp(px_[(size_t(y) * w_ + x) * 3 + c], 0.f, 1.f) * 255.f));
    }

  private:
    Color Sample(TextureId t, Vec2 uv, bool nearest) const {
        const Image& img = textures_[t.id - 1];
        auto texel = [&](int x, int y) {
            const Rgba c =
                img.At(std::clamp(x, 0, img.width - 1), std::clamp(y, 0, img.height - 1));
            return Color{c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
        };
        const float x = std::clamp(uv.x, 0.f, 1.f) * img.width,
                    y = std::clamp(uv.y, 0.f, 1.f) * img.height;
        if (nearest) return texel(int(std::floor(x)), int(std::floor(y)));
        const float fx = x - 0.5f, fy = y - 0.5f;
        const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
        const float tx = fx - x0, ty = fy - y0;
        auto mix = [](Color a, Color b, float k) {
            return Color{a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
                         a.a + (b.a - a.a) * k};
        };
        return mix(mix(texel(x0, y0), texel(x0 + 1, y0), tx),
                   mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), tx), ty);
    }
    void Triangle(TextureId t, Vertex a, Vertex b, Vertex c, bool blend, bool nearest,
                  const std::optional<RectF>& clip) {
        auto edge = [](Vec2 p, Vec2 q, Vec2 r) {
            return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        };
        float area = edge(a.position, b.position, c.position);
        if (area == 0.f) return;
        if (area < 0.f) {
            std::swap(b, c);
            area = -area;
        }
        // With y down and this winding, top edges run right and left edges run up.
        auto owns = [](Vec2 p, Vec2 q) { return (p.y == q.y && q.x > p.x) || q.y < p.y; };
        const Vertex* v[3] = {&a, &b, &c};
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                if (clip && !clip->Contains({x + 0.5f, y + 0.5f})) continue;
                const Vec2 p{x + 0.5f, y + 0.5f};
                float wgt[3];
                bool inside = true;
                for (int k = 0; k < 3 && inside; ++k) {
                    const Vec2 e0 = v[(k + 1) % 3]->position, e1 = v[(k + 2) % 3]->position;
                    const float e = edge(e0, e1, p);
                    wgt[k] = e / area;
                    inside = e > 0.f || (e == 0.f && owns(e0, e1));
                }
                if (!inside) continue;
                Color col{0, 0, 0, 0};
                Vec2 uv{0, 0};
                for (int k = 0; k < 3; ++k) {
                    col = {col.r + v[k]->color.r * wgt[k], col.g + v[k]->color.g * wgt[k],
                           col.b + v[k]->color.b * wgt[k], col.a + v[k]->color.a * wgt[k]};
                    uv = uv + v[k]->uv * wgt[k];
                }
                if (t) {
                    const Color s = Sample(t, uv, nearest);
                    col = {col.r * s.r, col.g * s.g, col.b * s.b, col.a * s.a};
                }
                float* d = &px_[(size_t(y) * w_ + x) * 3];
                const float k = blend ? std::clamp(col.a, 0.f, 1.f) : 1.f;
                d[0] = col.r * k + d[0] * (1 - k);
                d[1] = col.g * k + d[1] * (1 - k);
                d[2] = col.b * k + d[2] * (1 - k);
            }
    }

    int w_, h_;
    std::vector<float> px_;
    std::vector<Image> textures_;
};

// Layered scenes of textured and flat rectangles at fractional places, opaque and not,
// some clipped, some tinted, some turned: the queue's frame must match the draws in order.
TEST(DrawQueueRaster, FrameMatchesTheDrawsInTheirOrder) {
    Image solid(8, 8), soft(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            solid.Set(x, y, {uint8_t(x * 30), uint8_t(y * 30), 120, 255});
            soft.Set(x, y,
                     {200, uint8_t(x * 30), uint8_t(y * 30), uint8_t(x < 2 || y < 2 ? 0 : 40 * x)});
        }
    const std::vector<Image> textures = {solid, soft};
    const DrawQueue::TextureInfo infos[2] = {{{8, 8}, true}, {{8, 8}, false}};
    const int w = 64, h = 48;

    uint32_t seed = 7;
    auto next = [&](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
    };
    for (int scene = 0; scene < 12; ++scene) {
        Raster plain(w, h, textures), queued(w, h, textures);
        DrawQueue queue;
        plain.Clear(Color::Black());
        queue.Clear(Color::Black());
        std::optional<RectF> clip;
        for (int d = 0; d < 24; ++d) {
            const float x = next(-10, 60), y = next(-10, 44), dw = next(2, 50), dh = next(2, 40);
            const int kind = int(next(0, 5));
            const TextureId tex = kind == 0 ? TextureId{} : TextureId{uint32_t(kind % 2 + 1)};
            const Color tint = next(0, 1) < 0.3f ? Color{1, 0.8f, 0.6f, next(0.2f, 1)}
                                                 : Color{next(0.3f, 1), 1, 1, 1};
            Vertex v[4] = {{{x, y}, tint, {0.1f, 0.2f}},
                           {{x + dw, y}, tint, {0.9f, 0.2f}},
                           {{x + dw, y + dh}, tint, {0.9f, 1.f}},
                           {{x, y + dh}, tint, {0.1f, 1.f}}};
            if (kind == 4) {  // turned a little: not a rectangle any more
                v[1].position.y += 3.f;
                v[2].position.x -= 2.f;
            }
            if (kind == 3) {  // a gradient
                v[2].color = v[3].color = {0.2f, 0.4f, 1.f, tint.a};
            }
            if (next(0, 1) < 0.1f)
                clip = RectF{std::floor(next(0, 30)), std::floor(next(0, 20)), 30, 24};
            else if (next(0, 1) < 0.3f)
                clip.reset();
            queue.SetClip(clip);
            const std::vector<Vertex> list(v, v + 4);
            const Coverage coverage = next(0, 1) < 0.2f ? Coverage::Opaque : Coverage::Blended;
            // What is declared opaque must be: the test draws the solid picture then.
            const TextureId drawn = coverage == Coverage::Opaque && tex ? TextureId{1} : tex;
            queue.Add(drawn, drawn ? infos[drawn.id - 1] : DrawQueue::TextureInfo{}, list,
                      {0, 1, 2, 0, 2, 3}, coverage);
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            plain.Triangles(drawn, v, idx, 6, true, false, clip);
        }
        DrawQueue::Frame frame;
        queue.Resolve({float(w), float(h)}, {}, frame);
        queued.Play(frame);
        int worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    worst =
                        std::max(worst, std::abs(int(plain.At(x, y, c)) - int(queued.At(x, y, c))));
        EXPECT_LE(worst, 1) << "scene " << scene;
    }
}

// A level's back to front: a sky gradient over the whole output, hill bodies, then ground
// in tile cells meeting between pixel edges, strips with upright sides under a sloping
// surface (some running off the output), and sprites over it. The sky and hills are left out
// under the ground, and the frame is still the one the draws in their order give.
TEST(DrawQueueRaster, GroundCellsAndSlopedStripsHideTheSkyBehindThem) {
    Image ground(8, 8), sprite(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            ground.Set(x, y, {uint8_t(120 + x * 9), uint8_t(70 + y * 7), 40, 255});
            sprite.Set(x, y, {240, uint8_t(x * 30), 30, uint8_t(x < 2 ? 0 : 150)});
        }
    const std::vector<Image> textures = {ground, sprite};
    const DrawQueue::TextureInfo infos[2] = {{{8, 8}, true}, {{8, 8}, false}};
    const int w = 256, h = 48;
    for (float shift : {0.f, 0.3f, 0.5f, 0.77f}) {
        Raster plain(w, h, textures), queued(w, h, textures);
        DrawQueue queue;
        plain.Clear(Color::Black());
        queue.Clear(Color::Black());
        auto draw = [&](TextureId t, std::vector<Vertex> v) {
            queue.Add(t, t ? infos[t.id - 1] : DrawQueue::TextureInfo{}, v, {0, 1, 2, 0, 2, 3},
                      Coverage::Blended);
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            plain.Triangles(t, v.data(), idx, 6, true, false, std::nullopt);
        };
        auto box = [](float x0, float y0, float x1, float y1, Color top, Color bottom) {
            return std::vector<Vertex>{{{x0, y0}, top, {0, 0}},
                                       {{x1, y0}, top, {1, 0}},
                                       {{x1, y1}, bottom, {1, 1}},
                                       {{x0, y1}, bottom, {0, 1}}};
        };
        const Color skyTop{0.3f, 0.6f, 0.95f, 1}, skyFoot{0.85f, 0.93f, 1, 1};
        draw({}, box(-5, -5, 262, 53, skyTop, skyFoot));
        draw({}, box(-3 + shift, 26.4f, 30.2f, 60, {0.4f, 0.7f, 0.4f, 1}, {0.3f, 0.6f, 0.3f, 1}));
        // The surface: y = 18 + 8 sin(x / 40), lowest (26) at x 63; cells 10.3 wide from
        // y 30.3 down, strips above.
        auto surface = [](float x) { return 18.f + 8.f * std::sin(x / 40.f); };
        const float cell = 10.3f;
        for (int c = -1; c < 26; ++c) {
            const float x0 = c * cell + shift, x1 = x0 + cell;
            for (float y0 : {30.3f, 30.3f + cell, 30.3f + 2 * cell})
                draw(TextureId{1}, box(x0, y0, x1, y0 + cell, Color::White(), Color::White()));
            for (float a = x0; a < x1 - 1e-3f; a += cell / 3) {
                const float b = a + cell / 3;
                std::vector<Vertex> strip = box(a, 0, b, 30.3f, Color::White(), Color::White());
                strip[0].position.y = surface(a);
                strip[1].position.y = surface(b);
                strip[0].uv.y = strip[1].uv.y = 0.1f;
                draw(TextureId{1}, strip);
            }
        }
        draw(TextureId{2}, box(12.2f, 8.7f, 30.f, 26.f, Color::White(), Color::White()));
        DrawQueue::Frame frame;
        queue.Resolve({float(w), float(h)}, {}, frame);
        queued.Play(frame);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_NEAR(plain.At(x, y, ch), queued.At(x, y, ch), 1)
                        << "shift " << shift << " at " << x << "," << y;
        // Flat colour stays inside the output, reaches no lower than the ground cells, and
        // down to the surface's lowest point rather than all down to the cells: 256 x 26 =
        // 6,656 pixels against 256 x 30 = 7,680.
        float flat = 0.f;
        for (const auto& b : frame.batches) {
            if (b.texture) continue;
            for (int i = 0; i < b.indexCount; i += 3) {
                Vec2 p[3];
                for (int k = 0; k < 3; ++k) {
                    p[k] = frame.vertices[b.firstVertex + frame.indices[b.firstIndex + i + k]].position;
                    EXPECT_GE(p[k].x, 0.f);
                    EXPECT_LE(p[k].x, float(w));
                    EXPECT_GE(p[k].y, 0.f);
                    EXPECT_LE(p[k].y, 31.f) << "shift " << shift;
                }
                flat += std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y) -
                                  (p[2].x - p[0].x) * (p[1].y - p[0].y)) * 0.5f;
            }
        }
        EXPECT_GT(flat, 6400.f) << "shift " << shift;
        EXPECT_LT(flat, 6900.f) << "shift " << shift;
    }
}

// A picture drawn at its own size between pixels, opaque or not, over and under others: once
// moved onto whole pixels, the frame with hidden parts left out is the frame without.
TEST(DrawQueueRaster, MovingOntoWholePixelsUncoversNothingThatWasLeftOut) {
    Image solid(16, 16), back(4, 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) solid.Set(x, y, {uint8_t(x * 15), uint8_t(y * 15), 90, 255});
    back.Fill({30, 200, 40, 255});
    const std::vector<Image> textures = {solid, back};
    const DrawQueue::TextureInfo infos[2] = {{{16, 16}, true}, {{4, 4}, true}};
    const int w = 48, h = 40;
    for (float off : {0.f, 0.25f, 0.5f, 0.75f, -0.5f, 0.49f}) {
        for (bool mirrored : {false, true}) {
            DrawQueue::Frame frames[2];
            for (int cut = 0; cut < 2; ++cut) {
                DrawQueue queue;
                queue.Clear(Color::Black());
                auto quad = [&](TextureId t, float x, float y, float qw, float qh, Vec2 uv0, Vec2 uv1) {
                    Vec2 corners[4];
                    Rect(corners, x, y, qw, qh);
                    const DrawQueue::TextureInfo& info = infos[t.id - 1];
                    queue.AddQuad(t, info, {uv0.x, uv0.y, uv1.x - uv0.x, uv1.y - uv0.y}, corners,
                                  Color::White(), Coverage::Blended);
                };
                // Flat-ish pictures behind, stretched; the texel-for-pixel one over them;
                // another stretched one partly over that.
                quad(TextureId{2}, 2, 3, 40, 30, {0, 0}, {4, 4});
                if (mirrored)
                    quad(TextureId{1}, 10 + off + 16, 8 + off, -16, 16, {0, 0}, {16, 16});
                else
                    quad(TextureId{1}, 10 + off, 8 + off, 16, 16, {0, 0}, {16, 16});
                quad(TextureId{2}, 20.5f, 14.5f, 20, 20, {0, 0}, {4, 4});
                DrawQueue::Options options;
                options.cullHidden = options.cutHidden = cut == 1;
                queue.Resolve({float(w), float(h)}, options, frames[cut]);
            }
            Raster whole(w, h, textures), cut(w, h, textures);
            whole.Play(frames[0]);
            cut.Play(frames[1]);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int ch = 0; ch < 3; ++ch)
                        ASSERT_EQ(whole.At(x, y, ch), cut.At(x, y, ch))
                            << "offset " << off << " mirrored " << mirrored << " at " << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace dw
