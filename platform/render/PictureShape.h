#pragma once
// What a picture's pixels let the renderer leave out, worked out once when it is loaded.
// Drawing fills pixels in software on many machines, so it pays to skip margins that are
// fully transparent, to draw fully opaque parts without blending (they also hide what lies
// behind them), and to draw a picture whose rows are each one colour (a sky gradient) as
// coloured geometry instead of sampling a stretched texture.
//
// Every figure allows for filtered sampling, which reads the texels next to the sampled
// point (a texture's edge texels repeat beyond it): a part left out reads only fully
// transparent texels and a part marked opaque reads only fully opaque ones.

#include <vector>

#include "platform/render/Image.h"

namespace dw {

struct PictureShape {
    /// A gradient stop: the colour at `y` texels from the top (texel centres).
    struct Stop {
        float y = 0.f;
        Rgba color;
        bool operator==(const Stop&) const = default;
    };
    /// A run of columns and the rows worth drawing in it; texels, y down, ends exclusive.
    struct Band {
        int x0 = 0, x1 = 0;
        int top = 0, bottom = 0;
        /// Rows of the band that draw fully opaque (none when equal).
        int opaqueTop = 0, opaqueBottom = 0;
        /// Rows above the opaque ones with nothing to show (clouds over a hill): left out
        /// (none when equal).
        int gapTop = 0, gapBottom = 0;
        /// The last opaque rows, from `plainTop` on, are one colour each across the band
        /// (a hill's body under its trees): `plain` gives their colours, so they draw as
        /// coloured strips without sampling the texture. Empty when there are none.
        int plainTop = 0;
        std::vector<Stop> plain;
        bool operator==(const Band&) const = default;
    };

    int width = 0;
    int height = 0;
    /// Every pixel fully opaque.
    bool opaque = false;
    /// The parts worth drawing, left to right; empty for an invisible picture.
    std::vector<Band> bands;
    /// When every row is a single colour: the colour down the picture, linear between stops
    /// (at most one level off any row) and constant above the first and below the last.
    std::vector<Stop> gradient;

    /// Analyses `image`; wide pictures are cut into bands of about `bandWidth` columns so
    /// an uneven outline (a row of hills) is trimmed closely.
    static PictureShape Of(const Image& image, int bandWidth = kBandWidth);
    static constexpr int kBandWidth = 64;
    /// The whole picture as one band, nothing known to be opaque: for pictures drawn
    /// without analysis.
    static PictureShape Whole(int width, int height);
};

}  // namespace dw
