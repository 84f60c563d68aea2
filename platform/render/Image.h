#pragma once
// A picture in memory: the unit every generated picture, texture upload and screenshot uses.
//
// Layout: rows top to bottom, pixels left to right, 4 bytes per pixel in the order
// R, G, B, A (SDL_PIXELFORMAT_RGBA32 on any byte order), pitch = width * 4.
// Alpha is straight (colours are not premultiplied).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dw {

/// One 8-bit straight-alpha colour.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr bool operator==(const Rgba&) const = default;
    /// From 0xRRGGBB, opaque unless `alpha` says otherwise.
    static constexpr Rgba Hex(uint32_t rgb, uint8_t alpha = 255) {
        return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha};
    }
    constexpr Rgba WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    /// Alpha scaled by `f` (0..1).
    Rgba Faded(float f) const;
    /// Linear mix toward `o` by `t` (0 = this, 1 = o), alpha included.
    Rgba Mix(Rgba o, float t) const;
    /// Toward white (t > 0) or black (t < 0) by |t|, alpha kept.
    Rgba Shade(float t) const;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  ///< width * height * 4 bytes, see the layout above.

    Image() = default;
    /// A transparent picture of the given size.
    Image(int w, int h);

    bool Empty() const { return width <= 0 || height <= 0; }
    int Pitch() const { return width * 4; }
    uint8_t* Row(int y) { return rgba.data() + size_t(y) * size_t(Pitch()); }
    const uint8_t* Row(int y) const { return rgba.data() + size_t(y) * size_t(Pitch()); }

    /// Pixel at (x, y); out-of-range reads give transparent black.
    Rgba At(int x, int y) const;
    void Set(int x, int y, Rgba c);
    void Fill(Rgba c);

    /// Composites `src` over this picture with its top-left at (x, y), "over" with straight
    /// alpha, scaled by `opacity`; parts outside are clipped.
    void Draw(const Image& src, int x, int y, float opacity = 1.f);
    /// A copy of the rectangle (clipped to the picture).
    Image Crop(int x, int y, int w, int h) const;
    /// Mirror image left to right.
    Image FlippedX() const;
    /// A copy one texel larger on every side, the edge texels repeated there: packed on a
    /// shared texture, it samples at its edges as a texture of its own would.
    Image Framed() const;
    /// Box-filtered copy at an integer fraction of the size (factor 2 halves each side).
    Image Downsampled(int factor) const;
    /// A copy at any size: linear between texels when it grows (as filtered sampling reads
    /// it), averaged over each new texel's width when it shrinks; edges repeat.
    Image Resized(int w, int h) const;
    /// A copy at any size as filtered sampling shows the picture drawn at that size: each
    /// texel linear between the texels about its centre, shrinking too, so it is as crisp
    /// as a filtered draw; premultiplied like Resized; edges repeat.
    Image Sampled(int w, int h) const;
    /// Alpha-aware box blur of the given radius in pixels (used for soft shadows and glows).
    Image Blurred(int radius) const;
    /// Every pixel's colour replaced by `c`, alpha multiplied by c.a / 255 (a silhouette).
    Image Silhouette(Rgba c) const;

    /// True if some pixel has alpha above 0.
    bool AnyVisible() const;

  private:
    Image Resampled(int w, int h, bool average) const;
};

/// "Over" with straight alpha: `src` (alpha already including coverage) onto `dst`.
Rgba BlendOver(Rgba dst, Rgba src);

}  // namespace dw
