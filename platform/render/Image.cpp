#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>

namespace dw {
namespace {

uint8_t ToByte(float v) {
    return uint8_t(std::clamp(v, 0.f, 255.f) + 0.5f);
}

}  // namespace

Rgba Rgba::Faded(float f) const {
    return {r, g, b, ToByte(a * f)};
}

Rgba Rgba::Mix(Rgba o, float t) const {
    auto lerp = [t](uint8_t x, uint8_t y) { return ToByte(x + (float(y) - float(x)) * t); };
    return {lerp(r, o.r), lerp(g, o.g), lerp(b, o.b), lerp(a, o.a)};
}

Rgba Rgba::Shade(float t) const {
    Rgba target = t >= 0 ? Rgba{255, 255, 255, a} : Rgba{0, 0, 0, a};
    return Mix(target, std::fabs(t));
}

Rgba BlendOver(Rgba dst, Rgba src) {
    if (src.a == 255 || dst.a == 0) return src;
    if (src.a == 0) return dst;
    float sa = src.a / 255.f;
    float da = dst.a / 255.f;
    float oa = sa + da * (1.f - sa);
    float k = da * (1.f - sa);
    auto ch = [&](uint8_t s, uint8_t d) { return ToByte((s * sa + d * k) / oa); };
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), ToByte(oa * 255.f)};
}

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
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            Rgba s = src.At(px - x, py - y);
            if (opacity < 1.f) s = s.Faded(opacity);
            Set(px, py, BlendOver(At(px, py), s));
        }
    }
}

Image Image::Crop(int x, int y, int w, int h) const {
    int x0 = std::clamp(x, 0, width), y0 = std::clamp(y, 0, height);
    int x1 = std::clamp(x + w, 0, width), y1 = std::clamp(y + h, 0, height);
    Image out(x1 - x0, y1 - y0);
    for (int py = 0; py < out.height; ++py)
        std::copy_n(Row(y0 + py) + x0 * 4, out.Pitch(), out.Row(py));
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
            out.Set(x, y, {ToByte(r / a), ToByte(g / a), ToByte(b / a), ToByte(a / n)});
        }
    }
    return out;
}

Image Image::Blurred(int radius) const {
    if (radius <= 0 || Empty()) return *this;
    // Premultiplied box blur, horizontal then vertical, with running sums.
    const int w = width, h = height;
    std::vector<float> pm(size_t(w) * h * 4), tmp(size_t(w) * h * 4);
    for (size_t i = 0; i < size_t(w) * h; ++i) {
        float a = rgba[i * 4 + 3] / 255.f;
        for (int c = 0; c < 3; ++c) pm[i * 4 + c] = rgba[i * 4 + c] * a;
        pm[i * 4 + 3] = a;
    }
    const float inv = 1.f / float(2 * radius + 1);
    auto pass = [&](const std::vector<float>& in, std::vector<float>& out, int len, int lines,
                    int stepAlong, int stepAcross) {
        for (int l = 0; l < lines; ++l) {
            for (int c = 0; c < 4; ++c) {
                float sum = 0;
                auto get = [&](int i) {
                    if (i < 0 || i >= len) return 0.f;
                    return in[size_t(l * stepAcross + i * stepAlong) * 4 + c];
                };
                for (int i = -radius; i <= radius; ++i) sum += get(i);
                for (int i = 0; i < len; ++i) {
                    out[size_t(l * stepAcross + i * stepAlong) * 4 + c] = sum * inv;
                    sum += get(i + radius + 1) - get(i - radius);
                }
            }
        }
    };
    pass(pm, tmp, w, h, 1, w);
    pass(tmp, pm, h, w, w, 1);
    Image out(w, h);
    for (size_t i = 0; i < size_t(w) * h; ++i) {
        float a = pm[i * 4 + 3];
        if (a <= 1e-4f) continue;
        for (int c = 0; c < 3; ++c) out.rgba[i * 4 + c] = ToByte(pm[i * 4 + c] / a);
        out.rgba[i * 4 + 3] = ToByte(a * 255.f);
    }
    return out;
}

Image Image::Silhouette(Rgba c) const {
    Image out(width, height);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        out.rgba[i] = c.r;
        out.rgba[i + 1] = c.g;
        out.rgba[i + 2] = c.b;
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
