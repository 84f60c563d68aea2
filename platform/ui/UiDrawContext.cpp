/*
 * Caches what the interface draws so that frames can reuse textures. Pictures are looked up once
 * per name and kept until destruction; a text has an entry holding its last picture and the inputs
 * it was made from, and Prepare renders again only when one of them differs. PrepareText and
 * DrawText both go through Prepare with the same scale rule, so a text prepared ahead of the
 * frame's drawing is found fresh when it is drawn. Sweep gives back the textures of destroyed
 * texts, whose addresses may be used again.
 */
#include "platform/ui/UiDrawContext.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextRasterizer.h"

namespace dw::ui {
namespace {

bool SameClip(const std::optional<RectF>& a, const std::optional<RectF>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

// A picture at the top-left of a clear one whose sides are powers of two: texel places
// then convert to and from texture coordinates exactly, which SDL's software renderer
// needs to read a piece of the picture where the whole would put it.
Image PaddedToPowersOfTwo(const Image& image) {
    auto up = [](int v) {
        // The smallest power of two not below v: 5 gives 8, 8 stays 8, and 0 gives 1.
        int p = 1;
        while (p < v) p *= 2;
        return p;
    };
    Image padded(up(image.width), up(image.height));
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.Row(y), image.Pitch(), padded.Row(y));
    return padded;
}

LineAlign LineAlignOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return LineAlign::Center;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return LineAlign::Right;
        default:
            return LineAlign::Left;
    }
}

}  // namespace

UiDrawContext::UiDrawContext(RenderDevice& device, TextRasterizer* text)
    : device_(device), rasterizer_(text), pages_(device) {}

UiDrawContext::~UiDrawContext() {
    for (auto& [name, pic] : pictureCache_)
        if (pic) device_.DestroyTexture(pic->texture);
    for (auto& [key, entry] : texts_) Release(entry);
}

const UiDrawContext::Picture* UiDrawContext::FindPicture(const std::string& name) {
    if (auto it = pictureCache_.find(name); it != pictureCache_.end())
        return it->second ? &*it->second : nullptr;
    std::optional<Picture> made;
    if (pictures_) {
        const UiPicture p = pictures_(name);
        if (p.image && !p.image->Empty()) {
            made = Picture{device_.CreateTexture(*p.image),
                           {float(p.image->width), float(p.image->height)},
                           p.border};
        }
    }
    // A name without a picture is stored as well, so it is looked up only once; the lookup must
    // therefore be set before a name is first asked for. Map nodes do not move and none is erased,
    // so the returned pointer lasts as long as this object.
    auto [it, inserted] = pictureCache_.emplace(name, made);
    return it->second ? &*it->second : nullptr;
}

void UiDrawContext::SetClip(const std::optional<RectF>& clip) {
    if (clipSet_ && SameClip(clip, clip_)) return;
    clip_ = clip;
    clipSet_ = true;
    device_.SetClip(clip);
}

void UiDrawContext::DrawMesh(TextureId texture, std::vector<Vertex> vertices,
                             const std::vector<int>& indices, const Affine& toScreen) {
    if (vertices.empty() || indices.empty()) return;
    for (Vertex& v : vertices) {
        const Pt p = toScreen.Apply({v.position.x, v.position.y});
        v.position = {p.x, p.y};
    }
    device_.DrawTriangles(texture, vertices, indices);
}

void UiDrawContext::FillRect(const RectF& r, const Affine& toScreen, Color color) {
    if (color.a <= 0.f || r.w <= 0.f || r.h <= 0.f) return;
    std::vector<Vertex> v = {{{r.x, r.y}, color, {0, 0}},
                             {{r.x + r.w, r.y}, color, {1, 0}},
                             {{r.x + r.w, r.y + r.h}, color, {1, 1}},
                             {{r.x, r.y + r.h}, color, {0, 1}}};
    DrawMesh({}, std::move(v), {0, 1, 2, 0, 2, 3}, toScreen);
}

