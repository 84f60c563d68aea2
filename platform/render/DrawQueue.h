#pragma once
// The draws of a frame, held back until it is shown, so that a device filling pixels in
// software does less work for the same picture:
// - parts hidden behind later opaque draws are left out (rectangles are cut, other shapes
//   dropped when wholly hidden; a flat colour is cut only into a few upright slabs); what
//   hides is the pixels opaque rectangles and upright-sided quads (ground under a sloping
//   surface) set, those along the seams where such draws meet included, and everything
//   outside the output;
// - draws with the same texture and state merge into one call, moved earlier past draws
//   that do not overlap them; small neighbouring pieces of one picture draw as one;
// - draws outside the output, and slivers that hold no pixel centre, are left out;
// - the clear is left out when opaque draws cover the whole frame;
// - fully opaque draws are marked to go without blending, and a texture drawn texel for
//   pixel throughout the frame is marked for nearest sampling, its draws moved by under
//   half a pixel onto whole pixels (so nearest reads what each pixel shows).
//
// Hidden parts are cut along whole pixels, so every pixel ends with the colour that the
// draws in their order would give it. A draw is opaque when its texture (or the region it
// declares) is fully opaque and every vertex colour is.

#include <optional>
#include <utility>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace dw {

class DrawQueue {
  public:
    struct Options {
        /// Leave out draws wholly hidden.
        bool cullHidden = true;
        /// Cut away the hidden parts of rectangles.
        bool cutHidden = true;
        bool merge = true;
        /// Draw neighbouring pieces of one picture as the rectangle around them when fewer,
        /// larger pieces fill faster.
        bool join = true;
        bool skipCoveredClear = true;
        bool nearestWhenExact = true;
        bool unblendOpaque = true;
    };
    /// What the queue needs to know of a texture.
    struct TextureInfo {
        Vec2 size;
        bool opaque = false;
    };
    /// One call to the device, drawing a run of the frame's vertices and indices (indices
    /// count from the batch's first vertex).
    struct Batch {
        TextureId texture;
        bool blend = true;
        bool nearest = false;
        std::optional<RectF> clip;
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;
    };
    struct Frame {
        /// Set when the frame starts with a clear.
        std::optional<Color> clear;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::vector<Batch> batches;
    };

    /// Starts the frame over with a clear: pending draws are dropped (the clear would
    /// paint over them).
    void Clear(Color color);
    /// Clip for the draws that follow, in whole pixels; nullopt lifts it.
    void SetClip(std::optional<RectF> clip) { clip_ = clip; }
    /// Queues a triangle list (`indices` empty: consecutive triples).
    void Add(TextureId texture, const TextureInfo& info, const std::vector<Vertex>& vertices,
             const std::vector<int>& indices, Coverage coverage);
    /// Queues a quad with the `src` region of the texture, tinted.
    void AddQuad(TextureId texture, const TextureInfo& info, RectF src, const Vec2 (&corners)[4],
                 Color tint, Coverage coverage);

    /// Pixels a frame fills inside the output, in whole outputs (1 = every pixel once).
    struct Fill {
        float blended = 0.f, opaque = 0.f;
    };
    static Fill Measure(const Frame& frame, Vec2 outputSize);

    bool Pending() const { return clear_.has_value() || !pieces_.empty(); }
    /// True when a pending draw reads `texture` (it must be drawn before the texture changes).
    bool Uses(TextureId texture) const;
    /// Turns the pending draws into device calls in `out` and empties the queue.
    void Resolve(Vec2 outputSize, const Options& options, Frame& out);

  private:
    struct Piece {
        TextureId texture;
        Vec2 textureSize;
        bool opaque = false;
        bool rect = false;  // an axis-aligned rectangle whose attributes vary linearly
        int clip = -1;      // index in clips_
        RectF box;          // pixels it may touch (inside its clip)
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    void AddPiece(TextureId texture, const TextureInfo& info, const Vertex* v, int vertexCount,
                  const int* idx, int indexCount, bool opaqueTexture);
    void Occlude(Vec2 outputSize, const Options& options);
    void Join();
    /// Leaves out pieces that would set no pixel of the output.
    void DropInvisible(Vec2 outputSize);
    void Cut(const Piece& p, const std::vector<RectF>& keep, std::vector<Piece>& out);
    /// The visible `parts` of `box` as a few upright slabs that hold them.
    void Slabs(const RectF& box, std::vector<RectF>& parts);
    /// For a rectangle drawn texel for pixel, the move onto whole pixels; nullopt otherwise.
    std::optional<Vec2> TexelShift(const Piece& p) const;
    /// True for a quad read about texel for pixel, upright: within half a texel from one
    /// end to the other, so nearest sampling shows what filtering did.
    bool AboutTexelForPixel(const Piece& p) const;
    void Emit(Vec2 outputSize, const Options& options, Frame& out);
    /// `r` less the union of the occluders, as rectangles: split into columns at their
    /// sides, each column's uncovered spans, neighbouring columns with equal spans joined.
    void Subtract(const RectF& r, std::vector<RectF>& out);
    void AddOccluder(const RectF& r);
    void EraseOccluder(size_t k);

    std::optional<Color> clear_;
    std::optional<RectF> clip_;
    std::vector<std::optional<RectF>> clips_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Piece> pieces_;
    // Scratch kept between frames, so a frame allocates nothing once warm.
    struct Build {
        Batch key;
        int clip = -1;
        RectF bounds;
        std::vector<int> pieces;
    };
    struct Covering {
        int first, last;  // the columns a hole covers
        std::pair<float, float> span;
    };
    struct SubtractScratch {
        std::vector<const RectF*> near;
        std::vector<float> xs;
        std::vector<std::pair<float, float>> spans, gaps, previous;
        std::vector<Covering> covering;
        std::vector<int> starts, fill;  // where each column's spans begin in `spans`
    };
    std::vector<Piece> kept_;
    std::vector<RectF> occluders_;
    // The occluders' left, right, bottom and top sides, each in a row of its own.
    std::vector<float> edges_[4];
    /// For each occluder, the area its draws cover when that is what it came from (empty
    /// for the others), so draws meeting between pixel centres can hide what they share.
    std::vector<RectF> spans_;
    std::vector<RectF> parts_;
    std::vector<RectF> slabs_;
    std::vector<Piece> joined_;
    std::vector<Build> builds_;
    std::vector<int> sequential_;
    std::vector<std::pair<TextureId, bool>> exact_;  // textures drawn, all texel for pixel
    SubtractScratch scratch_;
};

}  // namespace dw
