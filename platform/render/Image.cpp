/*
 * Pixel arithmetic on straight-alpha byte pictures: compositing, cropping, mirroring, scaling and
 * blurring. Set, Fill and Draw write in place; the other picture operations return a new picture
 * and leave the source alone. Where pixels are averaged, colours are weighted by alpha, summed as
 * floats and divided by the summed alpha at the end; a sum with next to no alpha is skipped,
 * leaving the zeros the constructor put there. Resized and Sampled share Resampled and differ in
 * the weights TapsFor hands it, while Blurred runs BoxPass along rows and then columns.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>

namespace dw {
namespace {

// Clamping comes before the half is added, so 255 becomes 255.5 and truncates to 255 instead of
// wrapping to 0; 63.75 gives 64.
uint8_t ToByte(float v) {
    return uint8_t(std::clamp(v, 0.f, 255.f) + 0.5f);
}

}  // namespace

Rgba Rgba::Faded(float f) const {
    return {r, g, b, ToByte(a * f)};
}

Rgba Rgba::Mix(Rgba o, float t) const {
    // The difference is taken in floats because it can be negative: from 200 to 100 at t = 0.25
    // gives 175. A t outside 0..1 extrapolates and ToByte clamps the result.
    auto lerp = [t](uint8_t x, uint8_t y) { return ToByte(x + (float(y) - float(x)) * t); };
    return {lerp(r, o.r), lerp(g, o.g), lerp(b, o.b), lerp(a, o.a)};
}

Rgba Rgba::Shade(float t) const {
    // The target carries this colour's own alpha, so Mix leaves alpha as it was. At t = -0.25 a
    // channel of 200 goes to 150.
    Rgba target = t >= 0 ? Rgba{255, 255, 255, a} : Rgba{0, 0, 0, a};
    return Mix(target, std::fabs(t));
}

Rgba BlendOver(Rgba dst, Rgba src) {
    // After these two returns both alphas are above zero, so oa can be divided by. White at alpha
    // 128 over opaque black then gives oa = 1 and channels of 128.
    if (src.a == 255 || dst.a == 0) return src;
    if (src.a == 0) return dst;
    float sa = src.a / 255.f;
    float da = dst.a / 255.f;
    float oa = sa + da * (1.f - sa);
    float k = da * (1.f - sa);
    auto ch = [&](uint8_t s, uint8_t d) { return ToByte((s * sa + d * k) / oa); };
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), ToByte(oa * 255.f)};
}

// Negative sizes become 0. The buffer is sized from the members, not the arguments, which works
// because width and height are declared before rgba and so are set first.
Image::Image(int w, int h)
    : width(std::max(0, w)), height(std::max(0, h)), rgba(size_t(width) * size_t(height) * 4, 0) {}

Rgba Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const uint8_t* p = Row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = Row(y) + x * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::Fill(Rgba c) {
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = c.r;
        rgba[i + 1] = c.g;
        rgba[i + 2] = c.b;
        rgba[i + 3] = c.a;
    }
}

void Image::Draw(const Image& src, int x, int y, float opacity) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width, x + src.width), y1 = std::min(height, y + src.height);
    // Opacity in 256ths, not 255ths, so full opacity keeps alpha exact: 255 * 256 >> 8 is 255.
    // Half opacity gives k = 128 and turns 255 into 127.
    const int k = int(std::clamp(opacity, 0.f, 1.f) * 256.f + 0.5f);
    for (int py = y0; py < y1; ++py) {
        const uint8_t* s = src.Row(py - y) + (x0 - x) * 4;
        uint8_t* d = Row(py) + x0 * 4;
        for (int px = x0; px < x1; ++px, s += 4, d += 4) {
            int a = s[3] * k >> 8;
            if (a == 0) continue;
            if (a == 255 || d[3] == 0) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                d[3] = uint8_t(a);
                continue;
            }
            Rgba o = BlendOver({d[0], d[1], d[2], d[3]}, {s[0], s[1], s[2], uint8_t(a)});
            d[0] = o.r;
            d[1] = o.g;
            d[2] = o.b;
            d[3] = o.a;
        }
    }
}

Image Image::Crop(int x, int y, int w, int h) const {
    // Each edge is clamped on its own, so what lies outside is cut off and not padded: x = -2 with
    // w = 5 gives columns 0 to 2.
    int x0 = std::clamp(x, 0, width), y0 = std::clamp(y, 0, height);
    int x1 = std::clamp(x + w, 0, width), y1 = std::clamp(y + h, 0, height);
    Image out(x1 - x0, y1 - y0);
    for (int py = 0; py < out.height; ++py)
        std::copy_n(Row(y0 + py) + x0 * 4, out.Pitch(), out.Row(py));
    return out;
}

Image Image::Framed() const {
    Image out(width + 2, height + 2);
    if (Empty()) return out;
    for (int y = 0; y < out.height; ++y) {
        // Rows 0 and 1 of the result both read source row 0, and the last two both read the last
        // source row. The end texels are repeated in those rows too, which fills the corners.
        const uint8_t* src = Row(std::clamp(y - 1, 0, height - 1));
        uint8_t* dst = out.Row(y);
        std::copy(src, src + Pitch(), dst + 4);
        std::copy(src, src + 4, dst);
        std::copy(src + 4 * (width - 1), src + 4 * width, dst + 4 * (out.width - 1));
    }
    return out;
}

Image Image::FlippedX() const {
    Image out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.Set(width - 1 - x, y, At(x, y));
    return out;
}

Image Image::Downsampled(int factor) const {
    if (factor <= 1) return *this;
    // Integer division drops the remainder: 5 columns by a factor of 2 give 2, and the last source
    // column is not read.
    Image out(width / factor, height / factor);
    const float n = float(factor * factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Average premultiplied so transparent pixels do not darken edges.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < factor; ++sy) {
                for (int sx = 0; sx < factor; ++sx) {
                    Rgba p = At(x * factor + sx, y * factor + sy);
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
            }
            if (a <= 0) continue;
            // Colour is divided by the summed alpha but alpha by the texel count: one opaque red
            // texel among four gives red 255 with alpha 63.75, stored as 64.
            out.Set(x, y, {ToByte(r / a), ToByte(g / a), ToByte(b / a), ToByte(a / n)});
        }
    }
    return out;
}

namespace {

// Weights of source texels for each texel of a side resized from `from` to `to`: a tent
// over the source, one texel wide when growing (linear filtering) and one new texel wide
// when shrinking, so every source texel counts.
struct Taps {
    // Source index of each new texel's first weight. It can be negative, and later taps can pass
    // the end, so the reader clamps every index to the side.
    std::vector<int> first;
    std::vector<std::vector<float>> weights;
};

// `average` false: one texel wide either way, as filtered sampling reads a picture drawn
// smaller.
Taps TapsFor(int from, int to, bool average = true) {
    Taps t;
    const float scale = float(to) / float(from);
    const float radius = average ? std::max(1.f, 1.f / scale) : 1.f;
    for (int i = 0; i < to; ++i) {
        const float centre = (float(i) + 0.5f) / scale;  // in source texels
        // The first and last texels whose centres lie strictly within the radius. Going from 4 to
        // 2 with averaging, new texel 0 has centre 1 and radius 2, so a = -1 and b = 2, with
        // weights 0.125, 0.375, 0.375 and 0.125 once scaled.
        const int a = int(std::floor(centre - radius - 0.5f)) + 1;
        const int b = int(std::ceil(centre + radius - 0.5f)) - 1;
        std::vector<float> w;
        float sum = 0.f;
        for (int k = a; k <= b; ++k) {
            const float d = std::fabs(float(k) + 0.5f - centre) / radius;
            w.push_back(std::max(0.f, 1.f - d));
            sum += w.back();
        }
        // Scaled to sum to 1, so a flat area keeps its value however many taps there are.
        for (float& x : w) x /= sum > 0.f ? sum : 1.f;
        t.first.push_back(a);
        t.weights.push_back(std::move(w));
    }
    return t;
}

}  // namespace

Image Image::Resized(int w, int h) const {
    return Resampled(w, h, true);
}

// Differs from Resized only along a side that shrinks; when growing, TapsFor uses a radius of 1
// for both.
Image Image::Sampled(int w, int h) const {
    return Resampled(w, h, false);
}

Image Image::Resampled(int w, int h, bool average) const {
    if (w <= 0 || h <= 0 || Empty()) return Image();
    if (w == width && h == height) return *this;
    // Premultiplied, so transparent texels do not darken the edges; across, then down.
    const Taps across = TapsFor(width, w, average), down = TapsFor(height, h, average);
    // Already at the new width but still at the source height, and kept in floats so nothing is
    // rounded between the two passes.
    std::vector<float> rows(size_t(w) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            const auto& wt = across.weights[x];
            for (size_t k = 0; k < wt.size(); ++k) {
                const int sx = std::clamp(across.first[x] + int(k), 0, width - 1);
                const uint8_t* p = Row(y) + sx * 4;
                const float a = p[3] * wt[k];
                acc[0] += p[0] * a;
                acc[1] += p[1] * a;
                acc[2] += p[2] * a;
                acc[3] += a;
            }
            std::copy(acc, acc + 4, &rows[(size_t(y) * w + x) * 4]);
        }
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            const auto& wt = down.weights[y];
            for (size_t k = 0; k < wt.size(); ++k) {
                const int sy = std::clamp(down.first[y] + int(k), 0, height - 1);
                const float* p = &rows[(size_t(sy) * w + x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += p[c] * wt[k];
            }
            if (acc[3] <= 0.f) continue;
            out.Set(x, y,
                    {ToByte(acc[0] / acc[3]), ToByte(acc[1] / acc[3]), ToByte(acc[2] / acc[3]),
                     ToByte(acc[3])});
        }
    return out;
}

namespace {

// One box-blur pass along lines of `len` samples of `ch` floats each, `step` floats apart
// within a line and `stride` floats between lines; out-of-range samples count as zero.
void BoxPass(const float* in, float* out, int lines, int len, int ch, int step, int stride,
             int radius) {
    // Divides by the full window even near the ends, where part of it counts as zero, so values
    // fall off towards the borders.
    const float inv = 1.f / float(2 * radius + 1);
    std::vector<float> sum(static_cast<size_t>(ch));
    for (int l = 0; l < lines; ++l) {
        const float* src = in + size_t(l) * size_t(stride);
        float* dst = out + size_t(l) * size_t(stride);
        std::fill(sum.begin(), sum.end(), 0.f);
        for (int i = 0; i <= std::min(radius, len - 1); ++i)
            for (int c = 0; c < ch; ++c)
                sum[size_t(c)] += src[size_t(i) * size_t(step) + size_t(c)];
        for (int i = 0; i < len; ++i) {
            for (int c = 0; c < ch; ++c)
                dst[size_t(i) * size_t(step) + size_t(c)] = sum[size_t(c)] * inv;
            // Slides the window by one sample, so the cost per sample does not grow with the
            // radius. With radius 1, samples 3, 6, 9 give 3, 6, 5. The dropped sample lies where
            // output was already written, so in and out must be different buffers.
            int add = i + radius + 1, drop = i - radius;
            if (add < len)
                for (int c = 0; c < ch; ++c)
                    sum[size_t(c)] += src[size_t(add) * size_t(step) + size_t(c)];
            if (drop >= 0)
                for (int c = 0; c < ch; ++c)
                    sum[size_t(c)] -= src[size_t(drop) * size_t(step) + size_t(c)];
        }
    }
}

}  // namespace

Image Image::Blurred(int radius) const {
    if (radius <= 0 || Empty()) return *this;
    // Premultiplied box blur, along rows then along columns.
    const int w = width, h = height;
    const size_t n = size_t(w) * size_t(h);
    // A picture of one colour (a shadow silhouette) only needs its alpha blurred.
    bool oneColour = true;
    Rgba first{};
    bool seen = false;
    for (size_t i = 0; i < n && oneColour; ++i) {
        // Transparent pixels show no colour, so theirs may differ without ruling out the
        // single-channel path.
        if (rgba[i * 4 + 3] == 0) continue;
        Rgba c{rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], 0};
        if (!seen) {
            first = c;
            seen = true;
        } else if (!(c == first)) {
            oneColour = false;
        }
    }
    const int ch = oneColour ? 1 : 4;
    std::vector<float> a(n * size_t(ch)), b(n * size_t(ch));
    for (size_t i = 0; i < n; ++i) {
        float alpha = rgba[i * 4 + 3] / 255.f;
        if (oneColour) {
            a[i] = alpha;
        } else {
            for (int c = 0; c < 3; ++c) a[i * 4 + size_t(c)] = rgba[i * 4 + size_t(c)] * alpha;
            a[i * 4 + 3] = alpha;
        }
    }
    // Along rows, samples are ch floats apart and lines w * ch; the second call swaps the two to
    // walk columns and leaves the result in a.
    BoxPass(a.data(), b.data(), h, w, ch, ch, w * ch, radius);
    BoxPass(b.data(), a.data(), w, h, ch, w * ch, ch, radius);
    Image out(w, h);
    for (size_t i = 0; i < n; ++i) {
        float alpha = oneColour ? a[i] : a[i * 4 + 3];
        if (alpha <= 1e-4f) continue;
        // The single colour is read as three consecutive bytes from first.r on, so Rgba must keep
        // r, g and b in that order.
        for (int c = 0; c < 3; ++c)
            out.rgba[i * 4 + size_t(c)] =
                oneColour ? (&first.r)[c] : ToByte(a[i * 4 + size_t(c)] / alpha);
        out.rgba[i * 4 + 3] = ToByte(alpha * 255.f);
    }
    return out;
}

Image Image::Silhouette(Rgba c) const {
    Image out(width, height);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        out.rgba[i] = c.r;
        out.rgba[i + 1] = c.g;
        out.rgba[i + 2] = c.b;
        // Adding 127 rounds to nearest in integers. Transparent pixels get the colour too, and the
        // result is the one-colour case that Blurred handles with alpha alone.
        out.rgba[i + 3] = uint8_t((rgba[i + 3] * c.a + 127) / 255);
    }
    return out;
}

bool Image::AnyVisible() const {
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 0) return true;
    return false;
}

}  // namespace dw