UiDrawContext::TextEntry* UiDrawContext::Prepare(const Text& text, const RectF& rect,
                                                 float pixelsPerUnit, Color color) {
    auto [it, inserted] = texts_.try_emplace(&text);
    TextEntry& e = it->second;
    if (e.text.get() != &text) {  // a new text, or a new one where a destroyed one lived
        Release(e);
        e = TextEntry{};
        e.text = Ref<Text>(const_cast<Text*>(&text));
    }
    // Whole pixels, so widths of 100.2 and 100.8 share one picture; without wrapping it is 0 and
    // the rect's width does not matter.
    const float wrapWidth = text.wordWrap() ? std::floor(rect.w * pixelsPerUnit) : 0.f;
    // Alpha is left out and applied as a tint in DrawText, so fading a text needs no new picture.
    const Color baked{color.r, color.g, color.b, 1.f};
    const bool fresh = e.version == text.version() && e.pixelsPerUnit == pixelsPerUnit &&
                       e.wrapWidth == wrapWidth && (!e.coloured || e.bakedColor == baked);
    if (fresh) return &e;

    TextStyle style;
    style.fontSize = text.fontSize();
    style.pixelsPerUnit = pixelsPerUnit;
    style.bold = text.bold();
    style.rich = text.richText();
    style.wrap = text.wordWrap();
    style.maxWidth = wrapWidth;
    style.align = LineAlignOf(text.alignment());
    style.color = baked;
    RenderedText r = rasterizer_->Render(text.shownText(), style);
    ++textRenders_;
    // Onto a shared page when it fits there, else a texture of its own.
    e.slot = pages_.Store(r.image, e.slot);
    // A text that moved to a page or became empty no longer needs a texture of its own.
    if (e.texture && (e.slot || r.image.Empty())) {
        device_.DestroyTexture(e.texture);
        e.texture = {};
    }
    if (!e.slot && !r.image.Empty()) {
        const Image padded = PaddedToPowersOfTwo(r.image);
        if (e.texture)
            device_.UpdateTexture(e.texture, padded);
        else
            e.texture = device_.CreateTexture(padded);
    }
    e.size = {float(r.image.width), float(r.image.height)};
    e.ink = TextInk::Of(r.image);
    e.lineHeight = r.lineHeight;
    e.coloured = r.coloured;
    e.bakedColor = baked;
    e.version = text.version();
    e.pixelsPerUnit = pixelsPerUnit;
    e.wrapWidth = wrapWidth;
    return &e;
}

void UiDrawContext::Release(TextEntry& e) {
    if (e.texture) device_.DestroyTexture(e.texture);
    e.texture = {};
    pages_.Free(e.slot);
    e.slot = {};
}

void UiDrawContext::PrepareText(const Text& text, const RectF& rect, const Affine& toScreen,
                                Color color) {
    // The lower bound keeps DrawText's divisions by the scale away from zero. Both methods must
    // use the same one, or the picture would be made twice.
    if (rasterizer_) Prepare(text, rect, std::max(toScreen.Scale(), 1e-3f), color);
}

void UiDrawContext::DrawText(const Text& text, const RectF& rect, const Affine& toScreen,
                             Color color) {
    if (!rasterizer_) return;
    const float ppu = std::max(toScreen.Scale(), 1e-3f);
    TextEntry* e = Prepare(text, rect, ppu, color);
    const float w = e->size.x / ppu, h = e->size.y / ppu;
    const int a = static_cast<int>(text.alignment());
    const int col = a % 3, row = a / 3;
    // col and row count halves of the spare space: a 40 wide text in a 100 wide rect moves by 0,
    // 30 or 60. Alignment 5 gives col 2 and row 1, the right edge at middle height.
    const float x = rect.x + (rect.w - w) * 0.5f * float(col);
    const float y = rect.y + (rect.h - h) * 0.5f * float(row);
    // A coloured picture already holds its colours, so only the alpha is applied.
    const Color tint = e->coloured ? Color{1.f, 1.f, 1.f, color.a} : color;
    const bool pictured = e->slot || e->texture;
    if (pictured) {
        const TextureId texture = e->slot ? e->slot.page : e->texture;
        const Vec2 origin = e->slot ? e->slot.origin() : Vec2{};
        const Affine& m = toScreen;
        // Upright and texel for pixel (a text's picture is made for its pixel size): its
        // top-left goes onto a whole pixel, so every pixel reads one texel whole, sampled
        // nearest or filtered, and the clear texels around the ink change nothing.
        const bool exact = m.b == 0.f && m.c == 0.f && std::fabs(m.a - ppu) <= 1e-4f * ppu &&
                           std::fabs(m.d - ppu) <= 1e-4f * ppu;
        const Pt at = m.Apply({x, y});
        // Adding a half and flooring rounds halves the same way on both sides of zero: 10.5 gives
        // 11 and -0.5 gives 0.
        const Vec2 corner{std::floor(at.x + 0.5f), std::floor(at.y + 0.5f)};
        for (TextInk::Box b : e->ink.lines) {
            Vec2 c[4];
            if (exact) {
                const float x0 = corner.x + b.x0, y0 = corner.y + b.y0;
                const float x1 = corner.x + b.x1, y1 = corner.y + b.y1;
                c[0] = {x0, y0}, c[1] = {x1, y0}, c[2] = {x1, y1}, c[3] = {x0, y1};
            } else {
                // Turned or stretched, filtering reads a texel past the ink.
                b = {std::max(0, b.x0 - 1), std::max(0, b.y0 - 1),
                     std::min(int(e->size.x), b.x1 + 1), std::min(int(e->size.y), b.y1 + 1)};
                // Ink boxes are in texels, so they are divided by the scale to reach the text's
                // frame before toScreen maps them.
                const float x0 = x + b.x0 / ppu, y0 = y + b.y0 / ppu;
                const float x1 = x + b.x1 / ppu, y1 = y + b.y1 / ppu;
                const Pt p[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}),
                                 m.Apply({x0, y1})};
                for (int i = 0; i < 4; ++i) c[i] = {p[i].x, p[i].y};
            }
            // Uses the box after any widening, so texels and corners stay matched. A slot at x 64
            // with a box at x 5 reads from 70, because the stored picture starts one texel inside
            // its slot.
            const RectF src{origin.x + b.x0, origin.y + b.y0, float(b.x1 - b.x0),
                            float(b.y1 - b.y0)};
            device_.DrawQuad(texture, src, c, tint, Coverage::Blended);
        }
    }
    if (text.showCaret && std::fmod(now, 1.0) < 0.5) {
        const float lh = e->lineHeight / ppu;
        // With a picture the caret follows its right edge, on the bottom line. Without one there
        // is no edge to follow, so the alignment alone places it: a centred empty field has it at
        // the middle.
        const float cx = pictured ? x + w : rect.x + (rect.w * 0.5f * float(col));
        const float cy = pictured ? y + h - lh : rect.y + (rect.h - lh) * 0.5f * float(row);
        FillRect({cx + 1.f / ppu, cy + lh * 0.1f, std::max(2.f / ppu, lh * 0.06f), lh * 0.8f},
                 toScreen, Color{color.r, color.g, color.b, color.a});
    }
}

float UiDrawContext::LineHeightOf(const Text& text) const {
    auto it = texts_.find(&text);
    if (it == texts_.end() || it->second.pixelsPerUnit <= 0.f) return 0.f;
    return it->second.lineHeight / it->second.pixelsPerUnit;
}

void UiDrawContext::Sweep() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // erase returns the next entry, so the iterator is advanced only when nothing was removed.
        if (!it->second.text) {
            Release(it->second);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace dw::ui
